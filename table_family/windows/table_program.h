// A table-window program described once for its windows: the instrument (parameter
// rows, series, model) plus captions, sizes, picture, its visualization window and
// scene, and its result views.
#pragma once

#include <memory>

#include <QSize>

#include "common/kernel/program.h"
#include "common/shell/instrument_scene.h"
#include "common/shell/visualization_window.h"
#include "common/views/views_description.h"
#include "table_family/core/instrument.h"

class QPainter;
class QRect;

namespace table_family {

struct TableProgram {
    const table_family::InstrumentDescription& instrument;
    const kernel::ProgramDescription& core;   // name, title, files
    QSize clientSize;                     // main window client area
    bool buttonsStacked;                  // buttons one above the other at the left
    int parameterScrollHeight;            // virtual height of the parameter rows
    void (*drawPicture)(QPainter& painter, const QRect& area);   // the main window's picture
    shell::VisualizationDescription visualization;
    // The program's scene; null draws only the frame.
    std::unique_ptr<shell::InstrumentScene> (*createScene)();
    const views::ViewsDescription& views;
};

// The visualization window of a table program: what all of them share (a 473-pixel
// panel with a view 300 wide and deep, kept between showings, a timer interval of
// 50 - position ms, the time with four decimals but three after "С начала") with
// the program's start view and scale bars.
inline shell::VisualizationDescription tableVisualization(int viewAngleX, int viewAngleY,
                                                   std::span<const shell::ScaleTrackBar> scaleBars)
{
    return {.panelSize = 473,
            .viewHalfWidth = 150,
            .viewDepth = 150,
            .viewAngleX = viewAngleX,
            .viewAngleY = viewAngleY,
            .resetViewAtShowing = false,
            .viewAngleXAtShowing = 0,
            .viewAngleYAtShowing = 0,
            .scaleBars = scaleBars,
            .speed = {.maximumPosition = 40, .intervalBase = 50},
            .timeDecimals = {.onTick = 4, .onRestart = 3, .onShow = 4}};
}

} // namespace table_family
