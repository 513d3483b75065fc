/*
 * Turns a run's recorded samples into one painted plot and answers pointer questions about it.
 * Each paint settles the bounds first, then the sample window, column layout and time marks,
 * because each of these feeds the drawing after it: grid, curves, time line, key and legend.
 * Everything is placed in drawing units, 210 high, with the plot itself between y = -90 and y =
 * 100. The queries for a sample, a time or the time line's x read the window and layout left by
 * the last paint, so they follow a paint and the surface's size must be set before either.
 */
#include "common/views/graph_plot.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include "common/shell/toolkit.h"

using namespace kernel;
using namespace shell;

namespace views {

// Works on UTF-16 units, one output byte for each: é (233) keeps its code, the narrow no-break
// space U+202F becomes byte A0, and the Greek β becomes '?'. A character stored as a surrogate
// pair therefore gives two question marks.
std::string toPanelText(const QString& text)
{
    std::string out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 256)
            out += static_cast<char>(c.unicode());
        else
            out += c.isSpace() ? '\xA0' : '?';
    }
    return out;
}

// The description is held by reference, so it must outlive the plot; the run view is moved in and
// owned here.
GraphPlot::GraphPlot(const ViewsDescription& description, RunView run)
    : description_(description), run_(std::move(run))
{
}

void GraphPlot::setSurface(int deviceWidth, int deviceHeight, double pixelRatio)
{
    setDevicePixels(deviceWidth, deviceHeight, pixelRatio);
    A_ = halfWidth(deviceWidth, deviceHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The height is fixed at 210 units whatever the surface's size, and only the half width A_
    // varies. The row and pointer conversions below rely on these same limits of 105.
    glOrtho(-A_, A_, -105, 105, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
}

void GraphPlot::setDevicePixels(int deviceWidth, int deviceHeight, double pixelRatio)
{
    // At least one pixel each way, because unitsPerColumn and unitsPerRow divide by these sizes.
    deviceWidth_ = std::max(1, deviceWidth);
    deviceHeight_ = std::max(1, deviceHeight);
    pixelRatio_ = pixelRatio;
}

void GraphPlot::setBounds(bool fixed)
{
    // Remembered so that the next paint can tell that the frame asks for the other kind of scale,
    // and so that coverPrevious leaves fixed scales alone.
    fixedBounds_ = fixed;
    bounds_ = scaleBounds(description_, run_.series->stats, fixed);
}

void GraphPlot::coverPrevious(const ComparedRun& previous)
{
    // Automatic scales then span both runs: a larger previous swing stays on the plot.
    if (fixedBounds_ || !previous.series || !previous.series->allocated())
        return;
    // A copy is widened, so the run's own statistics stay those of the current run. Series are
    // paired by index, and one present in only one of the runs is left as it was. For example, -2
    // to 3 now and -5 to 1 before give -5 to 3.
    std::vector<SeriesStats> stats = run_.series->stats;
    const std::vector<SeriesStats>& old = previous.series->stats;
    for (std::size_t i = 0; i < stats.size() && i < old.size(); ++i) {
        stats[i].min = std::min(stats[i].min, old[i].min);
        stats[i].max = std::max(stats[i].max, old[i].max);
    }
    bounds_ = scaleBounds(description_, stats, false);
}

void GraphPlot::paint(const PlotFrame& frame, const PlotText& text)
{
    GlCanvas canvas;
    paint(frame, text, canvas);
}

void GraphPlot::paint(const PlotFrame& frame, const PlotText& text, PlotCanvas& canvas)
{
    canvas_ = &canvas;
    canvas.clear();

    // Bounds are kept from paint to paint unless something here calls for new ones. The two flags
    // tell that the last paint left bounds widened by the previous run or narrowed to a window;
    // without the reset those would linger after the frame stops asking for them. Statistics that
    // change while none of this holds reach the plot through a call of setBounds.
    if (bounds_.empty() || fixedBounds_ != frame.fixedScale || frame.showPrevious || coveredPrevious_ ||
        followedWindow_)
        setBounds(frame.fixedScale);
    coveredPrevious_ = frame.showPrevious && run_.previous;
    if (coveredPrevious_)
        coverPrevious(run_.previous());
    // Cleared first, so that a frame without a span, or a run without storage, does not keep the
    // window of an earlier paint.
    window_ = {};
    if (frame.span && run_.series->allocated())
        window_ = windowOf(*run_.series, run_.settings(), frame.start, *frame.span);
    // Automatic scales follow the window once it no longer starts at the run's first sample, or
    // when the frame says it is zoomed. Fixed scales never do.
    followedWindow_ = !frame.fixedScale && (window_.s0 > 0 || frame.zoomed);
    if (followedWindow_)
        followVisiblePart();
    // Comes after the last change of the bounds: the column texts are made from them, their widths
    // decide the plot's box, and all later drawing is placed in that box.
    layout_ = measureColumns(text);
    cursorX_.reset();
    legend_.clear();
    key_ = {};
    keyRect_ = {};
    // Must be empty before the early drawGrid below, which takes an empty list as the sign to draw
    // ten even divisions.
    timeMarks_.clear();
    if (!frame.span) {
        drawGrid();
        return;
    }
    const double T = *frame.span;
    canvas.colour(0, 0, 0);
    canvas.lineWidth(static_cast<float>(pixelRatio_));
    drawScaleColumns(text);
    timeMarks_ = timeMarks(window_, sampleSpacing(run_.settings()), T, layout_.box, panelSeparators());
    drawTimeLabels(text);
    drawGrid();
    if (run_.series->allocated()) {
        // Curves come before the key and legend because drawCurves also records where the curves
        // lie, which drawKey needs, and sets the legend's text. The key goes before the legend,
        // whose width depends on the room the key takes.
        drawCurves(frame, text, T);
        if (frame.cursorIndex)
            cursorX_ = cursorAt(*frame.cursorIndex);
        drawCursor();
        const int keyWidth = frame.key ? drawKey(frame) : 0;
        if (!legend_.isEmpty())
            drawLegend(legend_, keyWidth);
    }
    canvas.lineWidth(static_cast<float>(pixelRatio_));
    canvas_ = nullptr;
}

ColumnLayout GraphPlot::measureColumns(const PlotText& text)
{
    // Widths as the panel's bitmap font draws the texts, in drawing units.
    const double unitsPerPixel = unitsPerColumn();
    // The texts are kept as well as measured, so drawScaleColumns draws exactly the strings the
    // layout made room for. It reads entries 0 to 10, so each column needs eleven.
    columnTexts_.clear();
    std::vector<float> widths;
    for (const ScaleColumn& column : description_.columns) {
        columnTexts_.push_back(columnTexts(column, bounds_[column.series], panelSeparators()));
        int widest = 0;
        for (const std::string& t : columnTexts_.back())
            widest = std::max(widest, text.width(toPanelText(QString::fromStdString(t))));
        // From device pixels to drawing units: with A = 105 on a surface 420 pixels wide a pixel
        // is 0.5 units, so a text of 30 pixels takes 15.
        widths.push_back(static_cast<float>(widest * unitsPerPixel));
    }
    columnWidths_ = widths;
    // Columns a good space apart: the width of two digits of the font.
    const float gap = static_cast<float>(2 * text.width("0") * unitsPerPixel);
    return layoutColumns(description_, A_, widths, gap);
}

void GraphPlot::drawScaleColumns(const PlotText& text)
{
    for (std::size_t c = 0; c < description_.columns.size(); ++c)
        for (int k = 0; k <= 10; ++k)
            text.draw(std::trunc(layout_.x[c]), rowY(k), toPanelText(QString::fromStdString(columnTexts_[c][k])));
}

void GraphPlot::drawTimeLabels(const PlotText& text)
{
    for (const TimeMark& mark : timeMarks_)
        text.draw(std::trunc(mark.x), description_.layout.timeLabelY, toPanelText(QString::fromStdString(mark.text)));
}

SampleWindow GraphPlot::windowOf(const SeriesSet& series, const RunSettings& settings, double start, double T)
{
    // Recording every step, sample 1 repeats the start: sample i lies one step back.
    const int repeated = recordInterval(settings) == 0 ? 1 : 0;
    // The sample count is capped by the capacity, so a window never reaches past the storage of
    // the series.
    return sampleWindow(start, T, sampleSpacing(settings), repeated,
                        std::min(series.shown(), series.capacity()));
}

void GraphPlot::followVisiblePart()
{
    // Automatic scales from what the window shows, not from the whole run.
    const SeriesSet& series = *run_.series;
    // Starts from the whole run's statistics, which stay in force for every series when the window
    // holds no samples.
    std::vector<SeriesStats> stats = series.stats;
    for (std::size_t r = 0; r < stats.size(); ++r) {
        if (window_.count() <= 0)
            break;
        // Both extremes start from the window's first sample, which is why the scan begins at the
        // one after it; starting from zero would force zero into the range.
        double lo = series[static_cast<int>(r)][window_.first], hi = lo;
        for (int i = window_.first + 1; i < window_.end; ++i) {
            lo = std::min(lo, series[static_cast<int>(r)][i]);
            hi = std::max(hi, series[static_cast<int>(r)][i]);
        }
        stats[r].min = static_cast<float>(lo);
        stats[r].max = static_cast<float>(hi);
    }
    bounds_ = scaleBounds(description_, stats, false);
}

void GraphPlot::drawGrid()
{
    const PlotBox& box = layout_.box;
    // Points go in pairs, each pair being one separate line segment, so an odd number of points
    // would mismatch all that follow.
    std::vector<CurvePoint> ends;
    for (int k = 0; k <= 10; ++k)
        ends.insert(ends.end(), {{box.x1, rowY(k)}, {box.x0, rowY(k)}});
    // The upright lines at the time axis' marks; the empty grid's at its ten divisions.
    if (timeMarks_.empty())
        for (int k = 0; k <= 10; ++k) {
            // For a box starting at -80 and 190 units wide, division 3 stands at -80 + 3 * 19 =
            // -23.
            const auto x = static_cast<float>(box.x0 + k * box.width() / 10.0);
            ends.insert(ends.end(), {{x, 100.0f}, {x, -90.0f}});
        }
    for (const TimeMark& mark : timeMarks_)
        ends.insert(ends.end(), {{static_cast<float>(mark.x), 100.0f}, {static_cast<float>(mark.x), -90.0f}});
    canvas_->colour(0.8f, 0.8f, 0.8f);
    canvas_->lines(ends);
}

std::vector<CurvePoint> GraphPlot::curvePoints(const SeriesSet& series, int r, const SampleWindow& w) const
{
    std::vector<CurvePoint> points;
    // A negative count is taken as zero, since cast to an unsigned size it would ask for an
    // enormous reservation.
    points.reserve(static_cast<std::size_t>(std::max(w.count(), 0)));
    for (int i = w.first; i < w.end; ++i) {
        const auto [x, y] = curvePoint(w.place(i), w.N, layout_.box, bounds_[r], series[r][i]);
        points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    // Thinning comes after the mapping to drawing units because it works by the width of a pixel
    // column, so its result depends on the surface's size as well as on the samples.
    return thinForColumns(points, unitsPerColumn());
}

// Curves arrive in drawing order. An override must return one entry for each curve in that same
// order, even if it is empty, because drawCurves finds the colour and number of a curve by its
// position.
std::vector<Strips> GraphPlot::strokesToDraw(std::vector<std::vector<CurvePoint>> curves) const
{
    return visibleStrips(curves, unitsPerColumn(), 2 * unitsPerRow());
}

void GraphPlot::drawCurves(const PlotFrame& frame, const PlotText& text, double T)
{
    const SeriesSet& series = *run_.series;
    const SampleWindow& w = window_;
    // Markers at places along the time axis, each on the sample drawn there.
    const std::vector<int> markers =
        frame.markers ? markerSamples(w.N, w.count() - (w.s0 == 0 ? w.repeated : 0)) : std::vector<int>{};
    const std::vector<int>& chosen = frame.curves;

    // The previous run's curves first, so that the current ones lie over them; each
    // run on its own time step, both on the same scales.
    const ComparedRun previous = frame.showPrevious && run_.previous ? run_.previous() : ComparedRun{};
    // A previous run without storage or without a positive time step is not drawn, and the legend
    // is then worded as if there were none.
    const bool withPrevious = previous.series && previous.series->allocated() && previous.settings.calcStep > 0;
    std::vector<std::vector<CurvePoint>> curves;
    if (withPrevious)
        for (int r : chosen)
            curves.push_back(curvePoints(*previous.series, r,
                                         windowOf(*previous.series, previous.settings, frame.start, T)));
    // Marks where the current run begins in the joint list. With three chosen curves and a
    // previous run, entry 4 is the current run's curve at 4 - 3 = 1 in the chosen list.
    const std::size_t previousCount = curves.size();
    for (int r : chosen)
        curves.push_back(curvePoints(series, r, w));
    // Where the curves lie, for the key's place.
    if (frame.key) {
        const PlotBox& box = layout_.box;
        cover_.reset({box.x0, box.x1, -90, 100});
        for (const std::vector<CurvePoint>& curve : curves)
            cover_.add(curve);
    }

    // Both runs are passed together so that a current curve can also hide strokes of a previous
    // one. The list is moved away, which is why its size and the cover were taken before.
    const std::vector<Strips> strips = strokesToDraw(std::move(curves));
    for (std::size_t k = 0; k < strips.size(); ++k) {
        const bool old = k < previousCount;
        const int r = chosen[old ? k : k - previousCount];
        const auto& colour = curveColour(description_, r);
        // Pale: a third of the colour over white.
        const float keep = old ? 1.0f / 3 : 1.0f;
        // A channel of 0.6 becomes 2/3 + 0.6 / 3, about 0.87, for the previous run and stays 0.6
        // for the current one.
        canvas_->colour(1 - keep + keep * colour[0], 1 - keep + keep * colour[1], 1 - keep + keep * colour[2]);
        canvas_->lineWidth(static_cast<float>((old ? 1 : 2) * pixelRatio_));
        const Strips& s = strips[k];
        for (std::size_t j = 0; j < s.count(); ++j)
            canvas_->strip(std::span(s.points).subspan(s.begin(j), s.end(j) - s.begin(j)));
        // The previous run gets no numbers, and its samples lie in another window, so the marker
        // places would not fit them.
        if (old)
            continue;
        const std::string number = std::to_string(r + 1);
        for (int place : markers)
            text.draw(static_cast<float>(curvePoint(place, w.N, layout_.box, bounds_[r], 0).first),
                      static_cast<float>(markerY(bounds_[r], series[r][w.indexAt(place)])), number);
    }
    legend_ = frame.showPrevious ? legendText(withPrevious ? previous : ComparedRun{}) : QString();
}

QString GraphPlot::legendText(const ComparedRun& previous) const
{
    if (!previous.series)
        return QStringLiteral("Предыдущего расчета нет");
    if (previous.changes.empty())
        return QStringLiteral("Предыдущий расчет: те же параметры");
    QStringList changes;
    // The three texts go into one call of arg, which fills all places at once, so a percent sign
    // in an identifier is not taken for a place.
    for (const ParameterChange& change : previous.changes)
        changes << QStringLiteral("%1 %2 → %3")
                       .arg(QString::fromUtf8(change.identifier).simplified(),
                            FloatToStrF(change.before, FloatFormat::general, 7, 0),
                            FloatToStrF(change.after, FloatFormat::general, 7, 0));
    return QStringLiteral("Предыдущий расчет: ") + changes.join(QStringLiteral("; "));
}

QString GraphPlot::curveCaption(int r) const
{
    // Curves are counted from zero in the code and from one on the plot. A missing name or unit is
    // left out, so a short list of either does no harm.
    QString caption = QString::number(r + 1) + QStringLiteral(". ");
    if (static_cast<std::size_t>(r) < run_.names.size())
        caption += QString::fromUtf8(run_.names[static_cast<std::size_t>(r)]);
    if (static_cast<std::size_t>(r) < run_.units.size())
        caption += QStringLiteral(", ") + QString::fromUtf8(run_.units[static_cast<std::size_t>(r)]);
    return caption;
}

Key GraphPlot::keyAt(const PlotFrame& frame, int index) const
{
    const SeriesSet& series = *run_.series;
    const double start = run_.startTime ? run_.startTime() : 0.0;
    Key key;
    key.time = QStringLiteral("t = %1 с")
                   .arg(FloatToStrF(static_cast<double>(sampleTime(run_.settings(), start, index)),
                                    FloatFormat::general, 6, 0));
    // An index not yet recorded still gives a time and a row for each curve, only with an empty
    // value: with 50 samples recorded, index 49 has values and index 50 has none.
    const bool recorded = index >= 0 && index < std::min(series.recorded, series.capacity());
    for (int r : frame.curves) {
        const auto& c = curveColour(description_, r);
        // A curve with no scale column of its own is read against the range its
        // scale spans, written in its row.
        QString caption = curveCaption(r);
        if (!hasScaleColumn(description_, r) && static_cast<std::size_t>(r) < bounds_.size())
            caption += QStringLiteral(" (шкала %1 … %2)")
                           .arg(FloatToStrF(bounds_[r].lower, FloatFormat::general, 4, 0),
                                FloatToStrF(bounds_[r].upper, FloatFormat::general, 4, 0));
        key.rows.push_back({QColor::fromRgbF(c[0], c[1], c[2]), caption,
                            recorded ? FloatToStrF(series[r][index], FloatFormat::general, 6, 0) : QString()});
    }
    return key;
}

int GraphPlot::drawKey(const PlotFrame& frame)
{
    // The values at the time line's sample (the first while there is no line), in
    // the corner of the plot where the key hides the fewest curves: the top right
    // unless another hides fewer, then the top left (where no legend stands there)
    // before the bottom ones.
    key_ = keyAt(frame, frame.cursorIndex.value_or(window_.first));
    const QImage image = keyImage(key_, pixelRatio_);
    const PlotBox& box = layout_.box;
    const int pad = static_cast<int>(std::lround(3 * pixelRatio_));
    const double width = image.width() * unitsPerColumn(), height = image.height() * unitsPerRow();
    // These two are left edges of the key, for its places at the right and at the left.
    const double right = box.x1 - pad * unitsPerColumn() - width, left = box.x0 + pad * unitsPerColumn();
    // Both are top edges of the key, as the image is placed by its top left corner; the lower
    // place is therefore raised by the key's height.
    const double top = 100 - pad * unitsPerRow(), bottom = -90 + pad * unitsPerRow() + height;
    // Each place lists left, right, bottom and top. The top left is offered only while the
    // previous run is not shown, since the legend stands there otherwise.
    std::vector<CoverRect> places{{right, right + width, top - height, top}};
    if (!frame.showPrevious)
        places.push_back({left, left + width, top - height, top});
    places.push_back({right, right + width, bottom - height, bottom});
    places.push_back({left, left + width, bottom - height, bottom});
    const CoverRect& place = places[cover_.leastCovered(places)];
    canvas_->image(image, place.left, place.top, unitsPerRow());
    // Back to device pixels, with y counted down from the upper limit of 105: at 0.5 units to a
    // row, a top of 98.5 lies 13 pixels down.
    keyRect_ = QRect(static_cast<int>(std::lround((place.left + A_) / unitsPerColumn())),
                     static_cast<int>(std::lround((105 - place.top) / unitsPerRow())), image.width(), image.height());
    // The legend keeps clear of a key at the top right.
    return place.top == top && place.left == right ? image.width() + 2 * pad : 0;
}

void GraphPlot::drawLegend(const QString& text, int keyWidth)
{
    // Drawn by QPainter into an image and put on the panel: the panel's bitmap font
    // has no Cyrillic letters. At the top left of the plot, on a veil of white,
    // wrapped onto as many lines as the plot's width asks: never cut.
    // The image is made again only when the text or the room changes: playback
    // repaints the panel as its time line moves.
    const PlotBox& box = layout_.box;
    const qreal ratio = pixelRatio_;
    const int pad = static_cast<int>(std::lround(3 * ratio));
    // Two pads on each side, one outside the image and one within it. A plot 380 pixels wide with
    // a pad of 3 and 106 taken by the key leaves 380 - 12 - 106 = 262.
    const int room = std::max(static_cast<int>(box.width() / unitsPerColumn()) - 4 * pad - keyWidth, 0);
    if (legendImage_.text != text || legendImage_.room != room || legendImage_.ratio != ratio) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(std::lround(11 * ratio)));
        const QFontMetrics metrics(font);
        // The huge height lets the text wrap freely, and the width of at least one keeps the
        // rectangle valid when the key leaves no room.
        const QRect lines = metrics.boundingRect(QRect(0, 0, std::max(room, 1), 100000), Qt::TextWordWrap, text);
        QImage image(lines.width() + 2 * pad, lines.height() + 2 * pad, QImage::Format_RGBA8888);
        image.fill(QColor(255, 255, 255, 225));
        {
            // The painter lives in its own block so that it has finished with the image before the
            // image is stored for later paints.
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(QColor(40, 40, 40));
            painter.drawText(QRect(pad, pad, lines.width(), lines.height()), Qt::TextWordWrap, text);
        }
        legendImage_ = {text, room, ratio, image};
    }
    canvas_->image(legendImage_.rows, box.x0 + pad * unitsPerColumn(), 100 - pad * unitsPerRow(), unitsPerRow());
}


double GraphPlot::unitsPerColumn() const
{
    return 2.0 * A_ / deviceWidth_;
}

double GraphPlot::unitsPerRow() const
{
    return 210.0 / deviceHeight_;
}

std::optional<float> GraphPlot::cursorAt(int index) const
{
    if (index < window_.first || index >= window_.end)
        return std::nullopt;
    // Only x is wanted, so the bounds and the value passed here are mere fillers.
    return static_cast<float>(curvePoint(window_.place(index), window_.N, layout_.box, {0, 1}, 0).first);
}

void GraphPlot::drawCursor()
{
    if (!cursorX_)
        return;
    canvas_->colour(0, 0, 0);
    canvas_->lineWidth(static_cast<float>(pixelRatio_));
    const CurvePoint ends[] = {{*cursorX_, 100.0f}, {*cursorX_, -90.0f}};
    canvas_->lines(ends);
}

std::optional<double> GraphPlot::timeAt(double x) const
{
    const PlotBox& box = layout_.box;
    if (!(window_.N > 1) || !run_.series->allocated())
        return std::nullopt;
    // A point beside the plot is drawn to its nearer edge, so it gives the first or last time of
    // the window rather than none.
    const double drawingX = std::clamp(-A_ + x * pixelRatio_ * unitsPerColumn(), double(box.x0), double(box.x1));
    // The place is left fractional, so the time is not rounded to a sample. Halfway across 101
    // places it is 50; with the window starting at sample 20 and a spacing of 0.01 the time is
    // 0.7.
    const double place = (drawingX - box.x0) * (window_.N - 1) / box.width();
    return (window_.s0 + place) * sampleSpacing(run_.settings());
}

std::optional<int> GraphPlot::sampleAt(double x, double y) const
{
    if (!(window_.N > 0))
        return std::nullopt;
    // Logical pixels to drawing units: x from -A to A, y from 105 down to -105.
    const double drawingX = -A_ + x * pixelRatio_ * unitsPerColumn();
    // The surface counts y downwards and the drawing upwards, hence the subtraction.
    const double drawingY = 105 - y * pixelRatio_ * unitsPerRow();
    if (drawingY < -90 || drawingY > 100)
        return std::nullopt;
    // In a window from the run's start the repeated sample shares the start's place, so 101
    // samples fill only 100 places. Counting it would offer a place past the last drawn sample.
    const int places = window_.count() - (window_.s0 == 0 ? window_.repeated : 0);
    const int place = nearestSample(drawingX, window_.N, layout_.box, places);
    if (place < 0)
        return std::nullopt;
    return window_.indexAt(place);
}

} // namespace views
