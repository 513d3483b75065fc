// A direction-gyro program described once for its windows: its core description
// (captions, file suffixes, line roles), its run, the main window's sizes and
// picture, its scene layout and its result views.
#pragma once

#include <QSize>

#include "common/kernel/program.h"
#include "common/shell/visualization_window.h"
#include "common/views/views_description.h"
#include "direction_gyro/core/model_base.h"
#include "direction_gyro/core/scene_geometry.h"

class QPainter;
class QRect;

namespace direction_gyro {

struct WindowsProgram {
    const DirectionGyroProgram& core;
    QSize clientSize;        // main window client area
    int pictureHeight;       // the picture is 601 wide; the controls below follow it
    void (*drawPicture)(QPainter& painter, const QRect& area);
    DirectionGyroRun (*run)(const DirectionGyroParams& params, kernel::runge& rk, kernel::SeriesSet& out,
                            const ProgressCallback& progress);
    const SceneLayout& sceneLayout;
    const views::ViewsDescription& views;
    // Its runs from files as every tool sees them: what a study runs.
    const kernel::ProgramDescription* description = nullptr;
};

// The visualization window both programs share: a 621-pixel panel with a view 200
// wide and 300 deep, the view at 15/45 when made and 15/25 at every showing, no
// scale bars, a timer interval of 100 - position ms (10 to 100), times with three
// decimals.
extern const shell::VisualizationDescription visualizationDescription;

} // namespace direction_gyro
