// What the result views of one program show, as data: the chooser's series, the
// graph's scale columns, fixed bounds, drift rule and colours, and the phase
// portrait's pairs.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "common/kernel/number_format.h"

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

using Colour = std::array<float, 3>;   // red, green, blue

// How a phase portrait draws its points.
enum class PhaseStyle {
    dots,   // a dot per sample from sample 1 on
    line,   // one line through every sample
};

// What a family of programs lays out and draws differently in the three views.
struct ViewsLayout {
    // Graphs window.
    int graphsWindowWidth;
    int graphsPanelWidth;
    int graphsButtonsX;             // "Выбрать графики" and "Закрыть"
    float plotLeftMargin;           // the plot box runs from margin - A ...
    float plotRightMargin;          // ... to A - margin
    float timeLabelY;               // row of the time labels under the plot
    std::span<const Colour> curveColours;
    // Phase portrait.
    int phaseWindowHeight;
    PhaseStyle phaseStyle;
    // Curve chooser.
    int chooserWindowHeight;
    int chooserListHeight;
    int chooserButtonX;
};

struct ViewsDescription {
    const ViewsLayout& layout;
    int curveCount;                          // series offered by the chooser (series 0 .. n-1)
    const char* leftCaption;                 // static captions above the scale columns
    const char* rightCaption;
    std::vector<ScaleColumn> columns;
    std::vector<FixedBounds> fixedBounds;    // one per curve; the drift series' entry is unused
    int driftSeries;                         // -1 when there is none
    bool commonElementRanges;                // dadidavi: X1/X2 and Y1/Y2 share a range (automatic)
    std::vector<PhasePair> phasePairs;       // one fixed pair, or the radio group's three
};

// Colour of curve `curve`.
const Colour& curveColour(const ViewsDescription& views, int curve);

} // namespace views
