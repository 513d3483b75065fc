#include "common/views/phase_axes.h"

#include <cmath>

#include <QFontMetrics>

#include "common/shell/toolkit.h"

using namespace kernel;
using namespace shell;

namespace views {

namespace {

// A text on a veil of white, so that it reads over the points.
void veiledText(QPainter& p, const QRect& box, int flags, const QString& text)
{
    const QRect used = p.fontMetrics().boundingRect(box, flags, text).adjusted(-2, 0, 2, 0);
    p.fillRect(used, QColor(255, 255, 255, 220));
    p.drawText(box, flags, text);
}

} // namespace

void drawPhaseAxes(QPainter& p, const PhaseAxis& horizontal, const PhaseAxis& vertical, const PhaseScale& scale,
                   int width, int height)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    p.setBrush(Qt::NoBrush);
    const int tick = 5, line = p.fontMetrics().height();
    const SeriesStats& sx = *horizontal.stats;
    const SeriesStats& sy = *vertical.stats;
    // A value a millionth of the range from zero is zero, not the rounding's residue.
    auto value = [](const SeriesStats& s, int k) {
        const double range = static_cast<double>(s.max) - s.min;
        const double v = s.min + k * range / 4;
        return std::fabs(v) < 1e-6 * range ? 0.0 : v;
    };
    for (int k = 0; k <= 4; ++k) {
        const double u = value(sx, k), v = value(sy, k);
        const int x = static_cast<int>(phasePoint(u, sy.min, sx, sy, scale, height).first);
        const int y = static_cast<int>(phasePoint(sx.min, v, sx, sy, scale, height).second);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.drawLine(x, height - 1, x, height - 1 - tick);
        p.drawLine(0, y, tick, y);
        p.setPen(QColor(40, 40, 40));
        const int hx = k == 0 ? Qt::AlignLeft : k == 4 ? Qt::AlignRight : Qt::AlignHCenter;
        veiledText(p, QRect(k == 0 ? x + 1 : k == 4 ? x - 120 : x - 60, height - tick - line, 120, line),
                   hx | Qt::AlignBottom, FloatToStrF(u, FloatFormat::general, 4, 0));
        const int vy = k == 0 ? Qt::AlignBottom : k == 4 ? Qt::AlignTop : Qt::AlignVCenter;
        if (k > 0)   // the left value at the bottom corner is the horizontal axis' first
            veiledText(p, QRect(tick + 2, k == 4 ? y : y - line / 2, 120, line), Qt::AlignLeft | vy,
                       FloatToStrF(v, FloatFormat::general, 4, 0));
    }
    // Each axis' series: the horizontal one above its values at the right, the
    // vertical one at the top left, under its highest value.
    QFont bold = font;
    bold.setPixelSize(12);
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor(0, 0, 160));
    const int titleLine = p.fontMetrics().height();
    veiledText(p, QRect(width - 320, height - tick - line - titleLine - 2, 316, titleLine), Qt::AlignRight,
               QStringLiteral("→ ") + horizontal.title);
    veiledText(p, QRect(tick + 2, line + 2, 320, titleLine), Qt::AlignLeft, QStringLiteral("↑ ") + vertical.title);
}

} // namespace views
