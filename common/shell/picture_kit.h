// Small drawing helpers for the instrument pictures of the main windows.
#pragma once

#include <QFrame>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace shell {

namespace picture {

// An arrow from `from` to `to` with a filled head.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width = 1.5);
// A zig-zag spring between two points.
void spring(QPainter& p, QPointF from, QPointF to, int turns = 6, qreal amplitude = 5);
// Text centred on a point.
void label(QPainter& p, QPointF at, const QString& text, int pixelSize = 13, bool italic = true);

// While one exists, label() draws nothing: the drawing alone, to see what its
// texts would touch.
class TextsHidden {
public:
    TextsHidden();
    ~TextsHidden();
    TextsHidden(const TextsHidden&) = delete;
    TextsHidden& operator=(const TextsHidden&) = delete;
};
// A curved arrow around a centre, from angle a0 to a1 (degrees, counter-clockwise).
void rotationArrow(QPainter& p, QPointF centre, qreal rx, qreal ry, qreal a0, qreal a1, const QColor& colour);

// The picture of a main window: the program's drawing of its instrument on white inside
// a sunken bevel.
class PictureFrame : public QFrame {
public:
    using Draw = void (*)(QPainter& painter, const QRect& area);
    PictureFrame(Draw draw, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Draw draw_;
};

} // namespace picture

} // namespace shell
