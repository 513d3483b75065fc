// The program as its windows see it: sizes, picture, run, scene layout and views.
#include "pendulum_sim/program.h"

#include "direction_gyro/windows/picture.h"
#include "direction_gyro/windows/startup.h"
#include "pendulum_sim/description.h"
#include "pendulum_sim/model.h"
#include "pendulum_sim/scene_layout.h"
#include "pendulum_sim/views.h"

using namespace shell;
using namespace views;

namespace pendulum {

namespace {

// The rotor axis stands upright, the centre of mass below the support.
void drawPicture(QPainter& painter, const QRect& area)
{
    direction_gyro::drawInstrumentPicture(painter, area, direction_gyro::RotorAxis::vertical);
}

} // namespace

const direction_gyro::WindowsProgram& windowsDescription()
{
    static const direction_gyro::WindowsProgram windows{
        .core = program(),
        .clientSize = QSize(633, 422),
        .pictureHeight = 281,
        .drawPicture = &drawPicture,
        .run = run,
        .sceneLayout = sceneLayout(),
        .views = viewsDescription(),
        .description = &description(),
    };
    return windows;
}

} // namespace pendulum
