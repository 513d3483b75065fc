#include "program_icon.h"

#include <array>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

namespace {

// Every icon is drawn on a 256-unit square.
constexpr double kUnits = 256;

const QColor kLine(250, 250, 250);
const QColor kAccent(255, 205, 64);

QPen line(double width, const QColor& colour = kLine)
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

void drawGyroaccel(QPainter& p)
{
    // A proof mass on four springs in its frame, the frame turning.
    p.setPen(line(10));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(48, 64, 144, 144));
    p.setPen(Qt::NoPen);
    p.setBrush(kLine);
    p.drawRect(QRectF(100, 116, 40, 40));
    spring(p, {53, 136}, {100, 136}, 3);
    spring(p, {140, 136}, {187, 136}, 3);
    spring(p, {120, 69}, {120, 116}, 3);
    spring(p, {120, 156}, {120, 203}, 3);
    arrowArc(p, {196, 56}, 34, 200, -250, kAccent);
}

void drawGimbal(QPainter& p)
{
    // An outer ring, the tilted inner frame and the spin axis.
    p.setBrush(Qt::NoBrush);
    p.setPen(line(11));
    p.drawEllipse(QPointF(128, 136), 88, 88);
    p.save();
    p.translate(128, 136);
    p.rotate(-25);
    p.drawEllipse(QPointF(0, 0), 34, 82);
    p.restore();
    p.setPen(line(9, kAccent));
    p.drawLine(QPointF(128, 36), QPointF(128, 236));
    p.setPen(Qt::NoPen);
    p.setBrush(kLine);
    p.drawEllipse(QPointF(128, 136), 16, 16);
}

void drawTuningFork(QPainter& p)
{
    // Two prongs on a stem, their vibration beside them.
    QPainterPath fork;
    fork.moveTo(92, 40);
    fork.lineTo(92, 128);
    fork.cubicTo(92, 168, 164, 168, 164, 128);
    fork.lineTo(164, 40);
    p.setBrush(Qt::NoBrush);
    p.setPen(line(18));
    p.drawPath(fork);
    p.drawLine(QPointF(128, 158), QPointF(128, 228));
    p.setPen(line(8, kAccent));
    for (int side : {-1, 1}) {
        const double x = 128 + side * 70;
        p.drawArc(QRectF(x - 18, 52, 36, 60), side < 0 ? 120 * 16 : -60 * 16, 120 * 16);
        p.drawArc(QRectF(x - 30, 40, 60, 84), side < 0 ? 130 * 16 : -50 * 16, 100 * 16);
    }
}

void drawOrthodrome(QPainter& p)
{
    // A globe with its great-circle course.
    p.setBrush(Qt::NoBrush);
    p.setPen(line(10));
    p.drawEllipse(QPointF(128, 132), 92, 92);
    p.setPen(line(6));
    p.drawEllipse(QPointF(128, 132), 40, 92);
    p.drawLine(QPointF(36, 132), QPointF(220, 132));
    const QPointF control(118, 44), end(190, 82);
    QPainterPath course;
    course.moveTo(52, 188);
    course.quadTo(control, end);
    p.setPen(line(12, kAccent));
    p.drawPath(course);
    // The head continues the curve's last direction.
    const QPointF d = end - control;
    const QPointF along = d / std::hypot(d.x(), d.y());
    const QPointF across(-along.y(), along.x());
    QPolygonF head;
    head << end + along * 24 << end - along * 4 + across * 17 << end - along * 4 - across * 17;
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPolygon(head);
}

void drawPendulum(QPainter& p)
{
    // A rotor hanging from its pivot, the swing marked.
    p.setPen(QPen(kAccent, 7, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(128 - 186, 44 - 186, 372, 372), 245 * 16, 50 * 16);
    p.setPen(line(10));
    p.drawLine(QPointF(128, 44), QPointF(128, 168));
    p.setPen(Qt::NoPen);
    p.setBrush(kLine);
    p.drawEllipse(QPointF(128, 44), 14, 14);
    p.setPen(line(9));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QPointF(128, 190), 62, 26);
    p.drawLine(QPointF(128, 164), QPointF(128, 216));
}

struct Look {
    std::string_view program;
    QColor top, bottom;
    void (*draw)(QPainter&);
};

constexpr std::array kLooks = {
    Look{"gyroaccel_sim", QColor(0x2f, 0x6f, 0xc9), QColor(0x17, 0x3d, 0x7a), drawGyroaccel},
    Look{"gimbal_sim", QColor(0x1f, 0x9e, 0x97), QColor(0x0e, 0x5b, 0x57), drawGimbal},
    Look{"dadidavi", QColor(0x8a, 0x4f, 0xc4), QColor(0x4e, 0x24, 0x7a), drawTuningFork},
    Look{"orthodrome_sim", QColor(0x3f, 0x9a, 0x46), QColor(0x1d, 0x56, 0x22), drawOrthodrome},
    Look{"pendulum_sim", QColor(0xd0, 0x7a, 0x26), QColor(0x84, 0x43, 0x0b), drawPendulum},
};

} // namespace

QImage drawProgramIcon(std::string_view program, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kUnits, size / kUnits);

    const Look* look = nullptr;
    for (const Look& candidate : kLooks)
        if (candidate.program == program)
            look = &candidate;
    const Look& colours = look ? *look : kLooks[0];
    QLinearGradient fill(0, 0, 0, kUnits);
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(8, 8, kUnits - 16, kUnits - 16), 44, 44);

    if (look)
        look->draw(p);
    return image;
}

QIcon programIcon(std::string_view program)
{
    QIcon icon;
    for (int size : kIconSizes)
        if (size <= 64)
            icon.addPixmap(QPixmap::fromImage(drawProgramIcon(program, size)));
    return icon;
}
