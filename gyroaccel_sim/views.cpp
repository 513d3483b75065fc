#include "views.h"

using namespace kernel;

namespace gyroaccel {

const views::ViewsDescription& viewsDescription()
{
    using F = FloatFormat;
    static const views::ViewsDescription description{
        false,
        5,
        "X/ Y",
        "Y с точкой/ Дрейф (гр/ч)",
        {{false, 0, 1, F::number, 4, 2}, {false, 20, 0, F::number, 4, 2}, {true, 58, 2, F::general, 4, 0},
         {true, 28, 4, F::general, 4, 0}},
        {{-1, 1}, {-300, 30}, {-4000, 16000}, {-400000, 400000}, {0, 0}},
        4,
        false,
        {{0, 2, "Y-Y с точкой"}},
    };
    return description;
}

} // namespace gyroaccel
