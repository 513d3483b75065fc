// The program as its windows see it: captions, sizes, picture, view and scale bars.
#include "dadidavi/program.h"

#include <QPainter>

#include "common/shell/picture_kit.h"
#include "dadidavi/description.h"
#include "dadidavi/model.h"
#include "dadidavi/scene.h"
#include "dadidavi/views.h"
#include "table_family/windows/startup.h"

using namespace shell;
using namespace views;

namespace dadidavi {

namespace {

// The frame turning through phi about Z with the two elements at the distance b
// from the axis (half-width a), their displacements x1, x2, y1, y2 and driving
// forces F, on a base that turns at the rate Omega.
void drawPicture(QPainter& p, const QRect& area)
{
    const QPointF c = area.center();
    const qreal s = std::min(area.width() / 300.0, area.height() / 170.0);
    p.setPen(QPen(Qt::black, 1.2));
    // Frame and the output axis.
    p.setBrush(QColor(200, 220, 240));
    p.drawRect(QRectF(c.x() - 120 * s, c.y() - 12 * s, 240 * s, 24 * s));
    p.setBrush(Qt::white);
    p.drawEllipse(c, 5 * s, 5 * s);
    picture::rotationArrow(p, c, 24 * s, 24 * s, 30, 150, Qt::red);
    picture::label(p, c + QPointF(0, -40) * s, QStringLiteral("φ"));
    // The two elements.
    for (int side : {-1, 1}) {
        const QPointF e = c + QPointF(side * 80 * s, 0);
        p.setBrush(QColor(230, 204, 77));
        p.drawRect(QRectF(e.x() - 20 * s, e.y() - 30 * s, 40 * s, 60 * s));
        const QString n = side < 0 ? QStringLiteral("1") : QStringLiteral("2");
        picture::arrow(p, e + QPointF(side * 22, 40) * s, e + QPointF(side * 50, 40) * s, QColor(0, 0, 200));
        picture::label(p, e + QPointF(side * 44, 56) * s, QStringLiteral("x") + n, 12);
        picture::arrow(p, e + QPointF(side * 28, -10) * s, e + QPointF(side * 28, -45) * s, QColor(0, 0, 200));
        picture::label(p, e + QPointF(side * 46, -30) * s, QStringLiteral("y") + n, 12);
        picture::arrow(p, e + QPointF(-side * 45, -22) * s, e + QPointF(-side * 22, -22) * s, QColor(0, 140, 0));
        picture::label(p, e + QPointF(-side * 50, -34) * s, QStringLiteral("F"), 12);
    }
    // Distance b and half-width a.
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawLine(c + QPointF(0, 50) * s, c + QPointF(80, 50) * s);
    picture::label(p, c + QPointF(40, 62) * s, QStringLiteral("b"), 12);
    p.drawLine(c + QPointF(60, -38) * s, c + QPointF(80, -38) * s);
    picture::label(p, c + QPointF(70, -50) * s, QStringLiteral("a"), 12);
    // The base: the aircraft turning at the rate Omega.
    p.setPen(QPen(Qt::black, 1.2));
    picture::rotationArrow(p, c + QPointF(-125, -68) * s, 14 * s, 8 * s, 200, 500, Qt::red);
    picture::label(p, c + QPointF(-98, -68) * s, QStringLiteral("Ω"));
    picture::label(p, c + QPointF(120, -70) * s, QStringLiteral("✈"), 18, false);
}

// The scale track bars beside the panel.
const ScaleTrackBar scaleBars[] = {
    {.name = "scaleX", .caption = "Коэф. умножения  по X",
     .minimum = 1, .maximum = 10, .start = 1, .tickSpacing = 1,
     .tickLabels = {"1", "5", "10"}, .hintInTenths = false},
    {.name = "scaleY", .caption = "Коэф. умножения  по Y",
     .minimum = 1, .maximum = 1000, .start = 1, .tickSpacing = 100,
     .tickLabels = {"1", "500", "1000"}, .hintInTenths = false},
    {.name = "scaleFi", .caption = "Коэф. умножения  по Fi",
     .minimum = 1, .maximum = 10000, .start = 1, .tickSpacing = 1000,
     .tickLabels = {"1", "5000", "10000"}, .hintInTenths = false},
};

} // namespace

const table_family::TableProgram& windowsDescription()
{
    static const table_family::TableProgram windows{
        .instrument = instrument(),
        .core = description(),
        .clientSize = QSize(438, 189),
        .buttonsStacked = true,
        .parameterScrollHeight = 830,
        .drawPicture = &drawPicture,
        .visualization = table_family::tableVisualization(15, 45, scaleBars),
        .createScene = &createScene,
        .views = viewsDescription(),
    };
    return windows;
}

} // namespace dadidavi
