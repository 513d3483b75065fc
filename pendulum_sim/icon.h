// The program's icon: its picture on its colour.
#pragma once

#include "common/shell/program_icon.h"

namespace pendulum {
extern const shell::IconLook iconLook;
}
