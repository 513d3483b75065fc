// The graphs window's plot without the window: scale columns, time labels, grid,
// the chosen curves (thinned to pixel columns, strokes covered by later curves left
// out), markers, the previous run pale under the current one with its legend, and
// the time cursor; and which sample lies under a point. It draws with OpenGL into
// the current context, its texts through the panel's bitmap font.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

#include "common/shell/run_view.h"
#include "common/views/curve_strokes.h"
#include "common/views/graph_math.h"
#include "common/views/plot_canvas.h"
#include "common/views/plot_cover.h"
#include "common/views/plot_key.h"

namespace views {

// What one paint shows.
struct PlotFrame {
    std::optional<double> span;          // the time span T; none: the empty grid
    std::vector<int> curves;             // the chosen curves, in order
    bool markers = false;
    bool fixedScale = false;
    bool showPrevious = false;           // the previous run, when there is one
    std::optional<int> cursorIndex;      // the sample the time line marks
    bool key = false;                    // the key, with the values at the time line's sample
    double start = 0;                    // the time window's start: [start, span] is shown
    bool zoomed = false;                 // a window chosen on the plot: automatic scales follow it
};

// The panel's bitmap font: widths in device pixels, text drawn at a point in
// drawing units.
struct PlotText {
    std::function<int(const std::string& text)> width;
    std::function<void(float x, float y, const std::string& text)> draw;
};

class GraphPlot {
public:
    GraphPlot(const ViewsDescription& description, shell::RunView run);
    virtual ~GraphPlot() = default;

    // The drawing surface in device pixels and its pixel ratio; sets the projection
    // (x from -A to A, y from -105 to 105) in the current context.
    void setSurface(int deviceWidth, int deviceHeight, double pixelRatio);
    // The surface's size and ratio as they are now, the projection kept.
    void setDevicePixels(int deviceWidth, int deviceHeight, double pixelRatio);
    // The curves' bounds, automatic or fixed, from the run's statistics (and, while
    // the previous run is shown, from its statistics too).
    void setBounds(bool fixed);
    void paint(const PlotFrame& frame, const PlotText& text);
    // The same onto another canvas (a page of a vector figure).
    void paint(const PlotFrame& frame, const PlotText& text, PlotCanvas& canvas);

    // Drawing x of the time line for sample `index` of the last painted span, when it
    // is drawn there.
    std::optional<float> cursorAt(int index) const;
    // The sample drawn nearest to a point in logical pixels of the surface, when the
    // point lies on the plot.
    std::optional<int> sampleAt(double x, double y) const;
    // The time at x, in logical pixels of the surface, within the last painted window.
    std::optional<double> timeAt(double x) const;
    // "1. Beta, рад": the curve's number, name and unit.
    QString curveCaption(int r) const;
    // The samples the last paint drew.
    const SampleWindow& window() const { return window_; }
    // Drawing units per device pixel column and row.
    double unitsPerColumn() const;
    double unitsPerRow() const;

    const std::vector<Bounds>& bounds() const { return bounds_; }
    const ColumnLayout& columnLayout() const { return layout_; }
    const std::vector<float>& columnWidths() const { return columnWidths_; }
    float A() const { return A_; }
    std::optional<float> cursorX() const { return cursorX_; }
    // The legend as last painted (before it is shortened to the plot's width); empty
    // when the previous run is not shown.
    const QString& legend() const { return legend_; }
    // The key as last painted, and where it lay on the surface (device pixels from the
    // top left); empty when it was not shown.
    const Key& key() const { return key_; }
    const QRect& keyRect() const { return keyRect_; }

protected:
    // The strokes of each curve that are drawn: by default only what curves drawn
    // later leave in sight (a band of dense oscillation hides the bands under it),
    // with two pixels of margin above and below.
    virtual std::vector<Strips> strokesToDraw(std::vector<std::vector<CurvePoint>> curves) const;

private:
    ColumnLayout measureColumns(const PlotText& text);
    void drawScaleColumns(const PlotText& text);
    void drawTimeLabels(const PlotText& text);
    static SampleWindow windowOf(const kernel::SeriesSet& series, const kernel::RunSettings& settings, double start,
                                 double T);
    void followVisiblePart();
    void drawGrid();
    void drawCurves(const PlotFrame& frame, const PlotText& text, double T);
    std::vector<CurvePoint> curvePoints(const kernel::SeriesSet& series, int r, const SampleWindow& window) const;
    QString legendText(const shell::ComparedRun& previous) const;
    void coverPrevious(const shell::ComparedRun& previous);
    void drawLegend(const QString& text, int keyWidth);
    Key keyAt(const PlotFrame& frame, int index) const;
    // Draws the key where it hides the fewest curves; the room, in device pixels, it
    // takes from the legend's line at the top (0 when it stands elsewhere).
    int drawKey(const PlotFrame& frame);

    void drawCursor();

    const ViewsDescription& description_;
    shell::RunView run_;
    int deviceWidth_ = 1, deviceHeight_ = 1;
    double pixelRatio_ = 1;
    float A_ = 105;
    std::vector<TimeMark> timeMarks_;
    PlotCover cover_;   // the cells the last painted curves cross
    std::vector<Bounds> bounds_;
    bool fixedBounds_ = false;
    bool coveredPrevious_ = false;   // the last bounds span the previous run too
    bool followedWindow_ = false;    // the last bounds are the shown window's
    ColumnLayout layout_;
    std::vector<std::vector<std::string>> columnTexts_;
    std::vector<float> columnWidths_;
    SampleWindow window_;   // the samples of the last painted curves
    PlotCanvas* canvas_ = nullptr;   // during a paint
    std::optional<float> cursorX_;
    QString legend_;
    Key key_;
    QRect keyRect_;
    struct LegendImage {
        QString text;
        int room = -1;
        qreal ratio = 0;
        QImage rows;
    } legendImage_;
};

// Panel text in the font's 8-bit range: Latin-1, with other blanks (such as a
// narrow no-break space used as a thousands separator) drawn as a no-break space.
std::string toPanelText(const QString& text);

} // namespace views
