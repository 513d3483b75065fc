/*
 * Reserves room for the axis labels of a phase portrait and later draws the frame, ticks, values
 * and titles in that room. phaseArea comes first: its area goes into the scale, and both are then
 * passed to drawPhaseAxes. The two functions share the fonts and the tick helper, so the labels
 * measured are the labels drawn.
 */
#include "common/views/phase_axes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontMetrics>

#include "common/shell/toolkit.h"

using namespace kernel;
using namespace shell;

namespace views {

namespace {

constexpr int kTick = 5;

// Sized in pixels, so that the text keeps its proportion to the pixel margins used below.
QFont valueFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    return font;
}

QFont titleFont()
{
    QFont font = valueFont();
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

// Both functions must ask for the same `about` per axis, 5 horizontally and 4 vertically, or the
// margins would be measured for other labels than those drawn.
std::vector<double> axisValues(const SeriesStats& s, int about)
{
    return roundTicks(s.min, s.max, about);
}

QString valueText(double v)
{
    return FloatToStrF(v, FloatFormat::general, 6, 0);
}

} // namespace

PhaseArea phaseArea(const PhaseAxis& horizontal, const PhaseAxis& vertical, int width, int height, int mark)
{
    const QFontMetrics values(valueFont()), titles(titleFont());
    int widest = 0;
    for (double v : axisValues(*vertical.stats, 4))
        widest = std::max(widest, values.horizontalAdvance(valueText(v)));
    // A value is centred under its tick, so half of the last one can stick out past the area's
    // right edge. With no ticks this stays 0 and the margin falls back to 8.
    int lastHalf = 0;
    if (const std::vector<double> xs = axisValues(*horizontal.stats, 5); !xs.empty())
        lastHalf = values.horizontalAdvance(valueText(xs.back())) / 2;
    PhaseArea area;
    area.left = widest + kTick + 6;
    area.top = titles.height() + 4;
    const double right = std::max(lastHalf + 2, 8);
    const double bottom = kTick + values.height() + titles.height() + 4;
    // In a box 300 wide, with a widest label of 30, a last label of 40 and a mark of 5, left is 41
    // and right is 22, which leaves 232. The lower limit of 1 keeps the size positive in a tiny
    // box.
    area.width = std::max(width - area.left - right - mark, 1.0);
    area.height = std::max(height - area.top - bottom - mark, 1.0);
    return area;
}

void drawPhaseAxes(QPainter& p, const PhaseAxis& horizontal, const PhaseAxis& vertical, const PhaseScale& scale,
                   const PhaseArea& area)
{
    const SeriesStats& sx = *horizontal.stats;
    const SeriesStats& sy = *vertical.stats;
    p.setFont(valueFont());
    p.setBrush(Qt::NoBrush);
    const int line = p.fontMetrics().height();
    // Rounded outwards, down here and up for the far edges, so the frame never cuts into a
    // fractional area.
    const int left = static_cast<int>(std::floor(area.left)), top = static_cast<int>(std::floor(area.top));
    const int right = static_cast<int>(std::ceil(area.left + area.width));
    const int bottom = static_cast<int>(std::ceil(area.top + area.height));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawRect(QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1)));

    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (double u : axisValues(sx, 5)) {
        // Only the x of the mapped point is used; sy.min merely fills the other coordinate. The
        // loop for the vertical axis does the reverse.
        const int x = static_cast<int>(std::lround(phasePoint(u, sy.min, sx, sy, scale, area).first));
        p.drawLine(x, bottom + 1, x, bottom + 1 + kTick);
        p.drawText(QRect(x - 60, bottom + 2 + kTick, 120, line), Qt::AlignHCenter | Qt::AlignTop, valueText(u));
    }
    for (double v : axisValues(sy, 4)) {
        const int y = static_cast<int>(std::lround(phasePoint(sx.min, v, sx, sy, scale, area).second));
        p.drawLine(left - 1 - kTick, y, left - 1, y);
        p.drawText(QRect(0, y - line / 2, left - kTick - 3, line), Qt::AlignRight | Qt::AlignVCenter, valueText(v));
    }
    // The vertical axis' series above the area at the left, the horizontal one
    // under its values at the right.
    p.setFont(titleFont());
    p.setPen(QColor(0, 0, 160));
    const int titleLine = p.fontMetrics().height();
    p.drawText(QRect(2, 1, right, titleLine), Qt::AlignLeft, QStringLiteral("↑ ") + vertical.title);
    p.drawText(QRect(left, bottom + kTick + line + 2, right - left, titleLine), Qt::AlignRight,
               QStringLiteral("→ ") + horizontal.title);
}

} // namespace views
