#include "gimbal_sim/icon.h"


namespace gimbal {

namespace {

namespace icon_kit = shell::icon_kit;

void drawIcon(QPainter& p)
{
    // An outer ring, the tilted inner frame and the spin axis.
    p.setBrush(Qt::NoBrush);
    p.setPen(icon_kit::line(11));
    p.drawEllipse(QPointF(128, 136), 88, 88);
    p.save();
    p.translate(128, 136);
    p.rotate(-25);
    p.drawEllipse(QPointF(0, 0), 34, 82);
    p.restore();
    p.setPen(icon_kit::line(9, icon_kit::kAccent));
    p.drawLine(QPointF(128, 36), QPointF(128, 236));
    p.setPen(Qt::NoPen);
    p.setBrush(icon_kit::kLine);
    p.drawEllipse(QPointF(128, 136), 16, 16);
}

} // namespace

const shell::IconLook iconLook{QColor(0x1f, 0x9e, 0x97), QColor(0x0e, 0x5b, 0x57), &drawIcon};

} // namespace gimbal
