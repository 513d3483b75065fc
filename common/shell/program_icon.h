// The suite's program icons, drawn here: one picture per instrument on a rounded
// square of the program's own colour, for the window frames and the desktop menu.
#pragma once

#include <string_view>

#include <QIcon>
#include <QImage>

// The icon of `program` ("gyroaccel_sim", ...) at size × size pixels; a plain
// rounded square for a name it does not know.
QImage drawProgramIcon(std::string_view program, int size);

// The same for the window frames and the task bar, 16 to 64 pixels (the larger
// sizes, for the menu, are installed as files; drawing them at every start would
// cost more than the rest of the first window).
QIcon programIcon(std::string_view program);

// The sizes installed for the desktop menu.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
