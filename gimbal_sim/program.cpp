// The program as its windows see it: captions, sizes, picture, view and scale bars.
#include "gimbal_sim/program.h"

#include <QPainter>

#include "common/shell/picture_kit.h"
#include "gimbal_sim/description.h"
#include "gimbal_sim/model.h"
#include "gimbal_sim/scene.h"
#include "gimbal_sim/views.h"
#include "table_family/windows/startup.h"

using namespace shell;
using namespace views;

namespace gimbal {

namespace {

// The plate (1) inside the frame (2) on the base: the frame's torsion axis X with
// alfa, the plate's axis Y with beta, the base rate about Z and the base
// accelerations along X and Z.
void drawPicture(QPainter& p, const QRect& area)
{
    const QPointF c = area.center() + QPointF(0, 10);
    const qreal s = std::min(area.width(), area.height()) / 250.0;
    p.setPen(QPen(Qt::black, 1.2));
    // Base.
    p.setBrush(QColor(220, 220, 220));
    const QPointF base[4] = {c + QPointF(-110, 40) * s, c + QPointF(70, 40) * s, c + QPointF(110, 10) * s,
                             c + QPointF(-70, 10) * s};
    p.drawPolygon(base, 4);
    // Frame (2) and plate (1) in perspective.
    auto quad = [&](qreal w, qreal h, const QColor& fill) {
        const QPointF q[4] = {c + QPointF(-w, -h) * s + QPointF(0, -20 * s), c + QPointF(w * 0.6, -h) * s + QPointF(0, -20 * s),
                              c + QPointF(w, h * 0.4) * s + QPointF(0, -20 * s), c + QPointF(-w * 0.6, h * 0.4) * s + QPointF(0, -20 * s)};
        p.setBrush(fill);
        p.drawPolygon(q, 4);
    };
    quad(80, 55, QColor(120, 170, 220));
    quad(45, 30, QColor(230, 204, 77));
    picture::label(p, c + QPointF(-62, -60) * s, QStringLiteral("2"), 13, false);
    picture::label(p, c + QPointF(12, -38) * s, QStringLiteral("1"), 13, false);
    // Axes X (torsion of the frame) and Y (plate).
    picture::arrow(p, c + QPointF(-100, -20) * s, c + QPointF(115, -20) * s, QColor(0, 0, 200));
    picture::label(p, c + QPointF(126, -32) * s, QStringLiteral("X"));
    picture::arrow(p, c + QPointF(30, 40) * s, c + QPointF(-40, -100) * s, QColor(0, 0, 200));
    picture::label(p, c + QPointF(-56, -100) * s, QStringLiteral("Y"));
    picture::rotationArrow(p, c + QPointF(95, -20) * s, 8 * s, 16 * s, 120, 420, QColor(0, 120, 0));
    picture::label(p, c + QPointF(110, -4) * s, QStringLiteral("α"));
    picture::rotationArrow(p, c + QPointF(-28, -70) * s, 14 * s, 7 * s, 120, 420, QColor(0, 120, 0));
    picture::label(p, c + QPointF(0, -88) * s, QStringLiteral("β"));
    // Base rate about Z and base accelerations.
    picture::arrow(p, c + QPointF(-90, 60) * s, c + QPointF(-90, -90) * s, Qt::black);
    picture::label(p, c + QPointF(-105, -92) * s, QStringLiteral("Z"));
    picture::rotationArrow(p, c + QPointF(-90, -60) * s, 12 * s, 5 * s, 200, 500, Qt::red);
    picture::label(p, c + QPointF(-116, -60) * s, QStringLiteral("Ω"));
    picture::arrow(p, c + QPointF(20, 75) * s, c + QPointF(80, 75) * s, QColor(150, 0, 150));
    picture::label(p, c + QPointF(95, 75) * s, QStringLiteral("ax"));
    picture::arrow(p, c + QPointF(-40, 95) * s, c + QPointF(-40, 55) * s, QColor(150, 0, 150));
    picture::label(p, c + QPointF(-25, 95) * s, QStringLiteral("az"));
}

// The scale track bars beside the panel.
const ScaleTrackBar scaleBars[] = {
    {.name = "scaleBeta", .caption = "Коэф. умножения  по BETA",
     .minimum = 1, .maximum = 10000, .start = 1, .tickSpacing = 1000,
     .tickLabels = {"1", "5000", "10000"}, .hintInTenths = false},
    {.name = "scaleAlfa", .caption = "Коэф. умножения  по ALFA",
     .minimum = 1, .maximum = 100, .start = 1, .tickSpacing = 10,
     .tickLabels = {"1", "50", "100"}, .hintInTenths = false},
};

} // namespace

const table_family::TableProgram& windowsDescription()
{
    static const table_family::TableProgram windows{
        .instrument = instrument(),
        .core = description(),
        .clientSize = QSize(329, 291),
        .buttonsStacked = false,
        .parameterScrollHeight = 910,
        .drawPicture = &drawPicture,
        .visualization = table_family::tableVisualization(40, 35, scaleBars),
        .createScene = &createScene,
        .views = viewsDescription(),
    };
    return windows;
}

} // namespace gimbal
