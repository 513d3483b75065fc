/*
 * Draws the program's icon, a globe crossed by a curved course with an arrowhead, and publishes it
 * together with two green colours. The drawing uses fixed coordinates, and later shapes cover
 * earlier ones, so the course comes after the globe.
 */
#include "orthodrome_sim/icon.h"

#include <cmath>

#include <QPainterPath>


namespace orthodrome {

namespace {

namespace icon_kit = shell::icon_kit;

void drawIcon(QPainter& p)
{
    // A globe with its great-circle course.
    p.setBrush(Qt::NoBrush);
    p.setPen(icon_kit::line(10));
    p.drawEllipse(QPointF(128, 132), 92, 92);
    p.setPen(icon_kit::line(6));
    p.drawEllipse(QPointF(128, 132), 40, 92);
    p.drawLine(QPointF(36, 132), QPointF(220, 132));
    // Kept as named points because the arrowhead is derived from them: a quadratic curve leaves
    // its end along the line from control to end.
    const QPointF control(118, 44), end(190, 82);
    QPainterPath course;
    course.moveTo(52, 188);
    course.quadTo(control, end);
    p.setPen(icon_kit::line(12, icon_kit::kAccent));
    p.drawPath(course);
    // The head continues the curve's last direction.
    const QPointF d = end - control;
    // Unit length makes the factors below plain distances. Here d is (72, 38), about 81.4 long, so
    // along is about (0.88, 0.47).
    const QPointF along = d / std::hypot(d.x(), d.y());
    const QPointF across(-along.y(), along.x());
    QPolygonF head;
    // The tip lies 24 beyond the curve's end and the base 4 before it, 17 to each side, so the
    // wide course line ends inside the head.
    head << end + along * 24 << end - along * 4 + across * 17 << end - along * 4 - across * 17;
    p.setPen(Qt::NoPen);
    p.setBrush(icon_kit::kAccent);
    p.drawPolygon(head);
}

} // namespace

const shell::IconLook iconLook{QColor(0x3f, 0x9a, 0x46), QColor(0x1d, 0x56, 0x22), &drawIcon};

} // namespace orthodrome
