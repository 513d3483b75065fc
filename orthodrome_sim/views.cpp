#include "orthodrome_sim/views.h"

#include "direction_gyro/core/views_layout.h"

namespace orthodrome {

const views::ViewsDescription& viewsDescription()
{
    // Rates, angles and damping of this instrument.
    static const views::ViewsDescription description = direction_gyro::describeViews(50, 6.28f, 400);
    return description;
}

} // namespace orthodrome
