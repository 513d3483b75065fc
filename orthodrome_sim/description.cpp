/*
 * Gathers what tools need to list and run this program without its windows. Names, series and file
 * handling come from the shared direction gyroscope code, which is bound to this program by
 * template arguments.
 */
#include "orthodrome_sim/description.h"

#include "direction_gyro/core/program_run.h"
#include "orthodrome_sim/model.h"

namespace orthodrome {

std::span<const kernel::ShippedFile> shippedFiles();   // made by the build

namespace {
// The first file is for the gyroscope without gimbals, the second for the one with them, as the
// suffixes in program() tell.
const char* const defaultFiles[] = {"orthodrome_sim_n.dat", "orthodrome_sim_k_n.dat"};
}

const kernel::ProgramDescription& description()
{
    // program and run are template arguments, so the resulting functions need no extra data and
    // fit plain function pointers.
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

} // namespace orthodrome
