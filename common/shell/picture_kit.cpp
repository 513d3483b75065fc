/*
 * Draws the parts of technical pictures: arrows, springs, captions and rotation arcs, plus a
 * framed white widget that hands its painter to a drawing function. The helpers save and restore
 * the painter, so a caller's pen, brush and font survive them. A counter shared by the whole
 * program suppresses captions while it is above zero.
 */
#include "common/shell/picture_kit.h"

#include <cmath>
#include <numbers>

#include <QPainterPath>

namespace shell {

namespace picture {

namespace {
// A count rather than a flag, so nested TextsHidden objects work: captions return when the last
// one is destroyed.
int textsHidden = 0;
}

TextsHidden::TextsHidden() { ++textsHidden; }
TextsHidden::~TextsHidden() { --textsHidden; }

PictureFrame::PictureFrame(Draw draw, QWidget* parent) : QFrame(parent), draw_(draw)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void PictureFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(contentsRect(), Qt::white);
    // The function gets the area inside the frame less a margin of 4; without a function the panel
    // stays white.
    if (draw_)
        draw_(painter, contentsRect().adjusted(4, 4, -4, -4));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width)
{
    p.save();
    p.setPen(QPen(colour, width));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    if (length > 0) {
        // u points along the arrow and n across it. From (0,0) to (20,0) the head's corners are
        // (20,0), (11,4) and (11,-4). Zero length has no direction and gets no head.
        const QPointF u = d / length, n(-u.y(), u.x());
        const QPointF head[3] = {to, to - 9 * u + 4 * n, to - 9 * u - 4 * n};
        p.setBrush(colour);
        p.drawPolygon(head, 3);
    }
    p.restore();
}

void spring(QPainter& p, QPointF from, QPointF to, int turns, qreal amplitude)
{
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    if (length <= 0)
        return;
    const QPointF u = d / length, n(-u.y(), u.x());
    QPainterPath path(from);
    const int points = 2 * turns;
    // Corners alternate sides at equal steps: 2 turns give 4 steps, with corners at 1/4, 2/4 and
    // 3/4 of the length. The ends stay on the axis.
    for (int i = 1; i < points; ++i)
        path.lineTo(from + d * (static_cast<qreal>(i) / points) + n * ((i % 2) ? amplitude : -amplitude));
    path.lineTo(to);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void label(QPainter& p, QPointF at, const QString& text, int pixelSize, bool italic)
{
    if (textsHidden > 0)
        return;
    p.save();
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    p.setFont(font);
    // The box is centred on the given point; text wider than 120 is clipped.
    const QRectF box(at.x() - 60, at.y() - pixelSize, 120, 2 * pixelSize);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

void rotationArrow(QPainter& p, QPointF centre, qreal rx, qreal ry, qreal a0, qreal a1, const QColor& colour)
{
    p.save();
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::NoBrush);
    const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    // Qt takes sixteenths of a degree, counterclockwise from three o'clock: 0 to 90 becomes a span
    // of 1440.
    p.drawArc(box, static_cast<int>(a0 * 16), static_cast<int>((a1 - a0) * 16));
    const qreal a = a1 * std::numbers::pi / 180;
    const QPointF tip(centre.x() + rx * std::cos(a), centre.y() - ry * std::sin(a));
    // The derivative of the tip's position by angle, with y growing downwards; at 90 degrees it
    // points left.
    const QPointF tangent(-rx * std::sin(a), -ry * std::cos(a));
    const qreal len = std::hypot(tangent.x(), tangent.y());
    arrow(p, tip - tangent / len * 6, tip, colour);
    p.restore();
}

} // namespace picture

} // namespace shell
