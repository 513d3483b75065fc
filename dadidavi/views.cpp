#include "views.h"

using namespace kernel;

namespace dadidavi {

const views::ViewsDescription& viewsDescription()
{
    using F = FloatFormat;
    static const views::ViewsDescription description{
        false,
        11,
        "Координаты X1,X2/Координаты Y1,Y2",
        "Угол ФИ(рад)/Дрейф (гр/ч)",
        {{false, 0, 0, F::number, 4, 2}, {false, 20, 2, F::number, 4, 2}, {true, 58, 8, F::number, 4, 4},
         {true, 30, 10, F::number, 4, 4}},
        {{-30, 30}, {-30, 30}, {-0.1f, 0.1f}, {-0.1f, 0.1f}, {-1500000, 1500000}, {-1500000, 1500000},
         {-5000, 5000}, {-5000, 5000}, {-0.001f, 0.001f}, {-20, 20}, {0, 0}},
        10,
        true,
        {{8, 9, "Фазовый портрет Fi-Fi с точкой"}},
    };
    return description;
}

} // namespace dadidavi
