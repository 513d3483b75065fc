// What the result views of one program show, as data: the chooser's series, the
// graph's scale columns, fixed bounds, drift rule and colours, and the phase
// portrait's pairs.
#pragma once

#include <array>
#include <vector>

#include "number_format.h"

namespace views {

// A column of scale values beside the plot, at x = -A + offset (left) or
// A - offset (right).
struct ScaleColumn {
    bool right;
    float offset;
    int series;
    kernel::FloatFormat format;
    int precision;
    int digits;
};

struct FixedBounds {
    float lower, upper;
};

struct PhasePair {
    int horizontal, vertical;
    const char* label;
};

struct ViewsDescription {
    bool directionGyro;                      // layout and colours of the direction-gyro group
    int curveCount;                          // series offered by the chooser (series 0 .. n-1)
    const char* leftCaption;                 // static captions above the scale columns
    const char* rightCaption;
    std::vector<ScaleColumn> columns;
    std::vector<FixedBounds> fixedBounds;    // one per curve; the drift series' entry is unused
    int driftSeries;                         // -1 when there is none
    bool commonElementRanges;                // dadidavi: X1/X2 and Y1/Y2 share a range (automatic)
    std::vector<PhasePair> phasePairs;       // one fixed pair, or the radio group's three
};

// Colours of the curves (red, green, blue).
const std::array<float, 3>& curveColour(const ViewsDescription& views, int curve);

} // namespace views
