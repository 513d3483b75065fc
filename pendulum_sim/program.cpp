// pendulum_sim as its windows see it: sizes, picture, run, scene layout and views.
#include "program.h"

#include "direction_gyro/picture.h"
#include "direction_gyro/views.h"
#include "model.h"
#include "scene_layout.h"

namespace pendulum {

namespace {

// The rotor axis stands upright, the centre of mass below the support.
void drawPicture(QPainter& painter, const QRect& area)
{
    direction_gyro::drawInstrumentPicture(painter, area, true);
}

} // namespace

const direction_gyro::WindowsProgram& windowsProgram()
{
    static const direction_gyro::WindowsProgram description{
        .core = program(),
        .clientSize = QSize(633, 422),
        .pictureHeight = 281,
        .drawPicture = &drawPicture,
        .run = &run,
        .sceneLayout = sceneLayout(),
        .views = direction_gyro::pendulumViews(),
    };
    return description;
}

} // namespace pendulum
