/*
 * Turns one recorded sample into drawing coordinates, scaled by the track bars, and fits the
 * band's ends to the displaced elements.
 */
#include "dadidavi/scene_geometry.h"

namespace dadidavi {

ScaledMotion scaledMotion(double X1, double X2, double Y1, double Y2, double Fi, int trackBar1, int trackBar2,
                          int trackBar4)
{
    const long double toDegrees = 180 * (1 / 3.14159265358979323846L);
    return {static_cast<float>(trackBar1 * X1), static_cast<float>(trackBar1 * X2),
            static_cast<float>(trackBar2 * Y1), static_cast<float>(trackBar2 * Y2),
            static_cast<float>(trackBar4 * static_cast<long double>(Fi) * toDegrees)};
}

BandEdges upperBand(float sX1, float sX2, float sY1, float sY2)
{
    // The band is 4 thick: z 102 and 98 about element 1's rest position 100, heights 70 and 66 on
    // top.
    return {{{{sY1, 30, sX1 + 102}, {0, 70, 102}, {0, 70, -102}, {sY2, 30, sX2 - 102}}},
            {{{sY2, 30, sX2 - 98}, {0, 66, -98}, {0, 66, 98}, {sY1, 30, sX1 + 98}}}};
}

} // namespace dadidavi
