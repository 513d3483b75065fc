// What the result views show for this program.
#pragma once

#include "common/views/views_description.h"

namespace gyroaccel {
const views::ViewsDescription& viewsDescription();
}
