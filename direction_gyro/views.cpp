/*
 * Fills one shared description for both programs, so that titles, formats and pairs stay the same
 * in each. The result is built at the first call and returned by reference afterwards.
 */
#include "views.h"

using namespace kernel;

namespace direction_gyro {

namespace {

// Bounds are mirrored about zero: an angle of 6.28 gives two ranges from -6.28 to 6.28.
views::ViewsDescription describe(float rate, float angle, float damping)
{
    using F = FloatFormat;
    return {true,
            5,
            "Угол alfa, рад",
            "Угол beta, рад",
            {{false, 0, 2, F::number, 4, 2}, {true, 18, 3, F::number, 4, 2}},
            {{-rate, rate}, {-rate, rate}, {-angle, angle}, {-angle, angle}, {-damping, damping}},
            -1,
            false,
            {{2, 3, "Альфа-Бета"}, {2, 0, "Альфа-Альфа с точкой"}, {3, 1, "Бета-Бета с точкой"}}};
}

} // namespace

const views::ViewsDescription& orthodromeViews()
{
    static const views::ViewsDescription description = describe(50, 6.28f, 400);
    return description;
}

const views::ViewsDescription& pendulumViews()
{
    static const views::ViewsDescription description = describe(10, 0.628f, 8);
    return description;
}

} // namespace direction_gyro
