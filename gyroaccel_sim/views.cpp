/*
 * Describes, as one constant object, how the result views lay out this program's five series:
 * captions, table columns, fixed bounds and the phase plot.
 */
#include "gyroaccel_sim/views.h"

#include "table_family/core/views_layout.h"

using namespace kernel;

namespace gyroaccel {

const views::ViewsDescription& viewsDescription()
{
    using F = FloatFormat;
    // Built on the first call and shared afterwards. Series are given by number and must agree
    // with the series enum: 0 is Y, 1 is X, 2 is the derivative of Y and 4 the drift. The columns
    // put X before Y to match the left caption, and the derivative of X, number 3, has no column.
    static const views::ViewsDescription description{
        .layout = table_family::viewsLayout,
        .curveCount = 5,
        .leftCaption = "X/ Y",
        .rightCaption = "Y с точкой/ Дрейф (гр/ч)",
        .columns = {{.right = false, .offset = 0, .series = 1, .format = F::number, .precision = 4, .digits = 2},
                    {.right = false, .offset = 20, .series = 0, .format = F::number, .precision = 4, .digits = 2},
                    {.right = true, .offset = 58, .series = 2, .format = F::general, .precision = 4, .digits = 0},
                    {.right = true, .offset = 28, .series = 4, .format = F::general, .precision = 4, .digits = 0}},
        .fixedBounds = {{-1, 1}, {-300, 30}, {-4000, 16000}, {-400000, 400000}, {0, 0}},
        .driftSeries = 4,
        .commonElementRanges = false,
        .phasePairs = {{0, 2, "Y-Y с точкой"}},
    };
    return description;
}

} // namespace gyroaccel
