// The suite's program icons: each program's picture, drawn on a 256-unit square,
// on a rounded square of the program's own colour, for the window frames and the
// desktop menu. The pictures are the programs' own (their icon.cpp); the helpers
// they draw with are here.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPointF>

namespace shell {

struct IconLook {
    QColor top, bottom;             // the square's gradient
    void (*draw)(QPainter& p);      // the picture, in 256 units
};

// The icon at size × size pixels.
QImage drawProgramIcon(const IconLook& look, int size);

// The same for the window frames and the task bar, 16 to 64 pixels (the larger
// sizes, for the menu, are installed as files; drawing them at every start would
// cost more than the rest of the first window).
QIcon programIcon(const IconLook& look);

// The sizes installed for the desktop menu.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

namespace icon_kit {
extern const QColor kLine;     // the pictures' light lines
extern const QColor kAccent;   // their one accent

QPen line(double width, const QColor& colour = kLine);
// An arc of a circle about `centre` from `from` degrees through `sweep`, ending in
// an arrow head.
void arrowArc(QPainter& p, QPointF centre, double radius, double from, double sweep, const QColor& colour);
// A spring between two points: a zigzag of `turns` teeth.
void spring(QPainter& p, QPointF a, QPointF b, int turns);
} // namespace icon_kit

} // namespace shell
