// orthodrome_sim as its windows see it: sizes, picture, run, scene layout and views.
#include "program.h"

#include "direction_gyro/picture.h"
#include "direction_gyro/views.h"
#include "model.h"
#include "scene_layout.h"

namespace orthodrome {

namespace {

// The rotor axis lies horizontal.
void drawPicture(QPainter& painter, const QRect& area)
{
    direction_gyro::drawInstrumentPicture(painter, area, false);
}

} // namespace

const direction_gyro::WindowsProgram& windowsProgram()
{
    static const direction_gyro::WindowsProgram description{
        .core = program(),
        .clientSize = QSize(633, 445),
        .pictureHeight = 313,
        .drawPicture = &drawPicture,
        .run = &run,
        .sceneLayout = sceneLayout(),
        .views = direction_gyro::orthodromeViews(),
    };
    return description;
}

} // namespace orthodrome
