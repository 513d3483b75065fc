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

// A direction in the fixed axes: (ξ right, ζ up, η depth).
struct Vec3 {
    qreal xi, zeta, eta;
    Vec3 operator*(qreal k) const { return {xi * k, zeta * k, eta * k}; }
    Vec3 operator+(const Vec3& o) const { return {xi + o.xi, zeta + o.zeta, eta + o.eta}; }
    Vec3 operator-() const { return {-xi, -zeta, -eta}; }
};

QPointF at(QPointF origin, const Vec3& v)
{
    return oblique(origin, v.xi, v.zeta, v.eta);
}

// The spin axis after the outer frame turned it by alfa and the inner by beta: in
// the direction gyro it lies along ξ and alfa turns it about the vertical ζ; in the
// gyro-pendulum it stands along ζ and alfa turns it about η.
Vec3 spinDirection(bool spinVertical, qreal alfa, qreal beta)
{
    if (spinVertical)
        return {-std::sin(alfa) * std::cos(beta), std::cos(alfa) * std::cos(beta), std::sin(beta)};
    return {std::cos(beta) * std::cos(alfa), std::sin(beta), std::cos(beta) * std::sin(alfa)};
}

// The fixed axes ξ (right), η (depth) and ζ (up), the rotor's axis x turned from its
// rest direction by alfa (outer frame) and beta (inner frame), the momentum H along
// it, and the two angles.
void drawKinematics(QPainter& p, const QRectF& box, bool spinVertical)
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

    const qreal alfa = spinVertical ? 0.5 : 0.6, beta = spinVertical ? 0.55 : 0.45;
    auto direction = [&](qreal a, qreal b, qreal r) { return at(O, spinDirection(spinVertical, a, b) * r); };
    const QPointF x = direction(alfa, beta, L * 0.95);
    // H's drop onto the plane in which alfa turns it.
    const QPointF foot = direction(alfa, 0, L * 0.95 * std::cos(beta));
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(O, foot);
    p.drawLine(foot, x);
    picture::arrow(p, O, x, kMomentum, 2.2);
    p.setPen(kMomentum);
    picture::label(p, x + (spinVertical ? QPointF(-16, -2) : QPointF(4, -14)), QStringLiteral("H"), 15);
    p.setPen(kAxis);
    picture::label(p, x + (spinVertical ? QPointF(-4, -16) : QPointF(24, 0)), QStringLiteral("x"), 13);
    // The rotor's other axes, short and thin.
    const QPointF z = direction(alfa, beta + std::numbers::pi / 2, L * 0.45);
    const QPointF y = direction(alfa + std::numbers::pi / 2, 0, L * 0.45);
    picture::arrow(p, O, z, kAxis, 1);
    picture::arrow(p, O, y, kAxis, 1);
    p.setPen(kAxis);
    picture::label(p, z + (spinVertical ? QPointF(10, 8) : QPointF(-12, -4)), QStringLiteral("z"));
    picture::label(p, y + (spinVertical ? QPointF(-4, 12) : QPointF(-12, 6)), QStringLiteral("y"));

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
    // The letters clear of the axes the arcs cross.
    picture::label(p, spinVertical ? direction(alfa / 2, 0, L * 0.4) : direction(alfa, 0, L * 0.55) + QPointF(-4, 14),
                   QStringLiteral("α"), 15);
    picture::label(p, spinVertical ? direction(alfa, beta + 0.35, L * 0.7) : x + QPointF(15, 12), QStringLiteral("β"), 15);
}

const QColor& kSpinAxis = kSpinAxisColour;
const QColor& kInnerAxis = kInnerAxisColour;
const QColor& kOuterAxis = kOuterAxisColour;

// A rectangular frame of bars in the plane of u and v, centred on c.
void drawFrame(QPainter& p, QPointF c, const Vec3& u, const Vec3& v, qreal bar)
{
    QPainterPath outline;
    outline.moveTo(at(c, u + v));
    outline.lineTo(at(c, u + -v));
    outline.lineTo(at(c, -u + -v));
    outline.lineTo(at(c, -u + v));
    outline.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(bar);
    stroker.setJoinStyle(Qt::MiterJoin);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kFrame);
    p.drawPath(stroker.createStroke(outline).simplified());
}

// An axis as a dash-dot line in its colour across the centre, and the angle turned
// about it written at its end.
void drawAxis(QPainter& p, QPointF c, const Vec3& half, const QColor& colour, const QString& name, QPointF nameShift)
{
    p.setPen(QPen(colour, 1.6, Qt::DashDotLine));
    p.drawLine(at(c, -half), at(c, half));
    p.setPen(colour);
    picture::label(p, at(c, half) + nameShift, name, 14);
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

// The gimbal as the scene builds it, in the same oblique view as the kinematics:
// the outer frame (2) turns by alfa about its axis on the stand, the inner frame (1)
// by beta about its axis on the outer frame, the rotor (3) spins about its shaft on
// the inner frame; the three axes at right angles, each in its own colour. The
// unbalance lies at l along the spin axis, gravity g acts down.
void drawGimbal(QPainter& p, const QRectF& box, bool spinVertical)
{
    const qreal s = std::min(box.width() / 300.0, box.height() / 310.0);
    const QPointF c = box.center() + QPointF(10, -4) * s;
    const Vec3 xi{1, 0, 0}, zeta{0, 1, 0}, eta{0, 0, 1};
    // Direction gyro: spin along ξ, inner axis η, outer axis ζ (vertical).
    // Gyro-pendulum: spin along ζ, inner axis ξ, outer axis η.
    const Vec3 spin = spinVertical ? zeta : xi;
    const Vec3 inner = spinVertical ? xi : eta;
    const Vec3 outer = spinVertical ? eta : zeta;

    // The stand holds the outer axis' ends.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 200));
    const QPointF foot = c + QPointF(0, 128) * s;
    p.drawRect(QRectF(foot + QPointF(-70, 0) * s, QSizeF(140 * s, 10 * s)));
    const QPointF outerEnds[2] = {at(c, outer * (112 * s)), at(c, -outer * (112 * s))};
    for (const QPointF end : outerEnds)
        if (end.y() < foot.y())
            p.drawRect(QRectF(QPointF(end.x() - 3 * s, end.y()), QPointF(end.x() + 3 * s, foot.y())));

    // Frames: the outer in the plane of its own and the inner axis, the inner in the
    // plane of its axis and the spin axis. Half sizes along each axis, room left
    // around the shaft for the unbalance's marks.
    const qreal innerAlongSpin = (spinVertical ? 90 : 74) * s, innerAlongInner = (spinVertical ? 62 : 90) * s;
    const qreal outerAlongInner = (spinVertical ? 92 : 112) * s, outerAlongOuter = 100 * s;
    drawFrame(p, c, inner * outerAlongInner, outer * outerAlongOuter, 8 * s);
    drawFrame(p, c, spin * innerAlongSpin, inner * innerAlongInner, 7 * s);

    // The rotor: a disc across the spin axis, and its shaft.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kRotor);
    const Vec3 a = spinVertical ? xi : zeta, b = eta;
    for (const qreal side : {-8.0, 8.0}) {
        QPolygonF disc;
        for (int i = 0; i < 48; ++i) {
            const qreal phi = 2 * std::numbers::pi * i / 48;
            disc << at(c, spin * (side * s) + a * (44 * s * std::cos(phi)) + b * (44 * s * std::sin(phi)));
        }
        p.drawPolygon(disc);
    }
    p.setPen(QPen(QColor(110, 110, 110), 4 * s));
    p.drawLine(at(c, -spin * innerAlongSpin), at(c, spin * innerAlongSpin));

    // The axes over the parts, with the angle each carries.
    drawAxis(p, c, outer * ((spinVertical ? 200 : 138) * s), kOuterAxis, QStringLiteral("α"),
             spinVertical ? QPointF(-8, 8) : QPointF(12, 4));
    drawAxis(p, c, inner * ((spinVertical ? 118 : 140) * s), kInnerAxis, QStringLiteral("β"),
             spinVertical ? QPointF(12, -8) : QPointF(-12, 6));
    drawAxis(p, c, spin * ((spinVertical ? 118 : 108) * s), kSpinAxis, QStringLiteral("x"),
             spinVertical ? QPointF(12, 0) : QPointF(10, -10));

    // The centre of mass at l along the spin axis (below the support in the
    // gyro-pendulum), and gravity from it.
    const Vec3 lAxis = spinVertical ? -spin : spin;
    const QPointF m = at(c, lAxis * ((spinVertical ? 50 : 56) * s));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawEllipse(m, 4 * s, 4 * s);
    const QPointF g0 = m + (spinVertical ? QPointF(-12, 6) : QPointF(6, 10)) * s;
    picture::arrow(p, g0, g0 + QPointF(0, 30) * s, kMomentum, 1.6);
    p.setPen(kMomentum);
    picture::label(p, g0 + (spinVertical ? QPointF(-11, 6) : QPointF(12, 22)) * s, QStringLiteral("g"), 14);
    p.setPen(Qt::black);
    picture::label(p, m + (spinVertical ? QPointF(12, 4) : QPointF(10, -14)) * s, QStringLiteral("l"), 13);

    // Numbers outside the frames, their leaders ending on the part.
    auto tag = [&](const Vec3& onPart, QPointF away, const char* number) {
        const QPointF from = at(c, onPart);
        numberTag(p, from, from + away * s, QString::fromLatin1(number));
    };
    if (spinVertical) {
        tag(inner * (-62 * s) + spin * (60 * s), QPointF(-28, -18), "1");
        tag(inner * -outerAlongInner + outer * outerAlongOuter, QPointF(-10, 24), "2");
        tag(spin * (8 * s) + xi * (44 * s), QPointF(44, -34), "3");
    } else {
        tag(-spin * innerAlongSpin + inner * -innerAlongInner, QPointF(-30, -30), "1");
        tag(inner * outerAlongInner + outer * (-60 * s), QPointF(-26, 0), "2");
        tag(spin * (8 * s) + zeta * (-44 * s), QPointF(56, 36), "3");
    }
}

} // namespace

void drawInstrumentPicture(QPainter& p, const QRect& area, RotorAxis rotorAxis)
{
    const QRectF left(area.left(), area.top(), area.width() * 0.48, area.height());
    const QRectF right(area.left() + area.width() * 0.5, area.top(), area.width() * 0.5, area.height());
    drawKinematics(p, left.adjusted(10, 10, -10, -10), rotorAxis == RotorAxis::vertical);
    p.setPen(QPen(QColor(210, 210, 210), 1));
    p.drawLine(QPointF(right.left() - 2, area.top() + 12), QPointF(right.left() - 2, area.bottom() - 12));
    drawGimbal(p, right.adjusted(8, 8, -8, -8), rotorAxis == RotorAxis::vertical);
}

} // namespace direction_gyro
