/*
 * Draws the program's icon and offers it as a look: two colours and the function that paints over
 * them.
 */
#include "dadidavi/icon.h"

#include <QPainterPath>


namespace dadidavi {

namespace {

namespace icon_kit = shell::icon_kit;

void drawIcon(QPainter& p)
{
    // Two prongs on a stem, their vibration beside them.
    QPainterPath fork;
    fork.moveTo(92, 40);
    fork.lineTo(92, 128);
    fork.cubicTo(92, 168, 164, 168, 164, 128);
    fork.lineTo(164, 40);
    p.setBrush(Qt::NoBrush);
    p.setPen(icon_kit::line(18));
    p.drawPath(fork);
    p.drawLine(QPointF(128, 158), QPointF(128, 228));
    p.setPen(icon_kit::line(8, icon_kit::kAccent));
    for (int side : {-1, 1}) {
        const double x = 128 + side * 70;
        // Qt takes angles in sixteenths of a degree, counter-clockwise from three o'clock: the
        // left arc spans 120 to 240 degrees, the right -60 to 60, so both bulge away from the
        // fork.
        p.drawArc(QRectF(x - 18, 52, 36, 60), side < 0 ? 120 * 16 : -60 * 16, 120 * 16);
        p.drawArc(QRectF(x - 30, 40, 60, 84), side < 0 ? 130 * 16 : -50 * 16, 100 * 16);
    }
}

} // namespace

const shell::IconLook iconLook{QColor(0x8a, 0x4f, 0xc4), QColor(0x4e, 0x24, 0x7a), &drawIcon};

} // namespace dadidavi
