/*
 * Paints a hanging rotor with Qt and exports the painter, as a function pointer, together with two
 * colours.
 */
#include "pendulum_sim/icon.h"


namespace pendulum {

namespace {

namespace icon_kit = shell::icon_kit;

void drawIcon(QPainter& p)
{
    // A rotor hanging from its pivot, the swing marked.
    p.setPen(QPen(icon_kit::kAccent, 7, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: 245 to
    // 295 degrees is centred on 270, straight below the pivot at (128, 44).
    p.drawArc(QRectF(128 - 186, 44 - 186, 372, 372), 245 * 16, 50 * 16);
    p.setPen(icon_kit::line(10));
    p.drawLine(QPointF(128, 44), QPointF(128, 168));
    p.setPen(Qt::NoPen);
    p.setBrush(icon_kit::kLine);
    p.drawEllipse(QPointF(128, 44), 14, 14);
    p.setPen(icon_kit::line(9));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QPointF(128, 190), 62, 26);
    p.drawLine(QPointF(128, 164), QPointF(128, 216));
}

} // namespace

const shell::IconLook iconLook{QColor(0xd0, 0x7a, 0x26), QColor(0x84, 0x43, 0x0b), &drawIcon};

} // namespace pendulum
