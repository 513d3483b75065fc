/*
 * Describes the result views as one constant structure: curves, captions, columns, axis bounds and
 * the phase portrait. Series are given by number, in the order of the series enum.
 */
#include "dadidavi/views.h"

#include "table_family/core/views_layout.h"

using namespace kernel;

namespace dadidavi {

const views::ViewsDescription& viewsDescription()
{
    using F = FloatFormat;
    // Built once, on the first call, so the returned reference stays valid for later callers. The
    // fixedBounds entries follow the series order: the ninth, {-0.001f, 0.001f}, belongs to series
    // 8, Fi.
    static const views::ViewsDescription description{
        .layout = table_family::viewsLayout,
        .curveCount = 11,
        .leftCaption = "Координаты X1,X2/Координаты Y1,Y2",
        .rightCaption = "Угол ФИ(рад)/Дрейф (гр/ч)",
        .columns = {{.right = false, .offset = 0, .series = 0, .format = F::number, .precision = 4, .digits = 2},
                    {.right = false, .offset = 20, .series = 2, .format = F::number, .precision = 4, .digits = 2},
                    {.right = true, .offset = 58, .series = 8, .format = F::number, .precision = 4, .digits = 4},
                    {.right = true, .offset = 30, .series = 10, .format = F::number, .precision = 4, .digits = 4}},
        .fixedBounds = {{-30, 30}, {-30, 30}, {-0.1f, 0.1f}, {-0.1f, 0.1f}, {-1500000, 1500000},
                        {-1500000, 1500000}, {-5000, 5000}, {-5000, 5000}, {-0.001f, 0.001f}, {-20, 20}, {0, 0}},
        .driftSeries = 10,
        .commonElementRanges = true,
        .phasePairs = {{8, 9, "Фазовый портрет Fi-Fi с точкой"}},
    };
    return description;
}

} // namespace dadidavi
