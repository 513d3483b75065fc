// The graphs window's time window: a start beside "Время t", zoom by a range dragged
// with Shift and by the wheel about the pointer, and the whole run again.
#include <algorithm>
#include <cmath>

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

#include "common/shell/opengl_panel.h"
#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"
#include "common/kernel/measures.h"
#include "common/views/graphs_window.h"

using namespace kernel;
using namespace shell;

namespace views {

// Hangs its actions and mouse hooks on the panel, so it must run after createPanel; the release
// hook set here shares rangeFrom_ with the press and move hooks set there.
void GraphsWindow::createTimeWindowControls()
{
    auto* startLabel = new QLabel(QStringLiteral("Начало t0"), this);
    // resizeEvent finds this label by its object name, so the two strings must stay the same.
    startLabel->setObjectName(QStringLiteral("startLabel"));
    startLabel->setGeometry(440, 470, 70, 24);
    startEdit = new QLineEdit(QStringLiteral("0"), this);
    startEdit->setObjectName(QStringLiteral("startEdit"));
    startEdit->setGeometry(510, 468, 90, 26);
    startEdit->setToolTip(QStringLiteral("Начало показанного отрезка времени. Выделить отрезок на графике: "
                                         "перетащить мышью с нажатой Shift; колесо мыши — увеличить или "
                                         "уменьшить вокруг указателя."));
    connect(startEdit, &QLineEdit::returnPressed, this, &GraphsWindow::startEntered);
    wholeRun = result_files::addPanelAction(panel, QStringLiteral("Весь расчет"),
                                            QKeySequence(QStringLiteral("Ctrl+0")));
    // showWholeRun resets only the end of the window, hence the start and zoomed_ are put back
    // here as well.
    connect(wholeRun, &QAction::triggered, this, [this] {
        windowStart_ = 0;
        zoomed_ = false;
        startEdit->setText(QStringLiteral("0"));
        showWholeRun();
        panel->Repaint();
    });
    measureShown = result_files::addPanelAction(panel, QStringLiteral("Измерить показанный отрезок…"),
                                           QKeySequence(QStringLiteral("Ctrl+M")));
    connect(measureShown, &QAction::triggered, this, [this] {
        MeasuresWindow window(measuredSpan(), measuredCurves(), this);
        window.exec();
    });
    panel->OnWheel = [this](int eighths, int x, int) {
        const std::optional<double> at = plot_.timeAt(x);
        if (!at || !span_)
            return;
        // A notch away from the user narrows the window by a fifth about the pointer.
        const double factor = std::pow(0.8, eighths / 120.0);
        // The pointer's time keeps its relative place: with [0, 10] shown and the pointer at 4,
        // one notch of 120 gives the factor 0.8 and the window [0.8, 8.8]. A notch the other way
        // gives 1.25, and zoomTo cuts what falls outside the run.
        zoomTo(*at - (*at - windowStart_) * factor, *at + (*span_ - *at) * factor);
    };
    panel->OnMouseUp = [this](Qt::MouseButton button, int x, int) {
        if (button != Qt::LeftButton || !rangeFrom_)
            return;
        const int from = *rangeFrom_;
        // Cleared whether or not a zoom follows, since a range left open would keep OnMouseMove
        // from seeking.
        rangeFrom_.reset();
        const std::optional<double> a = plot_.timeAt(from), b = plot_.timeAt(x);
        if (a && b && std::abs(x - from) >= 3)   // a Shift+click is no range
            zoomTo(std::min(*a, *b), std::max(*a, *b));
    };
}

// Returns true when the press belongs to a range; createPanel's press hook then leaves the
// playback where it is.
bool GraphsWindow::startsRange(Qt::MouseButton button, int x)
{
    if (button != Qt::LeftButton || !(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))
        return false;
    rangeFrom_ = x;
    return true;
}

void GraphsWindow::zoomTo(double t0, double t1)
{
    // At least two sample spacings wide, inside the run.
    const double spacing = sampleSpacing(run_.settings());
    const double stop = run_.settings().stopTime;
    t0 = std::clamp(t0, 0.0, stop);
    t1 = std::clamp(t1, 0.0, stop);
    // Written as a negation so that a NaN width lands here too. With a spacing of 0.1, [5, 5.1]
    // becomes [4.95, 5.15]; at the run's start the end is counted from the clamped t0, so [0,
    // 0.05] becomes [0, 0.2].
    if (!(t1 - t0 >= 2 * spacing)) {
        const double middle = (t0 + t1) / 2;
        t0 = std::max(0.0, middle - spacing);
        t1 = std::min(stop, t0 + 2 * spacing);
    }
    windowStart_ = t0;
    span_ = t1;
    // Widening back to the full run ends the zoom, and the scales stop following the window.
    zoomed_ = t0 > 0 || t1 < stop;
    // setText emits no returnPressed, so filling the fields does not call startEntered or
    // timeEntered. The fields show rounded values while the members keep the full ones.
    startEdit->setText(FloatToStrF(t0, FloatFormat::general, 6, 0));
    timeEdit->setText(FloatToStrF(t1, FloatFormat::general, 6, 0));
    panel->Repaint();
}

QString GraphsWindow::measuredSpan() const
{
    const SampleWindow& w = plot_.window();
    if (w.count() <= 0)
        return QStringLiteral("Показанный отрезок пуст.");
    return QStringLiteral("Отрезок t = %1 с, %2.")
        .arg(shownTimes(), QString::fromStdString(countOf(w.count(), "точка", "точки", "точек")));
}

QString GraphsWindow::shownTimes() const
{
    const SampleWindow& w = plot_.window();
    const double start = run_.startTime ? run_.startTime() : 0.0;
    auto time = [&](int i) {
        return FloatToStrF(static_cast<double>(sampleTime(run_.settings(), start, i)), FloatFormat::general, 6, 0);
    };
    // The window's end is one past its last sample; with no samples the text is empty and no time
    // is looked up.
    return w.count() > 0 ? time(w.first) + QStringLiteral(" … ") + time(w.end - 1) : QString();
}

std::optional<result_files::SampleRange> GraphsWindow::shownSamples() const
{
    // The whole span of the run is no window, though its last sample may lie past it.
    const SampleWindow& w = plot_.window();
    // Compared in single precision because stopTime is stored so: a double span of 0.1 is less
    // than 0.1f widened to double, yet equal to it once narrowed.
    const bool wholeSpan = windowStart_ == 0 && span_ && static_cast<float>(*span_) >= run_.settings().stopTime;
    if (w.count() <= 0 || !run_.series->allocated() || wholeSpan)
        return std::nullopt;
    return result_files::SampleRange{w.first, w.end, QStringLiteral("t = ") + shownTimes() + QStringLiteral(" с")};
}

std::vector<MeasuredCurve> GraphsWindow::measuredCurves() const
{
    const SampleWindow& w = plot_.window();
    std::vector<MeasuredCurve> curves;
    if (!run_.series->allocated() || w.count() <= 0)
        return curves;
    const double spacing = sampleSpacing(run_.settings());
    // From the first sample at its own place: a repeated start sample is left out.
    const int first = w.s0 == 0 ? w.first + w.repeated : w.first;
    // The curves come from plotFrame, so the table has the curves asked of the plot, in the same
    // order. With s0 0, first 0, repeated 1 and end 5, samples 1 to 4 are measured.
    for (const int r : plotFrame().curves)
        curves.push_back({plot_.curveCaption(r),
                          measureCurve(std::span<const double>((*run_.series)[r] + first, (*run_.series)[r] + w.end),
                                       spacing)});
    return curves;
}

void GraphsWindow::startEntered()
{
    double t0;
    try {
        t0 = StrToFloat(QString::fromStdString(Trim(startEdit->text().toStdString())));
    } catch (const ConversionError& error) {
        showError(this, std::runtime_error(std::string(error.what()) + "\n" +
                                           entryHint("Поле «Начало t0»", startEdit->text().toStdString(),
                                                     userSeparators())));
        // The typed text stays for correction, and the window keeps its last accepted start.
        return;
    }
    // The negated comparisons also turn away NaN, and without an accepted span there is no end to
    // compare with.
    if (!span_ || !(t0 >= 0) || !(t0 < *span_)) {
        messageBox(this, QStringLiteral("Начало отрезка должно быть не меньше 0 и меньше времени t."),
                   QStringLiteral("Начало t0"));
        startEdit->setText(FloatToStrF(windowStart_, FloatFormat::general, 6, 0));
        return;
    }
    windowStart_ = t0;
    zoomed_ = t0 > 0;
    panel->Repaint();
}

} // namespace views
