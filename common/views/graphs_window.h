// "Графики": the chosen series against time on an OpenGL panel, with scale columns,
// a grey grid, time labels, optional curve-number markers, automatic or fixed
// scales and a time span field.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QImage>
#include <QString>

#include "common/shell/run_view.h"
#include "common/views/curve_selection.h"
#include "common/views/graph_plot.h"
#include "common/shell/result_files.h"
#include "common/views/measures_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QAction;
class QPainter;

namespace shell {
class OpenGLPanel;
class Playback;
struct OpenGLFont2D;
}

namespace views {


class GraphsWindow : public QDialog {
    Q_OBJECT
public:
    // `curves` are the marks of the curve chooser, which `curvesAsked` opens.
    GraphsWindow(const views::ViewsDescription& description, shell::RunView run,
                 std::shared_ptr<const CurveSelection> curves, QWidget* parent = nullptr);

    // The run's playback: while it runs (or rests past sample 0) a vertical line
    // marks the shown sample's time, and a click on the plot moves it to the
    // nearest sample.
    void setPlayback(shell::Playback* playback);
    // Drawing x of the time cursor as last painted, if it was.
    std::optional<float> cursorX() const { return plot_.cursorX(); }

    shell::OpenGLPanel* panel;
    QRadioButton* automaticScale;   // the scale group's first item
    QRadioButton* fixedScale;       // and its second
    QCheckBox* markersBox;           // "Маркеры"
    QPushButton* chooseButton;           // "Выбрать графики"
    QPushButton* closeButton;           // "Закрыть"
    QLineEdit* timeEdit;           // time span
    QLineEdit* startEdit;           // "Начало t0": the shown window is [t0, t]
    // "Весь расчет" (Ctrl+0): the window back to the whole run.
    QAction* wholeRun;
    // "Измерить показанный отрезок…" (Ctrl+M): the measures of the shown curves over
    // the shown window, in a table.
    QAction* measureShown;
    // What that table shows: over which samples, and each curve's measures.
    QString measuredSpan() const;
    // The samples the time window shows, when it shows less than the whole run.
    std::optional<shell::result_files::SampleRange> shownSamples() const;
    std::vector<MeasuredCurve> measuredCurves() const;
    QLabel* leftCaption;            // the scale columns' captions above the plot
    QLabel* rightCaption;
    QLabel* timeAxisLabel;
    QLabel* enterTimeNote;                 // "Введите время t" over the plot while it has no time to show
    // Said over an empty plot when the run recorded only its start (it diverged at once).
    QLabel* emptyRunNote;

    // The plot as last painted: bounds, where the scale columns stood and their
    // widest texts' widths, the half-width A.
    const views::GraphPlot& plot() const { return plot_; }
    const std::vector<views::Bounds>& bounds() const { return plot_.bounds(); }
    const views::ColumnLayout& columnLayout() const { return plot_.columnLayout(); }
    const std::vector<float>& columnWidths() const { return plot_.columnWidths(); }
    float A() const { return plot_.A(); }
    int paints() const { return paints_; }
    // What the window's controls ask the plot to show now, and the panel's font as
    // the plot draws with it (a test draws its own plot with them).
    views::PlotFrame plotFrame() const;
    views::PlotText panelText();

    // The figure "Сохранить изображение…" saves: the plot without the time line, the
    // scale columns' titles, the time axis' label and a caption line under it.
    QImage figure();
    QString figureCaption() const;
    // The figure's second caption line: the values that differ from the shipped file
    // ("Отличия от номинала: …"); empty when they are not known.
    QString nominalLine() const;
    // The same figure as a PDF page whose plot is drawn in vectors, for a report that
    // scales it ("Сохранить рисунок PDF…", Ctrl+Shift+P).
    QByteArray vectorFigure();
    // Its drawing, in points from the top left, onto any painter; and its page size.
    void drawVectorFigure(QPainter& painter);
    QSizeF vectorFigureSize() const;
    // "0,1 … 0,2": the times of the shown window's first and last samples.
    QString shownTimes() const;
    QAction* saveVectorPicture;

    // In the panel's context menu: "Сохранить изображение…" (Ctrl+S) and
    // "Сохранить данные (CSV)…" (Ctrl+Shift+S).
    QAction* savePicture;
    QAction* saveData;
    QAction* saveSpreadsheet;   // "Сохранить данные для Excel…"
    // "Показать предыдущий расчет": the previous run's chosen curves thin and pale
    // under the current ones, on the current scales, with a legend of what changed.
    QAction* showPrevious;
    // "Показывать легенду" (Ctrl+L), on at first: the key at the plot's top right, each
    // shown curve's colour, name, unit and value at the time line's sample.
    QAction* showKey;
    const views::Key& key() const { return plot_.key(); }
    // The legend as last painted (before it is shortened to the plot's width); empty
    // when the previous run is not shown.
    const QString& legend() const { return plot_.legend(); }

    void prepareShowing();
    // The empty-run note's words for the run shown: a stop time before the first print
    // step, or a solution that was no number after its first step.
    void showEmptyRunCause();
    void scaleKindChosen();
    void chooseCurves();
    void timeEntered();
    void startEntered();
    // Shows [t0, t1] (kept inside the run, at least two samples apart), the
    // automatic scales following what it shows.
    void zoomTo(double t0, double t1);
    void initPanel();
    void paintPanel();

    void setVisible(bool visible) override;

signals:
    // The curves are to be chosen: before the first showing with none chosen, and
    // on "Выбрать графики". The plot is drawn again when it returns.
    void curvesAsked();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createCaptions();
    void createPanel();
    void createControls();
    void createTimeWindowControls();
    // The window can be resized down to a least size; its controls follow.
    void makeResizable();
    // A press with Shift starts a range to zoom to.
    bool startsRange(Qt::MouseButton button, int x);
    // A figure's size around a plot, and its titles, axis label and caption line.
    QSizeF figureSize(QSizeF plot) const;
    void drawFigureFrame(QPainter& painter, QSizeF plot) const;
    // The run's stop time into the field and the plot.
    void showWholeRun();
    const shell::OpenGLFont2D* panelFont();
    // The sample the time line marks: while playback runs, or rests past sample 0.
    std::optional<int> cursorIndex() const;
    void followPlayback();
    void seek(int x, int y);
    void setBounds();
    QString stopTimeText() const;

    bool figureMode_ = false;          // painting for a figure: no time line
    double windowStart_ = 0;           // the window's start time t0
    bool zoomed_ = false;              // chosen on the plot or by t0: scales follow it
    std::optional<int> rangeFrom_;     // where a Shift-drag began
    const views::ViewsDescription& description_;
    shell::RunView run_;
    std::shared_ptr<const CurveSelection> curves_;
    views::GraphPlot plot_;
    const shell::OpenGLFont2D* font_ = nullptr;
    std::optional<double> span_;   // the time span last accepted; none before the window is first shown
    int paints_ = 0;
    shell::Playback* playback_ = nullptr;
};

using views::toPanelText;

} // namespace views
