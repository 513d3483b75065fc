// The sample-dependent geometry of the gyroscope-accelerometer's picture, apart from
// any drawing so that it can be checked on its own.
#pragma once

#include <array>
#include <vector>

namespace gyroaccel {

// Drawn displacements: Ys = scale bar Y * Y, Xs = scale bar X * X * 0.1 (the X bar
// acts in tenths, 0 to 1).
struct ScaledDisplacement {
    float Xs, Ys;
};
ScaledDisplacement scaledDisplacement(double Y, double X, int trackBar1, int trackBar2);

// A helix of n turns and radius r along local +y, 36 vertices a turn, its centre
// line sheared so that the far end is offset by e along x.
std::vector<std::array<float, 3>> springVertices(float length, int turns, float radius, float endOffset);

// The elastic rods: 50 steps along z (0 to 88.2), deflection factor
// q = 16 s^2 (1 - s)^2 at s = 0.01 i, and the centre line q * (Xs, Ys).
inline constexpr int kRodSteps = 50;
struct RodStep {
    float z, q;
};
std::array<RodStep, kRodSteps> rodSteps();

} // namespace gyroaccel
