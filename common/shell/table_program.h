// A table-window program described once for its windows: the instrument (parameter
// rows, series, model) plus captions, sizes, picture, view and scale track bars,
// and the scene that draws it.
#pragma once

#include <memory>
#include <vector>

#include <QSize>

#include "instrument.h"
#include "views_description.h"

class QPainter;
class QRect;
class TableScene;

// A vertical scale track bar of the visualization window.
struct ScaleTrackBar {
    const char* name;          // "TrackBar1"
    const char* caption;       // "Коэф. умножения  по Y"
    int minimum, maximum, start, tickSpacing;
    const char* tickLabels[3]; // top, middle, bottom
    bool hintInTenths;         // hint shows position / 10 (gyroaccel_sim's X)
};

struct TableProgram {
    const kernel::InstrumentDescription& instrument;
    const char* caption;                  // main window caption
    QSize clientSize;                     // main window client area
    bool buttonsStacked;                  // buttons one above the other at the left
    int parameterScrollHeight;            // virtual height of the parameter rows
    void (*drawPicture)(QPainter& painter, const QRect& area);   // Image1
    int viewAngleX, viewAngleY;           // start view of the visualization
    std::vector<ScaleTrackBar> scaleBars;
    // The program's scene; null draws only the frame.
    std::unique_ptr<TableScene> (*createScene)();
    const views::ViewsDescription& views;
};
