/*
 * Describes the result views as constant data, shared by both programs except for the three bounds
 * the caller passes in. Series are named by index throughout, so a change in their order must be
 * followed here.
 */
#include "direction_gyro/core/views_layout.h"

using namespace kernel;

namespace direction_gyro {

namespace {

// One colour for each of the five curves; keep the length in step with curveCount.
constexpr views::Colour colours[] = {{1, 0, 0}, {1, 0, 1}, {0, 0.5f, 0.5f}, {0.5f, 0, 1}, {0, 1, 0}};

const views::ViewsLayout layout{
    .graphsWindowWidth = 783,
    .graphsPanelWidth = 749,
    .graphsButtonsX = 620,
    .plotLeftMargin = 20,
    .plotRightMargin = 20,
    .timeLabelY = -95,
    .curveColours = colours,
    .phaseWindowHeight = 485,
    .phaseStyle = views::PhaseStyle::line,
    .chooserWindowHeight = 175,
    .chooserListHeight = 121,
    .chooserButtonX = 132,
};

} // namespace

// The bounds go by series index: rates for 0 and 1, angles for 2 and 3, damping for 4. Rate 3 thus
// bounds the first two by -3 and 3.
views::ViewsDescription describeViews(float rate, float angle, float damping)
{
    using F = FloatFormat;
    return {
        .layout = layout,
        .curveCount = 5,
        .leftCaption = "Угол alfa, рад",
        .rightCaption = "Угол beta, рад",
        .columns = {{.right = false, .offset = 0, .series = 2, .format = F::number, .precision = 4, .digits = 2},
                    {.right = true, .offset = 18, .series = 3, .format = F::number, .precision = 4, .digits = 2}},
        .fixedBounds = {{-rate, rate}, {-rate, rate}, {-angle, angle}, {-angle, angle}, {-damping, damping}},
        .driftSeries = -1,
        .commonElementRanges = false,
        .phasePairs = {{2, 3, "Альфа-Бета"}, {2, 0, "Альфа-Альфа с точкой"}, {3, 1, "Бета-Бета с точкой"}},
    };
}

} // namespace direction_gyro
