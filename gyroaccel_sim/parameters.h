// The 38 parameters of the gyroscope-accelerometer and its five result series.
#pragma once

#include "table_family/core/parameter_table.h"

namespace gyroaccel {

// Parameter indices in file order.
enum Param : int {
    calcStep, printStep, stopTime, dampNom, massNom, stiffNom, forceAmp, forceFreq, OM, dampAdd,
    massAdd, stiffAdd, cmShiftY, cmShiftX, cmShiftZ, Vx0, Bx, Ax, qx, Vy0, By, Ay, qy, Vz0, Bz,
    Az, qz, OMx0, Ex, Dx, rx, OMy0, Ey, Dy, ry, EE, DD, rr,
    parameterCount
};

extern const table_family::ParameterRow parameterRows[parameterCount];

// The recorded series, in the views' order.
namespace series {
enum : int { Y, X, Yd, Xd, drift, count };
}
inline constexpr int seriesCount = series::count;
extern const char* const seriesNames[seriesCount];
// The unit of each series, as keys and spreadsheet headers name it.
extern const char* const seriesUnits[seriesCount];

} // namespace gyroaccel
