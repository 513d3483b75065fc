// The program as its windows see it: captions, sizes, picture, view and scale bars.
#include "gyroaccel_sim/program.h"

#include <QPainter>

#include "common/shell/picture_kit.h"
#include "gyroaccel_sim/description.h"
#include "gyroaccel_sim/model.h"
#include "gyroaccel_sim/scene.h"
#include "gyroaccel_sim/views.h"
#include "table_family/windows/startup.h"

using namespace shell;
using namespace views;

namespace gyroaccel {

namespace {

// The element as a cube on four springs: X the primary (driven) oscillation, Y the
// secondary (sensed) one, the base turning about Z.
void drawPicture(QPainter& p, const QRect& area)
{
    const QPointF c = area.center();
    const qreal s = std::min(area.width(), area.height()) / 240.0;
    p.setPen(QPen(Qt::black, 1.2));
    // Base frame.
    p.drawRect(QRectF(c.x() - 100 * s, c.y() - 95 * s, 200 * s, 190 * s));
    // Springs to the four sides.
    picture::spring(p, {c.x() - 100 * s, c.y()}, {c.x() - 28 * s, c.y()}, 6, 5 * s);
    picture::spring(p, {c.x() + 28 * s, c.y()}, {c.x() + 100 * s, c.y()}, 6, 5 * s);
    picture::spring(p, {c.x(), c.y() - 95 * s}, {c.x(), c.y() - 28 * s}, 6, 5 * s);
    picture::spring(p, {c.x(), c.y() + 28 * s}, {c.x(), c.y() + 95 * s}, 6, 5 * s);
    // The cube in a simple oblique view.
    const QRectF front(c.x() - 28 * s, c.y() - 20 * s, 48 * s, 48 * s);
    const QPointF depth(10 * s, -10 * s);
    p.setBrush(QColor(230, 204, 77));
    const QPointF top[4] = {front.topLeft(), front.topLeft() + depth, front.topRight() + depth, front.topRight()};
    const QPointF side[4] = {front.topRight(), front.topRight() + depth, front.bottomRight() + depth, front.bottomRight()};
    p.drawPolygon(top, 4);
    p.drawPolygon(side, 4);
    p.drawRect(front);
    // Axes and the oscillations.
    picture::arrow(p, {c.x() + 40 * s, c.y() + 40 * s}, {c.x() + 85 * s, c.y() + 40 * s}, QColor(0, 0, 200));
    picture::label(p, {c.x() + 78 * s, c.y() + 55 * s}, QStringLiteral("X"));
    picture::arrow(p, {c.x() - 45 * s, c.y() - 35 * s}, {c.x() - 45 * s, c.y() - 80 * s}, QColor(0, 0, 200));
    picture::label(p, {c.x() - 58 * s, c.y() - 75 * s}, QStringLiteral("Y"));
    // The legend in the free lower-left quarter, clear of the springs.
    picture::label(p, {c.x() - 52 * s, c.y() + 62 * s}, QStringLiteral("X — первичные"), 10, false);
    picture::label(p, {c.x() - 52 * s, c.y() + 77 * s}, QStringLiteral("Y — вторичные"), 10, false);
    // Base rate about Z (towards the viewer).
    p.setPen(QPen(Qt::red, 1.5));
    picture::rotationArrow(p, {c.x() + 66 * s, c.y() - 60 * s}, 15 * s, 8 * s, 200, 500, Qt::red);
    picture::label(p, {c.x() + 38 * s, c.y() - 60 * s}, QStringLiteral("Ω"));
    picture::label(p, {c.x() + 86 * s, c.y() - 76 * s}, QStringLiteral("Z"));
}

// The scale track bars beside the panel.
const ScaleTrackBar scaleBars[] = {
    {.name = "scaleY", .caption = "Коэф. умножения  по Y",
     .minimum = 1, .maximum = 300, .start = 1, .tickSpacing = 30,
     .tickLabels = {"1", "150", "300"}, .hintInTenths = false},
    {.name = "scaleX", .caption = "Коэф. умножения  по X",
     .minimum = 0, .maximum = 10, .start = 10, .tickSpacing = 1,
     .tickLabels = {"0", "0.5", "1"}, .hintInTenths = true},
};

} // namespace

const table_family::TableProgram& windowsDescription()
{
    static const table_family::TableProgram windows{
        .instrument = instrument(),
        .core = description(),
        .clientSize = QSize(305, 285),
        .buttonsStacked = false,
        .parameterScrollHeight = 1050,
        .drawPicture = &drawPicture,
        .visualization = table_family::tableVisualization(15, 15, scaleBars),
        .createScene = &createScene,
        .views = viewsDescription(),
    };
    return windows;
}

} // namespace gyroaccel
