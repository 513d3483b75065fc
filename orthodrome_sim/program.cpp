// The program as its windows see it: sizes, picture, run, scene layout and views.
#include "orthodrome_sim/program.h"

#include "direction_gyro/windows/picture.h"
#include "direction_gyro/windows/startup.h"
#include "orthodrome_sim/description.h"
#include "orthodrome_sim/model.h"
#include "orthodrome_sim/scene_layout.h"
#include "orthodrome_sim/views.h"

using namespace shell;
using namespace views;

namespace orthodrome {

namespace {

// The rotor axis lies horizontal.
void drawPicture(QPainter& painter, const QRect& area)
{
    direction_gyro::drawInstrumentPicture(painter, area, direction_gyro::RotorAxis::horizontal);
}

} // namespace

const direction_gyro::WindowsProgram& windowsDescription()
{
    static const direction_gyro::WindowsProgram windows{
        .core = program(),
        .clientSize = QSize(633, 445),
        .pictureHeight = 313,
        .drawPicture = &drawPicture,
        .run = run,
        .sceneLayout = sceneLayout(),
        .views = viewsDescription(),
        .description = &description(),
    };
    return windows;
}

} // namespace orthodrome
