/*
 * Turns a sample's angles from radians into enlarged degrees for drawing: 0.001 rad at a factor of
 * 100 gives about 5.73.
 */
#include "gimbal_sim/scene_geometry.h"

namespace gimbal {

ScaledAngles scaledAngles(double beta, double alfa, int trackBar1, int trackBar2)
{
    const long double toDegrees = 180 * (1 / 3.14159265358979323846L);
    return {static_cast<float>(trackBar1 * static_cast<long double>(beta) * toDegrees),
            static_cast<float>(trackBar2 * static_cast<long double>(alfa) * toDegrees)};
}

} // namespace gimbal
