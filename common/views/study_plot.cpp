#include "common/views/study_plot.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "common/shell/toolkit.h"
#include "common/views/plot_cover.h"
#include "common/views/study_layout.h"

using namespace kernel;
using namespace shell;

namespace views {

namespace {

// Whether a point is drawn: a finite measure, at a parameter the axis can show.
bool drawn(const StudyFigure& f, const QPointF& pt)
{
    return std::isfinite(pt.y()) && (!f.logarithmic || pt.x() > 0);
}

QString number(double v)
{
    return FloatToStrF(v, FloatFormat::general, 5, 0);
}

// Grid, frame and values of a panel; the panel's unit above its scale; under the
// last panel the parameter's values and title.
void paintFrame(QPainter& p, const StudyLayout& layout, const StudyPanel& panel, const StudyFigure& f, bool last)
{
    const QRectF& box = panel.box;
    const int line = layout.line;
    p.setPen(QPen(QColor(225, 225, 225), 1));
    for (double v : layout.parameterTicks)
        p.drawLine(QPointF(layout.toX(v), box.top()), QPointF(layout.toX(v), box.bottom()));
    for (double v : panel.ticks)
        p.drawLine(QPointF(box.left(), panel.toY(v)), QPointF(box.right(), panel.toY(v)));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    for (double v : panel.ticks)
        p.drawText(QRectF(0, panel.toY(v) - line / 2.0, box.left() - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                   number(v));
    if (!panel.curves.empty() && !f.curves[panel.curves.front()].unit.isEmpty())
        p.drawText(QRectF(4, box.top() - line - 1, box.left() + 200, line), Qt::AlignLeft | Qt::AlignBottom,
                   f.curves[panel.curves.front()].unit);
    if (!last)
        return;
    // Each value centred under its tick, but never left of the frame, where the
    // lowest value of the scale stands, nor past its right end.
    for (double v : layout.parameterTicks) {
        const double width = p.fontMetrics().horizontalAdvance(number(v)) + 2;
        const double left = std::clamp(layout.toX(v) - width / 2, box.left() + 1, std::max(box.left() + 1, box.right() - width));
        p.drawText(QRectF(left, box.bottom() + 2, width, line), Qt::AlignHCenter | Qt::AlignTop, number(v));
    }
    p.drawText(QRectF(box.left(), box.bottom() + line + 4, box.width(), line), Qt::AlignHCenter, f.parameterTitle);
}

// The nominal and the working values: where a single run stands among the points;
// named above the top panel.
void paintMarks(QPainter& p, const StudyLayout& layout, const StudyPanel& panel, const StudyFigure& f, bool top)
{
    const QRectF& box = panel.box;
    const int line = layout.line;
    for (std::size_t i = 0; i < f.marks.size(); ++i) {
        const auto& [value, label] = f.marks[i];
        if (value < layout.parameter.lower || value > layout.parameter.upper || (f.logarithmic && value <= 0))
            continue;
        const double x = layout.toX(value);
        p.setPen(QPen(QColor(120, 120, 120), 1, i == 0 ? Qt::DashLine : Qt::DotLine));
        p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
        // Above the panel, apart from each other: the name of the mark further right
        // to the right of its line, the other to the left of its own (the first to
        // the right where both lines coincide).
        const double other = f.marks.size() == 2 ? f.marks[1 - i].first : value;
        const bool right = value > other || (value == other && i == 0);
        if (top)
            p.drawText(right ? QRectF(x + 3, box.top() - line - 1, 200, line)
                             : QRectF(x - 203, box.top() - line - 1, 200, line),
                       (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom, label);
    }
}

// The panel's curves, the previous study's first, each point marked.
void paintCurves(QPainter& p, const StudyLayout& layout, const StudyPanel& panel, const StudyFigure& f)
{
    p.save();
    p.setClipRect(panel.box.adjusted(-4, -4, 4, 4));
    for (const bool previous : {true, false})
        for (const std::size_t c : panel.curves) {
            const StudyCurve& curve = f.curves[c];
            if (curve.previous != previous)
                continue;
            QPainterPath path;
            bool pen = false;
            for (const QPointF& pt : curve.points) {
                if (!drawn(f, pt)) {
                    pen = false;
                    continue;
                }
                const QPointF at(layout.toX(pt.x()), panel.toY(pt.y()));
                pen ? path.lineTo(at) : path.moveTo(at);
                pen = true;
            }
            p.setPen(QPen(curve.colour, previous ? 1.2 : 2, previous ? Qt::DashLine : Qt::SolidLine));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.setBrush(previous ? QBrush(Qt::white) : QBrush(curve.colour));
            for (const QPointF& pt : curve.points)
                if (drawn(f, pt))
                    p.drawEllipse(QPointF(layout.toX(pt.x()), panel.toY(pt.y())), 3, 3);
        }
    p.restore();
}

// Where the panel's key hides the fewest of its curves' points and strokes: a
// corner inside the panel, the top right unless another hides fewer.
QRectF keyPlace(const StudyLayout& layout, const StudyPanel& panel, const StudyFigure& f, QSizeF size)
{
    const QRectF& box = panel.box;
    // Pixel rows grow downwards: a cover rectangle's bottom is its smaller y.
    PlotCover cover;
    cover.reset({box.left(), box.right(), box.top(), box.bottom()});
    std::vector<std::pair<float, float>> points;
    for (const std::size_t c : panel.curves) {
        points.clear();
        for (const QPointF& pt : f.curves[c].points)
            if (drawn(f, pt))
                points.emplace_back(static_cast<float>(layout.toX(pt.x())), static_cast<float>(panel.toY(pt.y())));
        cover.add(points);
    }
    const double left = box.left() + 4, right = box.right() - 4 - size.width();
    const double top = box.top() + 4, bottom = box.bottom() - 4 - size.height();
    std::vector<CoverRect> places;
    for (const QPointF corner : {QPointF(right, top), QPointF(right, bottom), QPointF(left, top), QPointF(left, bottom)})
        places.push_back({corner.x(), corner.x() + size.width(), corner.y(), corner.y() + size.height()});
    const CoverRect& place = places[cover.leastCovered(places)];
    return QRectF(place.left, place.bottom, size.width(), size.height());
}

// The panel's key on a white veil, where it hides the least.
void paintKey(QPainter& p, const StudyLayout& layout, const StudyPanel& panel, const StudyFigure& f)
{
    if (panel.curves.empty())
        return;
    const int line = layout.line;
    int keyWidth = 0;
    for (const std::size_t c : panel.curves)
        keyWidth = std::max(keyWidth, p.fontMetrics().horizontalAdvance(f.curves[c].title));
    const QRectF key = keyPlace(layout, panel, f, QSizeF(keyWidth + 36, static_cast<double>(panel.curves.size()) * line + 6));
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(key);
    for (std::size_t i = 0; i < panel.curves.size(); ++i) {
        const StudyCurve& curve = f.curves[panel.curves[i]];
        const double y = key.top() + 3 + (static_cast<double>(i) + 0.5) * line;
        p.setPen(QPen(curve.colour, 2, curve.previous ? Qt::DashLine : Qt::SolidLine));
        p.drawLine(QPointF(key.left() + 4, y), QPointF(key.left() + 26, y));
        p.setPen(Qt::black);
        p.drawText(QRectF(key.left() + 30, y - line / 2.0, keyWidth + 4, line), Qt::AlignLeft | Qt::AlignVCenter,
                   curve.title);
    }
}

} // namespace

QColor studyColour(int k)
{
    static const QColor colours[] = {QColor(200, 0, 0),   QColor(0, 0, 200),   QColor(0, 140, 0),
                                     QColor(160, 0, 160), QColor(200, 120, 0), QColor(0, 150, 150)};
    return colours[k % std::size(colours)];
}

void paintStudy(QPainter& p, int width, int height, const StudyFigure& f)
{
    p.fillRect(0, 0, width, height, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    const StudyLayout layout = layoutStudy(f, width, height, p.fontMetrics().height());
    for (std::size_t n = 0; n < layout.panels.size(); ++n) {
        const StudyPanel& panel = layout.panels[n];
        paintFrame(p, layout, panel, f, n + 1 == layout.panels.size());
        paintMarks(p, layout, panel, f, n == 0);
        paintCurves(p, layout, panel, f);
        paintKey(p, layout, panel, f);
    }
    if (!layout.panels.empty() && !f.caption.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(QRectF(8, height - layout.line - 4, width - 16, layout.line), Qt::AlignLeft, f.caption);
    }
}

StudyPlot::StudyPlot(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(360, 220);
}

void StudyPlot::setFigure(StudyFigure figure)
{
    figure_ = std::move(figure);
    update();
}

void StudyPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStudy(painter, width(), height(), figure_);
}

} // namespace views
