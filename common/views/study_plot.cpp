#include "common/views/study_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QPainter>
#include <QPainterPath>

#include "common/shell/toolkit.h"

using namespace kernel;
using namespace shell;

namespace views {

namespace {

struct Range {
    double lower = 0, upper = 1;
};

// The extent of the given curves along one coordinate, widened where it is a single value.
Range extent(const StudyFigure& f, const std::vector<std::size_t>& curves, bool horizontal)
{
    Range r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const std::size_t c : curves)
        for (const QPointF& p : f.curves[c].points) {
            const double v = horizontal ? p.x() : p.y();
            if (std::isfinite(v) && (!horizontal || !f.logarithmic || v > 0)) {
                r.lower = std::min(r.lower, v);
                r.upper = std::max(r.upper, v);
            }
        }
    if (!(r.lower <= r.upper))
        return {0, 1};
    if (r.upper - r.lower <= 1e-12 * std::max(std::fabs(r.upper), 1e-300)) {
        const double pad = r.lower == 0 ? 1 : std::fabs(r.lower) * 0.1;
        return horizontal && f.logarithmic ? Range{r.lower / 2, r.upper * 2} : Range{r.lower - pad, r.upper + pad};
    }
    return r;
}

// The curves grouped by unit, in the order the units first appear: measures in one
// unit share a panel and a scale, others get their own.
std::vector<std::vector<std::size_t>> panelsByUnit(const StudyFigure& f)
{
    std::vector<QString> units;
    std::vector<std::vector<std::size_t>> panels;
    for (std::size_t c = 0; c < f.curves.size(); ++c) {
        const auto at = std::find(units.begin(), units.end(), f.curves[c].unit);
        if (at == units.end()) {
            units.push_back(f.curves[c].unit);
            panels.push_back({c});
        } else {
            panels[static_cast<std::size_t>(at - units.begin())].push_back(c);
        }
    }
    if (panels.empty())
        panels.emplace_back();
    return panels;
}

// Values at 1, 2 or 5 times a power of ten, about five of them over the range.
std::vector<double> ticks(const Range& r)
{
    const double raw = (r.upper - r.lower) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double step = raw / power < 1.5 ? power : raw / power < 3.5 ? 2 * power : raw / power < 7.5 ? 5 * power
                                                                                                      : 10 * power;
    std::vector<double> values;
    for (double v = std::ceil(r.lower / step) * step; v <= r.upper + step * 1e-9 && values.size() < 20; v += step)
        values.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    return values;
}

// Powers of ten inside a logarithmic range, or its ends where it holds none.
std::vector<double> logTicks(const Range& r)
{
    std::vector<double> values;
    for (double e = std::ceil(std::log10(r.lower)); e <= std::floor(std::log10(r.upper)) && values.size() < 20; ++e)
        values.push_back(std::pow(10.0, e));
    if (values.size() < 2)
        values = {r.lower, r.upper};
    return values;
}

QString number(double v)
{
    return FloatToStrF(v, FloatFormat::general, 5, 0);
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
    const int line = p.fontMetrics().height();
    const int captionLines = f.caption.isEmpty() ? 0 : 1;
    // The panels one above the other over the parameter's axis at the bottom.
    const QRectF area(70, 8, width - 70 - 20, height - 8 - 3 * line - captionLines * (line + 4));
    const std::vector<std::vector<std::size_t>> panels = panelsByUnit(f);
    const double gap = 1.5 * line;
    const double panelHeight = (area.height() - static_cast<double>(panels.size()) * (line + gap) + gap) /
                               static_cast<double>(panels.size());
    if (area.width() < 20 || panelHeight < 20)
        return;

    std::vector<std::size_t> all(f.curves.size());
    for (std::size_t c = 0; c < all.size(); ++c)
        all[c] = c;
    const Range xr = extent(f, all, true);
    const std::vector<double> xs = f.logarithmic ? logTicks(xr) : ticks(xr);
    auto toX = [&](double v) {
        const double u = f.logarithmic ? (std::log(v) - std::log(xr.lower)) / (std::log(xr.upper) - std::log(xr.lower))
                                       : (v - xr.lower) / (xr.upper - xr.lower);
        return area.left() + u * area.width();
    };

    for (std::size_t n = 0; n < panels.size(); ++n) {
        const std::vector<std::size_t>& curves = panels[n];
        const QRectF box(area.left(), area.top() + static_cast<double>(n) * (panelHeight + line + gap) + line,
                         area.width(), panelHeight);
        const Range yr0 = extent(f, curves, false);
        const double yPad = (yr0.upper - yr0.lower) * 0.05;
        const Range yr{yr0.lower - yPad, yr0.upper + yPad};
        auto toY = [&](double v) { return box.bottom() - (v - yr.lower) / (yr.upper - yr.lower) * box.height(); };

        // Grid, frame, values; the panel's unit above its scale.
        p.setPen(QPen(QColor(225, 225, 225), 1));
        const std::vector<double> ys = ticks(yr);
        for (double v : xs)
            p.drawLine(QPointF(toX(v), box.top()), QPointF(toX(v), box.bottom()));
        for (double v : ys)
            p.drawLine(QPointF(box.left(), toY(v)), QPointF(box.right(), toY(v)));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        for (double v : ys)
            p.drawText(QRectF(0, toY(v) - line / 2.0, box.left() - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                       number(v));
        if (!curves.empty() && !f.curves[curves.front()].unit.isEmpty())
            p.drawText(QRectF(4, box.top() - line - 1, box.left() + 200, line), Qt::AlignLeft | Qt::AlignBottom,
                       f.curves[curves.front()].unit);
        if (n + 1 == panels.size()) {
            for (double v : xs)
                p.drawText(QRectF(toX(v) - 50, box.bottom() + 2, 100, line), Qt::AlignHCenter | Qt::AlignTop,
                           number(v));
            p.drawText(QRectF(box.left(), box.bottom() + line + 4, box.width(), line), Qt::AlignHCenter,
                       f.parameterTitle);
        }

        // The nominal and the working values: where a single run stands among the points.
        for (std::size_t i = 0; i < f.marks.size(); ++i) {
            const auto& [value, label] = f.marks[i];
            if (value < xr.lower || value > xr.upper || (f.logarithmic && value <= 0))
                continue;
            const double x = toX(value);
            p.setPen(QPen(QColor(120, 120, 120), 1, i == 0 ? Qt::DashLine : Qt::DotLine));
            p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
            // Named above the top panel, clear of the curves and the key: the first
            // to the right of its line, the second to the left.
            if (n == 0)
                p.drawText(i == 0 ? QRectF(x + 3, box.top() - line - 1, 200, line)
                                  : QRectF(x - 203, box.top() - line - 1, 200, line),
                           (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom, label);
        }

        // The curves, the previous study's first, each point marked.
        p.save();
        p.setClipRect(box.adjusted(-4, -4, 4, 4));
        for (const bool previous : {true, false})
            for (const std::size_t c : curves) {
                const StudyCurve& curve = f.curves[c];
                if (curve.previous != previous)
                    continue;
                QPainterPath path;
                bool pen = false;
                for (const QPointF& pt : curve.points) {
                    if (!std::isfinite(pt.y()) || (f.logarithmic && pt.x() <= 0)) {
                        pen = false;
                        continue;
                    }
                    const QPointF at(toX(pt.x()), toY(pt.y()));
                    pen ? path.lineTo(at) : path.moveTo(at);
                    pen = true;
                }
                p.setPen(QPen(curve.colour, previous ? 1.2 : 2, previous ? Qt::DashLine : Qt::SolidLine));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
                p.setBrush(previous ? QBrush(Qt::white) : QBrush(curve.colour));
                for (const QPointF& pt : curve.points)
                    if (std::isfinite(pt.y()) && (!f.logarithmic || pt.x() > 0))
                        p.drawEllipse(QPointF(toX(pt.x()), toY(pt.y())), 3, 3);
            }
        p.restore();

        // The panel's key, top right inside it, on a white veil.
        int keyWidth = 0;
        for (const std::size_t c : curves)
            keyWidth = std::max(keyWidth, p.fontMetrics().horizontalAdvance(f.curves[c].title));
        if (curves.empty())
            continue;
        const QRectF key(box.right() - keyWidth - 40, box.top() + 4, keyWidth + 36,
                         static_cast<double>(curves.size()) * line + 6);
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawRect(key);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const StudyCurve& curve = f.curves[curves[i]];
            const double y = key.top() + 3 + (static_cast<double>(i) + 0.5) * line;
            p.setPen(QPen(curve.colour, 2, curve.previous ? Qt::DashLine : Qt::SolidLine));
            p.drawLine(QPointF(key.left() + 4, y), QPointF(key.left() + 26, y));
            p.setPen(Qt::black);
            p.drawText(QRectF(key.left() + 30, y - line / 2.0, keyWidth + 4, line), Qt::AlignLeft | Qt::AlignVCenter,
                       curve.title);
        }
    }
    if (!f.caption.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(QRectF(8, height - line - 4, width - 16, line), Qt::AlignLeft, f.caption);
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
