// Where the table-window programs' result views put things: window sizes, the
// plot's margins, the curves' colours, the phase portrait's dots.
#pragma once

#include "common/views/views_description.h"

namespace table_family {
extern const views::ViewsLayout viewsLayout;
}
