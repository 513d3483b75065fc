#include "gyroaccel_sim/icon.h"


namespace gyroaccel {

namespace {

namespace icon_kit = shell::icon_kit;

void drawIcon(QPainter& p)
{
    // A proof mass on four springs in its frame, the frame turning.
    p.setPen(icon_kit::line(10));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(48, 64, 144, 144));
    p.setPen(Qt::NoPen);
    p.setBrush(icon_kit::kLine);
    p.drawRect(QRectF(100, 116, 40, 40));
    icon_kit::spring(p, {53, 136}, {100, 136}, 3);
    icon_kit::spring(p, {140, 136}, {187, 136}, 3);
    icon_kit::spring(p, {120, 69}, {120, 116}, 3);
    icon_kit::spring(p, {120, 156}, {120, 203}, 3);
    icon_kit::arrowArc(p, {196, 56}, 34, 200, -250, icon_kit::kAccent);
}

} // namespace

const shell::IconLook iconLook{QColor(0x2f, 0x6f, 0xc9), QColor(0x17, 0x3d, 0x7a), &drawIcon};

} // namespace gyroaccel
