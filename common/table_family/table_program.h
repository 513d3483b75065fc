// A table-window program described once for its windows: the instrument (parameter
// rows, series, model) plus captions, sizes, picture, its visualization window and
// scene, and its result views.
#pragma once

#include <memory>

#include <QSize>

#include "instrument.h"
#include "instrument_scene.h"
#include "views_description.h"
#include "visualization_window.h"

class QPainter;
class QRect;

struct TableProgram {
    const kernel::InstrumentDescription& instrument;
    const char* caption;                  // main window caption
    QSize clientSize;                     // main window client area
    bool buttonsStacked;                  // buttons one above the other at the left
    int parameterScrollHeight;            // virtual height of the parameter rows
    void (*drawPicture)(QPainter& painter, const QRect& area);   // Image1
    VisualizationDescription visualization;
    // The program's scene; null draws only the frame.
    std::unique_ptr<InstrumentScene> (*createScene)();
    const views::ViewsDescription& views;
};

// What every table program's visualization window shares: a 473-pixel panel with a
// view 300 wide and deep, a timer interval of 50 - position ms (10 to 50), the time
// with four decimals but three after "С начала".
inline constexpr int kTablePanelSize = 473;
inline constexpr float kTableViewHalfWidth = 150;
inline constexpr PlaybackSpeed kTablePlaybackSpeed{.maximumPosition = 40, .intervalBase = 50};
inline constexpr TimeDecimals kTableTimeDecimals{.onTick = 4, .onRestart = 3, .onShow = 4};
