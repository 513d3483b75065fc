/*
 * Binds the shared direction-gyro code for running from files and reading parameters to the
 * pendulum's own model and run. The two are template arguments, so the plain function pointers
 * stored here carry the model with them and no window is needed.
 */
#include "pendulum_sim/description.h"

#include "direction_gyro/core/program_run.h"
#include "pendulum_sim/model.h"

namespace pendulum {

std::span<const kernel::ShippedFile> shippedFiles();   // made by the build

namespace {
const char* const defaultFiles[] = {"pendulum_sim_v.dat", "pendulum_sim_k_v.dat"};
}

const kernel::ProgramDescription& description()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const kernel::ProgramDescription description{
        .name = program().program,
        .family = kernel::ProgramFamily::directionGyro,
        .title = program().caption,
        .defaultFiles = defaultFiles,
        .seriesNames = direction_gyro::seriesNames,
        .seriesUnits = direction_gyro::seriesUnits,
        .run = &direction_gyro::runFromFilesOf<program, run>,
        .parameters = &direction_gyro::parametersFromFilesOf<program>,
        .shippedFiles = &shippedFiles,
    };
    return description;
}

} // namespace pendulum
