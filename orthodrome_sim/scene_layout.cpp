#include "orthodrome_sim/scene_layout.h"

#include <cmath>

namespace orthodrome {

using namespace direction_gyro;

namespace {

// The rotor axis lies along x before the frames turn; in the hodograph's frame
// (turned 90 degrees about y) its end is where the grey axis line ends.
std::array<float, 3> axisEnd(double a, double b)
{
    return {static_cast<float>(80 * std::cos(b) * std::sin(a)), static_cast<float>(80 * std::sin(b)),
            static_cast<float>(80 * std::cos(b) * std::cos(a))};
}

} // namespace

const SceneLayout& sceneLayout()
{
    static const SceneLayout layout{
        .outerFrameAxis = {0, 1, 0},
        .innerFrameAxis = {0, 0, 1},
        .stand = true,
        .outerRing = {rotateBy(90, 0, 1, 0)},
        .innerRing = {rotateBy(90, 1, 0, 0)},
        .innerRingHalfSizes = {25, 30},
        .firstStub = {translateBy(0, 30, 0), rotateBy(90, -1, 0, 0)},
        .secondStub = {translateBy(0, 0, -65)},
        .alfaArrow = {{translateBy(-15, 30, 30), rotateBy(90, 0, -1, 0), rotateBy(180, 1, 0, 0)},
                      {translateBy(15, 30, 30), rotateBy(90, 0, -1, 0)}},
        .betaArrow = {{rotateBy(90, 1, 0, 0), translateBy(25, 20, 15), rotateBy(180, 1, 0, 0)},
                      {rotateBy(90, 1, 0, 0), translateBy(25, 20, -15)}},
        .rotorAxis = {rotateBy(90, 0, 1, 0)},
        .hodographFrame = {rotateBy(90, 0, 1, 0)},
        .hodographPoint = &axisEnd,
    };
    return layout;
}

} // namespace orthodrome
