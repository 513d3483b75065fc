#include "direction_gyro/windows/picture.h"

#include <cmath>
#include <numbers>

#include <QPainterPath>

#include "common/shell/picture_kit.h"

using namespace shell;

namespace direction_gyro {

namespace {

const QColor kAxis(0, 0, 170);
const QColor kAngle(0, 120, 0);
const QColor kMomentum(200, 0, 0);
const QColor kFrame(90, 170, 60);
const QColor kRotor(205, 170, 80);

// A point of an oblique projection: x to the right, y up, depth drawn at -135
// degrees and halved.
QPointF oblique(QPointF origin, qreal x, qreal y, qreal depth)
{
    const qreal k = 0.5 / std::numbers::sqrt2;
    return origin + QPointF(x - depth * k, -y + depth * k);
}

// The fixed axes xi (right), eta (depth) and zeta (up), the rotor axis turned by
// alfa about zeta and lifted by beta, the momentum H along it, and the two angles.
void drawKinematics(QPainter& p, const QRectF& box)
{
    const QPointF O(box.left() + box.width() * 0.42, box.top() + box.height() * 0.62);
    const qreal L = std::min(box.width(), box.height()) * 0.42;
    p.setPen(QPen(Qt::black, 1.2));
    picture::arrow(p, O, oblique(O, L, 0, 0), Qt::black);
    picture::arrow(p, O, oblique(O, 0, L, 0), Qt::black);
    picture::arrow(p, O, oblique(O, 0, 0, L * 0.9), Qt::black);
    p.setPen(Qt::black);
    picture::label(p, oblique(O, L + 12, -10, 0), QStringLiteral("ξ"));
    picture::label(p, oblique(O, -14, L, 0), QStringLiteral("ζ"));
    picture::label(p, oblique(O, 0, -14, L * 0.9) + QPointF(-6, 0), QStringLiteral("η"));

    // alfa in the horizontal plane, beta above it.
    const qreal alfa = 0.6, beta = 0.45;
    auto direction = [&](qreal a, qreal b, qreal r) {
        return oblique(O, r * std::cos(b) * std::cos(a), r * std::sin(b), -r * std::cos(b) * std::sin(a) * -1);
    };
    const QPointF x = direction(alfa, beta, L * 0.95);
    const QPointF foot = direction(alfa, 0, L * 0.95 * std::cos(beta));
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(O, foot);
    p.drawLine(foot, x);
    picture::arrow(p, O, x, kMomentum, 2.2);
    p.setPen(kMomentum);
    picture::label(p, x + QPointF(4, -14), QStringLiteral("H"), 15);
    p.setPen(kAxis);
    picture::label(p, x + QPointF(24, 0), QStringLiteral("x"), 13);
    // The rotor's other axes, short and thin.
    picture::arrow(p, O, direction(alfa, beta + std::numbers::pi / 2, L * 0.45), kAxis, 1);
    picture::arrow(p, O, direction(alfa + std::numbers::pi / 2, 0, L * 0.45), kAxis, 1);
    p.setPen(kAxis);
    picture::label(p, direction(alfa, beta + std::numbers::pi / 2, L * 0.45) + QPointF(-12, -4), QStringLiteral("z"));
    picture::label(p, direction(alfa + std::numbers::pi / 2, 0, L * 0.45) + QPointF(-12, 6), QStringLiteral("y"));

    // The angles as arcs of points between their sides.
    p.setPen(QPen(kAngle, 1.5));
    QPolygonF alfaArc, betaArc;
    for (int i = 0; i <= 20; ++i) {
        alfaArc << direction(alfa * i / 20.0, 0, L * 0.55);
        betaArc << direction(alfa, beta * i / 20.0, L * 0.7);
    }
    p.drawPolyline(alfaArc);
    p.drawPolyline(betaArc);
    p.setPen(QPen(kAngle));
    // The letters clear of the axis xi, which crosses beta's angle: alpha below the
    // end of its arc, beta beside the drop from H, above xi.
    picture::label(p, direction(alfa, 0, L * 0.55) + QPointF(-4, 14), QStringLiteral("α"), 15);
    picture::label(p, x + QPointF(15, 12), QStringLiteral("β"), 15);
}

// A frame seen from the front: a rectangle of bars.
void drawFrameBars(QPainter& p, const QRectF& outer, qreal bar)
{
    QPainterPath path;
    path.addRect(outer);
    path.addRect(outer.adjusted(bar, bar, -bar, -bar));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kFrame);
    p.drawPath(path);
}

// A part's number at the free end of a leader line from the part, just beyond the
// line's end so that the line points at the number without touching it.
void numberTag(QPainter& p, QPointF at, QPointF labelAt, const QString& number)
{
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(at, labelAt);
    const QPointF d = labelAt - at;
    const qreal length = std::hypot(d.x(), d.y());
    const QPointF beyond = length > 0 ? d / length * 11.0 : QPointF(0, -11);
    picture::label(p, labelAt + beyond, number, 13, false);
}

// The gimbal: outer frame (2) turning about the vertical, inner frame (1) about
// the horizontal, the rotor (3) on its axis, the unbalance at distance l from the
// centre and gravity g.
void drawGimbal(QPainter& p, const QRectF& box, bool rotorAxisVertical)
{
    const QPointF c = box.center() + QPointF(0, -box.height() * 0.02);
    const qreal s = std::min(box.width() / 280.0, box.height() / 290.0);
    p.setPen(QPen(Qt::black, 1));

    // Stand and the outer frame's vertical axis.
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(c + QPointF(-45, 118) * s, QSizeF(90 * s, 12 * s)));
    p.drawLine(c + QPointF(0, 118) * s, c + QPointF(0, 100) * s);
    p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    p.drawLine(c + QPointF(0, -125) * s, c + QPointF(0, 112) * s);

    const QRectF outer(c + QPointF(-105, -100) * s, QSizeF(210 * s, 200 * s));
    drawFrameBars(p, outer, 9 * s);
    const QRectF inner(c + QPointF(-72, -72) * s, QSizeF(144 * s, 144 * s));
    drawFrameBars(p, inner, 8 * s);
    // The inner frame's axle stubs on the outer frame.
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(c + QPointF(-96, -4) * s, QSizeF(24 * s, 8 * s)));
    p.drawRect(QRectF(c + QPointF(72, -4) * s, QSizeF(24 * s, 8 * s)));

    // The rotor on its axis: horizontal (a disc seen edge-on) or vertical.
    const QPointF axisDir = rotorAxisVertical ? QPointF(0, -1) : QPointF(1, 0);
    const QPointF across(-axisDir.y(), axisDir.x());
    p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    p.drawLine(c - axisDir * 70 * s, c + axisDir * 70 * s);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kRotor);
    QPolygonF rotor;
    for (const QPointF corner : {QPointF(-9, -46), QPointF(9, -46), QPointF(9, 46), QPointF(-9, 46)})
        rotor << c + (axisDir * corner.x() + across * corner.y()) * s;
    p.drawPolygon(rotor);
    p.setBrush(QColor(150, 150, 150));
    QPolygonF shaft;
    for (const QPointF corner : {QPointF(-66, -3), QPointF(66, -3), QPointF(66, 3), QPointF(-66, 3)})
        shaft << c + (axisDir * corner.x() + across * corner.y()) * s;
    p.drawPolygon(shaft);

    // The centre of mass, offset along the axis (below the support in the
    // gyro-pendulum), and gravity.
    const qreal offset = rotorAxisVertical ? -40 : 40;
    const QPointF m = c + axisDir * offset * s;
    p.setBrush(Qt::black);
    p.drawEllipse(m, 4 * s, 4 * s);
    // The offset l as a dimension line beside the axis, clear of the shaft.
    const QPointF side = rotorAxisVertical ? QPointF(-1, 0) : QPointF(0, 1);
    const QPointF d0 = c + side * 20 * s, d1 = m + side * 20 * s;
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(c + side * 6 * s, d0 + side * 4 * s);
    p.drawLine(m + side * 6 * s, d1 + side * 4 * s);
    picture::arrow(p, d0, d1, Qt::black, 0.8);
    p.setPen(Qt::black);
    picture::label(p, (d0 + d1) / 2 + side * 10 * s, QStringLiteral("l"), 13);
    // Gravity from the centre of mass, beside the dimension and inside the inner frame.
    const QPointF g0 = m + (rotorAxisVertical ? QPointF(14, -6) : QPointF(8, 8)) * s;
    const QPointF g1 = g0 + QPointF(0, rotorAxisVertical ? 26 : 36) * s;
    picture::arrow(p, g0, g1, kMomentum, 1.6);
    p.setPen(kMomentum);
    picture::label(p, rotorAxisVertical ? g0 + QPointF(14, 14) * s : g1 + QPointF(-13, -8) * s, QStringLiteral("g"), 14);

    // Numbers outside the frames, their leaders ending on the part.
    numberTag(p, QPointF(inner.left() + 20 * s, inner.top() + 4 * s), QPointF(outer.left() - 14 * s, outer.top() - 14 * s),
              QStringLiteral("1"));
    numberTag(p, QPointF(outer.right() - 4 * s, outer.top() + 20 * s), QPointF(outer.right() + 14 * s, outer.top() - 14 * s),
              QStringLiteral("2"));
    // The rotor's leader runs away from the centre of mass.
    if (rotorAxisVertical)
        numberTag(p, c + (across * 40 + axisDir * 9) * s, QPointF(outer.right() + 14 * s, outer.bottom() + 10 * s),
                  QStringLiteral("3"));
    else
        numberTag(p, c + (across * 40 - axisDir * 9) * s, QPointF(outer.left() - 14 * s, outer.bottom() + 10 * s),
                  QStringLiteral("3"));
}

} // namespace

void drawInstrumentPicture(QPainter& p, const QRect& area, RotorAxis rotorAxis)
{
    const QRectF left(area.left(), area.top(), area.width() * 0.48, area.height());
    const QRectF right(area.left() + area.width() * 0.5, area.top(), area.width() * 0.5, area.height());
    drawKinematics(p, left.adjusted(10, 10, -10, -10));
    p.setPen(QPen(QColor(210, 210, 210), 1));
    p.drawLine(QPointF(right.left() - 2, area.top() + 12), QPointF(right.left() - 2, area.bottom() - 12));
    drawGimbal(p, right.adjusted(8, 8, -8, -8), rotorAxis == RotorAxis::vertical);
}

} // namespace direction_gyro
