#include "pendulum_sim/views.h"

#include "direction_gyro/core/views_layout.h"

namespace pendulum {

const views::ViewsDescription& viewsDescription()
{
    // Rates, angles and damping of this instrument.
    static const views::ViewsDescription description = direction_gyro::describeViews(10, 0.628f, 8);
    return description;
}

} // namespace pendulum
