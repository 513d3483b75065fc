#include "common/shell/program_icon.h"

#include <cmath>

#include <QPainterPath>

namespace shell {

namespace {
// Every icon is drawn on a 256-unit square.
constexpr double kUnits = 256;
} // namespace

namespace icon_kit {

const QColor kLine(250, 250, 250);
const QColor kAccent(255, 205, 64);

QPen line(double width, const QColor& colour)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// An arc of a circle about `centre` from `from` degrees through `sweep`, ending in
// an arrow head.
void arrowArc(QPainter& p, QPointF centre, double radius, double from, double sweep, const QColor& colour)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, from);
    arc.arcTo(box, from, sweep);
    p.setPen(line(12, colour));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // The head points along the arc's direction at its end.
    const double end = (from + sweep) * M_PI / 180;
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    const double direction = end + (sweep > 0 ? M_PI / 2 : -M_PI / 2);
    const QPointF along(std::cos(direction), -std::sin(direction));
    const QPointF across(-along.y(), along.x());
    QPolygonF head;
    head << tip + along * 22 << tip + across * 16 << tip - across * 16;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

// A spring between two points: a zigzag of `turns` teeth.
void spring(QPainter& p, QPointF a, QPointF b, int turns)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF across(-d.y() / length * 10, d.x() / length * 10);
    QPolygonF zigzag;
    zigzag << a;
    for (int k = 0; k < 2 * turns; ++k)
        zigzag << a + d * ((k + 0.5) / (2 * turns)) + across * (k % 2 ? -1 : 1);
    zigzag << b;
    p.setPen(line(7));
    p.drawPolyline(zigzag);
}

} // namespace icon_kit

QImage drawProgramIcon(const IconLook& look, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kUnits, size / kUnits);

    QLinearGradient fill(0, 0, 0, kUnits);
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(8, 8, kUnits - 16, kUnits - 16), 44, 44);
    if (look.draw)
        look.draw(p);
    return image;
}

QIcon programIcon(const IconLook& look)
{
    QIcon icon;
    for (int size : kIconSizes)
        if (size <= 64)
            icon.addPixmap(QPixmap::fromImage(drawProgramIcon(look, size)));
    return icon;
}

} // namespace shell
