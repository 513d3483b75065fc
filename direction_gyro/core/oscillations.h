// The direction gyro's own fast motion by its hand formulas, the frequencies
// driving it, and the slow precession an unbalance drives.
#pragma once

#include <vector>

#include "common/kernel/oscillations.h"
#include "direction_gyro/core/parameters.h"

namespace direction_gyro {

// The hand formulas of the direction gyro's own motion and the frequencies driving
// it. Nutation at H/J without a gimbal, H/√(Jα·Jβ) with one (the frames' inertias
// at the start). A pendulous rotor (its unbalance restoring it about both axes with
// the moment k = m·g·|l|) has two motions instead, the roots of
// Jα·Jβ·ω⁴ − (H² + (Jα + Jβ)·k)·ω² + k² = 0: the nutation and the pendulum's slow
// swing. Then the forcing moments' and the damping's variation frequencies.
std::vector<kernel::Oscillation> handFormulas(const DirectionGyroParams& params, float outerInertia,
                                              float innerInertia, bool pendulous);

// The slow precession an unbalance m·g·l drives: m·g·l / H, 1/s (0 without a spin).
double precessionRate(const DirectionGyroParams& params);

} // namespace direction_gyro
