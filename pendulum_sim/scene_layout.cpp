#include "pendulum_sim/scene_layout.h"

#include <cmath>

namespace pendulum {

using namespace direction_gyro;

namespace {

// The rotor axis stands along y; its end over the samples, the third coordinate
// scaled by cos a as the instrument's own drawing has it.
std::array<float, 3> axisEnd(double a, double b)
{
    return {static_cast<float>(-80 * std::sin(a) * std::cos(b)), static_cast<float>(80 * std::cos(a) * std::cos(b)),
            static_cast<float>(80 * std::cos(a) * std::sin(b))};
}

} // namespace

const SceneLayout& sceneLayout()
{
    static const SceneLayout layout{
        .outerFrameAxis = {0, 0, 1},
        .innerFrameAxis = {1, 0, 0},
        .stand = false,
        .outerRing = {rotateBy(90, 0, 1, 0), rotateBy(90, 1, 0, 0)},
        .innerRing = {},
        .innerRingHalfSizes = {25, 25},
        .firstStub = {translateBy(25, 0, 0), rotateBy(90, 0, 1, 0)},
        .secondStub = {translateBy(0, 0, -55)},
        .alfaArrow = {{translateBy(20, 15, 34), rotateBy(90, 1, 0, 0), rotateBy(180, 0, 0, 1)},
                      {translateBy(20, -15, 34), rotateBy(90, -1, 0, 0)}},
        .betaArrow = {{translateBy(25, 20, 15), rotateBy(180, 1, 0, 0)}, {translateBy(25, 20, -15)}},
        .rotorAxis = {rotateBy(90, -1, 0, 0)},
        .hodographFrame = {},
        .hodographPoint = &axisEnd,
    };
    return layout;
}

} // namespace pendulum
