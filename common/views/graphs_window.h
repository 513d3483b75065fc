// "Графики": the chosen series against time on an OpenGL panel, with scale columns,
// a grey grid, time labels, optional curve-number markers, automatic or fixed
// scales and a time span field.
#pragma once

#include <optional>
#include <vector>

#include <QDialog>
#include <QImage>
#include <QString>

#include "common/shell/run_view.h"
#include "common/views/curve_strokes.h"
#include "common/views/graph_math.h"

class OpenGLPanel;
class Playback;
struct OpenGLFont2D;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QAction;
class TForm9;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    TForm8(const views::ViewsDescription& description, RunView run, QWidget* parent = nullptr);

    // The curve chooser whose marks choose the curves (created after this window).
    TForm9* chooser = nullptr;

    // The run's playback: while it runs (or rests past sample 0) a vertical line
    // marks the shown sample's time, and a click on the plot moves it to the
    // nearest sample.
    void setPlayback(Playback* playback);
    // Drawing x of the time cursor as last painted, if it was.
    std::optional<float> cursorX() const { return cursorX_; }

    OpenGLPanel* OpenGLPanel1;
    QRadioButton* automaticScale;   // RadioGroup1 item 0
    QRadioButton* fixedScale;       // RadioGroup1 item 1
    QCheckBox* CheckBox1;           // "Маркеры"
    QPushButton* Button2;           // "Выбрать графики"
    QPushButton* Button1;           // "Закрыть"
    QLineEdit* MaskEdit1;           // time span
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;                 // "Введите время t" over the plot while the time is no number

    const std::vector<views::Bounds>& bounds() const { return bounds_; }
    // Where the last paint put the scale columns, and their widest texts' widths.
    const views::ColumnLayout& columnLayout() const { return layout_; }
    const std::vector<float>& columnWidths() const { return columnWidths_; }
    float A() const { return A_; }
    int paints() const { return paints_; }
    // Draws every stroke of every curve whole, covered or not: the same picture,
    // slower; for comparing.
    bool drawCoveredStrokes = false;

    // In the panel's context menu: "Сохранить изображение…" (Ctrl+S) and
    // "Сохранить данные (CSV)…" (Ctrl+Shift+S).
    QAction* SavePicture;
    QAction* SaveData;
    // "Показать предыдущий расчет": the previous run's chosen curves thin and pale
    // under the current ones, on the current scales, with a legend of what changed.
    QAction* ShowPrevious;
    // The legend as last painted (before it is shortened to the plot's width); empty
    // when the previous run is not shown.
    const QString& legend() const { return legend_; }

    void FormShow();
    void RadioGroup1Click();
    void Button2Click();
    void MaskEdit1Enter();
    void OpenGLPanel1Init();
    void OpenGLPanel1Paint();

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void createCaptions();
    void createPanel();
    void createControls();
    // The time span the field holds, or nothing (reported once) when it is no number.
    std::optional<double> timeSpan();
    views::ColumnLayout measureColumns();
    const OpenGLFont2D* panelFont();
    void drawScaleColumns();
    void drawTimeLabels(const views::PlotBox& box, double T);
    void drawGrid(const views::PlotBox& box);
    void drawCurves(const views::PlotBox& box, double T);
    // Curve r of `series` for a span of N samples, thinned to the pixel columns.
    std::vector<views::CurvePoint> curvePoints(const kernel::SeriesSet& series, int r, double N,
                                               const views::PlotBox& box) const;
    QString legendText(const ComparedRun& previous) const;
    void drawLegend(const views::PlotBox& box, const QString& text);
    // Points drawn of each curve of `series` for a span of N samples.
    static int drawnCount(const kernel::SeriesSet& series, double N);
    // Drawing units per device pixel column and row of the panel.
    double unitsPerColumn() const;
    double unitsPerRow() const;
    std::optional<float> cursorAt(int index) const;
    void drawCursor();
    void followPlayback();
    void seek(int x, int y);
    void setBounds();
    void drawText(float x, float y, const QString& text);
    QString stopTimeText() const;

    const views::ViewsDescription& description_;
    RunView run_;
    std::vector<views::Bounds> bounds_;
    views::ColumnLayout layout_;
    std::vector<std::vector<std::string>> columnTexts_;
    std::vector<float> columnWidths_;
    float A_ = 105;
    const OpenGLFont2D* font_ = nullptr;
    QString reportedText_;   // a bad time span already reported
    int paints_ = 0;
    Playback* playback_ = nullptr;
    double shownN_ = 0;                 // the span, in samples, of the last painted curves
    std::optional<float> cursorX_;
    QString legend_;
    struct LegendImage {
        QString text;
        int room = -1;
        qreal ratio = 0;
        QImage rows;   // bottom row first
    } legendImage_;
};

// Panel text in the font's 8-bit range: Latin-1, with other blanks (such as a
// narrow no-break space used as a thousands separator) drawn as a no-break space.
std::string toPanelText(const QString& text);
