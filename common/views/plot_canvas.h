// Where the graphs' plot draws, in its drawing units (x from −A to A, y from −105 up
// to 105): the panel's OpenGL context, or a QPainter on a page (a vector figure).
#pragma once

#include <span>

#include <QImage>
#include <QPainter>

#include "common/views/curve_strokes.h"

namespace views {

class PlotCanvas {
public:
    virtual ~PlotCanvas() = default;
    virtual void clear() = 0;
    virtual void colour(float red, float green, float blue) = 0;
    virtual void lineWidth(float devicePixels) = 0;
    // Separate lines, two points each.
    virtual void lines(std::span<const CurvePoint> ends) = 0;
    virtual void strip(std::span<const CurvePoint> points) = 0;
    // An image of device pixels, its top left at (x, yTop); `unitsPerRow` drawing
    // units per device pixel row.
    virtual void image(const QImage& image, double x, double yTop, double unitsPerRow) = 0;
};

// The current OpenGL context, whose projection the plot has set.
class GlCanvas : public PlotCanvas {
public:
    void clear() override;
    void colour(float red, float green, float blue) override;
    void lineWidth(float devicePixels) override;
    void lines(std::span<const CurvePoint> ends) override;
    void strip(std::span<const CurvePoint> points) override;
    void image(const QImage& image, double x, double yTop, double unitsPerRow) override;
};

// A QPainter over `target` (in its own coordinates), the drawing units mapped onto
// it for a plot of half-width A; `pixel` is the target's size of a device pixel.
class PainterCanvas : public PlotCanvas {
public:
    PainterCanvas(QPainter& painter, const QRectF& target, float A, double pixel);
    QPointF map(double x, double y) const;

    void clear() override;
    void colour(float red, float green, float blue) override;
    void lineWidth(float devicePixels) override;
    void lines(std::span<const CurvePoint> ends) override;
    void strip(std::span<const CurvePoint> points) override;
    void image(const QImage& image, double x, double yTop, double unitsPerRow) override;

private:
    QPainter& painter_;
    QRectF target_;
    float A_;
    double pixel_;
    QPen pen_;
};

} // namespace views
