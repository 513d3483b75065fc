// The 33 parameters of the gimbal-type micromechanical gyroscope and its five series.
#pragma once

#include "table_family/core/parameter_table.h"

namespace gimbal {

// Parameter indices in file order.
enum Param : int {
    calcStep, printStep, stopTime, dampAlfa, dampBeta, torqueAmp, torqueFreq, baseRate, massElem,
    massFrame, inertiaElemX, inertiaElemY, inertiaElemZ, inertiaFrameX, inertiaFrameY, inertiaFrameZ,
    dInertiaElemX, dInertiaElemY, dInertiaElemZ, dInertiaFrameX, dInertiaFrameY, dInertiaFrameZ,
    stiffFrame, stiffElem, dStiffFrame, dStiffElem, dDampAlfa, dDampBeta, cmShiftFrameY, cmShiftElemX,
    cmShiftElemZ, baseAccelX, baseAccelZ,
    parameterCount
};

extern const table_family::ParameterRow parameterRows[parameterCount];

// The recorded series, in the views' order.
namespace series {
enum : int { beta, alfa, betaDot, alfaDot, drift, count };
}
inline constexpr int seriesCount = series::count;
extern const char* const seriesNames[seriesCount];
// The unit of each series, as keys and spreadsheet headers name it.
extern const char* const seriesUnits[seriesCount];

} // namespace gimbal
