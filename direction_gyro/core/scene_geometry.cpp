/*
 * Computes the scene's numbers from samples and parameters. Apart from the arrow, which keeps its
 * last direction when the series has no negative values, results depend only on the arguments.
 */
#include "direction_gyro/core/scene_geometry.h"

#include <cmath>
#include <numbers>

namespace direction_gyro {

float sceneDegrees(double radians)
{
    return static_cast<float>(radians * 180 * (1 / std::numbers::pi));
}

void updateForceArrow(ForceArrow& arrow, double v, const kernel::SeriesStats& s)
{
    // With min -2 and max 4, v = 2 gives scale 0.5 positive and v = -1 gives 0.5 negative.
    if (s.min < 0) {
        arrow.positive = v > 0;
        arrow.scale = static_cast<float>(v > 0 ? v / s.max : std::fabs(v / s.min));
        return;
    }
    // With min 1 and max 5, v = 2 gives 0.25.
    arrow.scale = static_cast<float>(s.max != s.min ? (v - s.min) / (s.max - s.min) : v / s.max);
}

UnbalanceMass unbalanceMass(bool withGimbal, float unbalanceArm)
{
    if (withGimbal)
        return {unbalanceArm != 0.0f, unbalanceArm > 0 ? 40.0f : 10.0f, false};
    if (unbalanceArm > 0)
        return {true, 10.0f, false};
    if (unbalanceArm < 0)
        return {true, -10.0f, true};
    return {true, 0.0f, false};
}

float rotorSpinDegrees(float rotorMomentum, int playIndex)
{
    return rotorMomentum != 0.0f ? 4.0f * static_cast<float>(playIndex) : 0.0f;
}

std::vector<std::array<float, 3>> hodographPoints(const SceneLayout& layout, const double* alfa, const double* beta,
                                                  int playIndex)
{
    std::vector<std::array<float, 3>> points;
    // A negative index must not reach the cast, where it would become a huge size.
    points.reserve(static_cast<std::size_t>(std::max(playIndex, 0)));
    for (int k = 0; k < playIndex; ++k)
        points.push_back(layout.hodographPoint(alfa[k], beta[k]));
    return points;
}

} // namespace direction_gyro
