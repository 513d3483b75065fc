#include "views.h"

using namespace kernel;

namespace gimbal {

const views::ViewsDescription& viewsDescription()
{
    using F = FloatFormat;
    static const views::ViewsDescription description{
        false,
        5,
        "Угол Beta/ Alfa",
        "Beta с точкой (рад/с)/Дрейф (гр/ч)",
        {{false, 0, 0, F::number, 4, 4}, {false, 23, 1, F::number, 4, 2}, {true, 58, 2, F::number, 4, 4},
         {true, 30, 4, F::number, 4, 4}},
        {{-0.0002f, 0.0002f}, {-0.1f, 0.1f}, {-2, 2}, {-200, 200}, {0, 0}},
        4,
        false,
        {{0, 2, "Beta-Beta с точкой"}},
    };
    return description;
}

} // namespace gimbal
