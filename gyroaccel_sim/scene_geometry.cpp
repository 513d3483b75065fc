/*
 * Computes the shapes the scene draws, as plain numbers: the displacement scaled for display, the
 * vertices of a sheared helix and the bending profile of a rod. The functions keep no state and do
 * not call each other; the scene feeds the scaled displacement into the spring's length and
 * offset, and multiplies it by the rod's factors.
 */
#include "gyroaccel_sim/scene_geometry.h"

#include <cmath>

namespace gyroaccel {

ScaledDisplacement scaledDisplacement(double Y, double X, int trackBar1, int trackBar2)
{
    // The fields are filled in the order Xs, Ys, the reverse of the arguments. X = 2 with its bar
    // at 5 gives 1, and Y = 0.1 with its bar at 300 gives 30.
    return {static_cast<float>(trackBar2 * static_cast<long double>(X) * 0.1L),
            static_cast<float>(trackBar1 * static_cast<long double>(Y))};
}

std::vector<std::array<float, 3>> springVertices(float length, int turns, float radius, float endOffset)
{
    std::vector<std::array<float, 3>> vertices;
    vertices.reserve(static_cast<std::size_t>(36 * turns + 1));
    const double angleStep = 10 * 3.141592654 / 180;
    // Rise for 10 degrees of turn: length 65 in 5 turns gives about 0.361, which adds up to 65
    // over 180 steps. Neither turns nor length may be zero, as both are divisors.
    const float axialStep = 10 * length / turns / 360;
    const double end = turns * 6.283185308;
    double phi = 0;
    float y = 0;
    // phi is a running sum that comes to the limit after 36 * turns steps, so rounding decides
    // whether a closing vertex is added; the reserved size has room for it.
    while (phi < end) {
        vertices.push_back({static_cast<float>(radius * std::cos(phi) + endOffset * y / length), y,
                            static_cast<float>(radius * std::sin(phi))});
        phi += angleStep;
        y += axialStep;
    }
    return vertices;
}

std::array<RodStep, kRodSteps> rodSteps()
{
    const long double L = 60.0f;
    std::array<RodStep, kRodSteps> steps{};
    for (int i = 0; i < kRodSteps; ++i) {
        const long double s = 0.01L * i;
        // With L = 60 this is -180 (1 - s), and the constants in q reduce to 16. At s = 0.25, z is
        // 45 and q is 16 * 0.0625 * 0.5625 = 0.5625.
        const long double bend = 3 * L * s - 3 * L;
        steps[i].z = static_cast<float>(3 * L * s);
        steps[i].q = static_cast<float>((1.0L / 81) * bend * bend * s * s * 16 * (3 * L) * (3 * L) / (L * L * L * L));
    }
    return steps;
}

} // namespace gyroaccel
