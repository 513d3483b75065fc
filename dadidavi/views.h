// What the result views show for this program.
#pragma once

#include "common/views/views_description.h"

namespace dadidavi {
const views::ViewsDescription& viewsDescription();
}
