// The direction gyro's own fast motion and the frequencies driving it.
#pragma once

#include <vector>

#include "common/kernel/oscillations.h"
#include "direction_gyro/core/parameters.h"

namespace direction_gyro {

// Nutation at H/J (J the rotor's equatorial inertia: the fastest the frames can
// nod, an outer frame's inertia only slows it), the forcing moments' and the
// damping's variation frequencies.
std::vector<kernel::Oscillation> oscillations(const DirectionGyroParams& params);

// The slow precession an unbalance m·g·l drives: m·g·l / H, 1/s (0 without a spin).
double precessionRate(const DirectionGyroParams& params);

} // namespace direction_gyro
