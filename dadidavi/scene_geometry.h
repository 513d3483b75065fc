// The sample-dependent geometry of the tuning-fork gyroscope's picture.
#pragma once

#include <array>

namespace dadidavi {

// Displacements of the elements multiplied by their track bars (one drawing unit a
// micrometre) and Fi in degrees times its factor.
struct ScaledMotion {
    float sX1, sX2, sY1, sY2, fiDeg;
};
ScaledMotion scaledMotion(double X1, double X2, double Y1, double Y2, double Fi, int trackBar1, int trackBar2,
                          int trackBar4);

// The upper band's edges, (y-position x, height y, z) per point: the outer edge from
// element 1 over the top to element 2, then the inner edge back.
struct BandEdges {
    std::array<std::array<float, 3>, 4> outer;
    std::array<std::array<float, 3>, 4> inner;   // from element 2 back to element 1
};
BandEdges upperBand(float sX1, float sX2, float sY1, float sY2);

} // namespace dadidavi
