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

inline constexpr int seriesCount = 5;
extern const char* const seriesNames[seriesCount];
// The unit of each series, as keys and spreadsheet headers name it.
extern const char* const seriesUnits[seriesCount];

} // namespace gimbal
