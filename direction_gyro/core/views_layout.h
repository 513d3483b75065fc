// What the direction-gyro programs' result views show: both programs' curves,
// scale columns and phase pairs, with the fixed bounds each program gives.
#pragma once

#include "common/views/views_description.h"

namespace direction_gyro {
// The views with fixed bounds of +-rate for the frames' rates, +-angle for their
// angles and +-damping for the damping coefficient.
views::ViewsDescription describeViews(float rate, float angle, float damping);
}
