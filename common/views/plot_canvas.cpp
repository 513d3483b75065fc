/*
 * Carries out the same drawing calls in two ways: as immediate-mode OpenGL commands with the
 * coordinates passed straight through, or through a QPainter after mapping them onto a rectangle.
 * Colour and line width are state that applies to later strokes, so they are set before lines or
 * strip. One canvas leaves that state in the current OpenGL context, the other in its own pen.
 */
#include "common/views/plot_canvas.h"

#include <GL/gl.h>

namespace views {

void GlCanvas::clear()
{
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With lighting on, OpenGL would not use the plain glColor colours, and a depth test could
    // hide later strokes behind earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

void GlCanvas::colour(float red, float green, float blue)
{
    glColor3f(red, green, blue);
}

void GlCanvas::lineWidth(float devicePixels)
{
    glLineWidth(devicePixels);
}

void GlCanvas::lines(std::span<const CurvePoint> ends)
{
    glBegin(GL_LINES);
    for (const CurvePoint& p : ends)
        glVertex2f(p.first, p.second);
    glEnd();
}

void GlCanvas::strip(std::span<const CurvePoint> points)
{
    glBegin(GL_LINE_STRIP);
    for (const CurvePoint& p : points)
        glVertex2f(p.first, p.second);
    glEnd();
}

void GlCanvas::image(const QImage& image, double x, double yTop, double unitsPerRow)
{
    // OpenGL's rows go upwards, from the raster position at the image's bottom left.
    const QImage rows = image.convertToFormat(QImage::Format_RGBA8888).mirrored();
    // With yTop = 100, 20 rows and 0.5 units per row, the raster position is at y = 90.
    glRasterPos2d(x, yTop - rows.height() * unitsPerRow);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDrawPixels(rows.width(), rows.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.constBits());
    glDisable(GL_BLEND);
}

PainterCanvas::PainterCanvas(QPainter& painter, const QRectF& target, float A, double pixel)
    : painter_(painter), target_(target), A_(A), pixel_(pixel), pen_(Qt::black, pixel)
{
    pen_.setCapStyle(Qt::FlatCap);
    pen_.setJoinStyle(Qt::RoundJoin);
}

// y is flipped, as the painter's y grows downwards: 105 lands on the target's top and −105 on its
// bottom. With A = 10 and a target 400 wide, x = 0 lands 200 from the left.
QPointF PainterCanvas::map(double x, double y) const
{
    return {target_.left() + (x + A_) / (2 * A_) * target_.width(), target_.top() + (105 - y) / 210 * target_.height()};
}

void PainterCanvas::clear()
{
    painter_.fillRect(target_, Qt::white);
}

void PainterCanvas::colour(float red, float green, float blue)
{
    pen_.setColor(QColor::fromRgbF(red, green, blue));
}

void PainterCanvas::lineWidth(float devicePixels)
{
    pen_.setWidthF(devicePixels * pixel_);
}

void PainterCanvas::lines(std::span<const CurvePoint> ends)
{
    painter_.setPen(pen_);
    // Takes the points in pairs; an unpaired last point is skipped, as GL_LINES does.
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
        painter_.drawLine(map(ends[i].first, ends[i].second), map(ends[i + 1].first, ends[i + 1].second));
}

void PainterCanvas::strip(std::span<const CurvePoint> points)
{
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const CurvePoint& p : points)
        line << map(p.first, p.second);
    painter_.setPen(pen_);
    painter_.drawPolyline(line);
}

// The units per row are not needed here: pixel_ already gives the size of an image pixel on the
// target.
void PainterCanvas::image(const QImage& image, double x, double yTop, double)
{
    const QPointF topLeft = map(x, yTop);
    painter_.drawImage(QRectF(topLeft, QSizeF(image.width() * pixel_, image.height() * pixel_)), image);
}

} // namespace views
