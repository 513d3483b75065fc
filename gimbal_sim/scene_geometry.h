// The sample-dependent geometry of the gimbal gyroscope's picture.
#pragma once

namespace gimbal {

// beta and alfa in degrees, multiplied by their scale track bars, unbounded.
struct ScaledAngles {
    float betaDeg, alfaDeg;
};
ScaledAngles scaledAngles(double beta, double alfa, int trackBar1, int trackBar2);

} // namespace gimbal
