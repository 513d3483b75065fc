// What the result views show for the direction-gyro programs.
#pragma once

#include "views_description.h"

namespace direction_gyro {
// The two programs differ only in their fixed bounds.
const views::ViewsDescription& orthodromeViews();
const views::ViewsDescription& pendulumViews();
}
