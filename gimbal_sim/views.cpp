/*
 * Describes how the recorded series are shown as curves, columns and a phase plot, built once on
 * the first call and shared afterwards.
 */
#include "gimbal_sim/views.h"

#include "table_family/core/views_layout.h"

using namespace kernel;

namespace gimbal {

const views::ViewsDescription& viewsDescription()
{
    using F = FloatFormat;
    // Series are given by number in the order of the series enum. The columns take 0, 1, 2 and 4,
    // leaving out alfaDot (3), which still has its place in fixedBounds; the phase pair plots beta
    // (0) against its rate (2).
    static const views::ViewsDescription description{
        .layout = table_family::viewsLayout,
        .curveCount = 5,
        .leftCaption = "Угол Beta/ Alfa",
        .rightCaption = "Beta с точкой (рад/с)/Дрейф (гр/ч)",
        .columns = {{.right = false, .offset = 0, .series = 0, .format = F::number, .precision = 4, .digits = 4},
                    {.right = false, .offset = 23, .series = 1, .format = F::number, .precision = 4, .digits = 2},
                    {.right = true, .offset = 58, .series = 2, .format = F::number, .precision = 4, .digits = 4},
                    {.right = true, .offset = 30, .series = 4, .format = F::number, .precision = 4, .digits = 4}},
        .fixedBounds = {{-0.0002f, 0.0002f}, {-0.1f, 0.1f}, {-2, 2}, {-200, 200}, {0, 0}},
        .driftSeries = 4,
        .commonElementRanges = false,
        .phasePairs = {{0, 2, "Beta-Beta с точкой"}},
    };
    return description;
}

} // namespace gimbal
