// The 30 parameters of the tuning-fork micromechanical gyroscope and its eleven series.
#pragma once

#include "table_family/core/parameter_table.h"

namespace dadidavi {

// Parameter indices in file order.
enum Param : int {
    calcStep, printStep, stopTime, halfWidth, axisDistance, expansionCoef, modulusTempCoef,
    poissonRatio, frictionX1, frictionX2, frictionFi, forceAmp, forceFreq, baseRate, tempDelta,
    tempDeltaX, mass1, mass2, massFrameParts, stiffFi, stiffX1, stiffX2, stiffY1, stiffY2,
    frictionY1, frictionY2, elongFrameX, elongElemX, cmShiftY1, cmShiftY2,
    parameterCount
};

extern const table_family::ParameterRow parameterRows[parameterCount];

// The recorded series, in the views' order.
namespace series {
enum : int { x1, x2, y1, y2, x1Dot, x2Dot, y1Dot, y2Dot, Fi, FiDot, drift, count };
}
inline constexpr int seriesCount = series::count;
extern const char* const seriesNames[seriesCount];
// The unit of each series, as keys and spreadsheet headers name it.
extern const char* const seriesUnits[seriesCount];

} // namespace dadidavi
