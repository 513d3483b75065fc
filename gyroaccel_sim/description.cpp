/*
 * Builds the program's entry for tools and lists, binding the table family's file-driven run and
 * parameter reading to this instrument.
 */
#include "gyroaccel_sim/description.h"

#include "gyroaccel_sim/model.h"
#include "table_family/core/program_run.h"

namespace gyroaccel {

std::span<const kernel::ShippedFile> shippedFiles();   // made by the build

namespace {
const char* const defaultFiles[] = {"gyroaccel_sim.dat"};
}

const kernel::ProgramDescription& description()
{
    // The name comes from instrument(), which therefore runs during this initialisation; it must
    // not call back here, as re-entering a static still being initialised is undefined.
    static const kernel::ProgramDescription program{
        .name = instrument().program,
        .family = kernel::ProgramFamily::table,
        .title = "Моделирование ЛИРАКС",
        .defaultFiles = defaultFiles,
        .seriesNames = seriesNames,
        .seriesUnits = seriesUnits,
        .run = &table_family::runFromFilesOf<instrument>,
        .parameters = &table_family::parametersFromFilesOf<instrument>,
        .shippedFiles = &shippedFiles,
    };
    return program;
}

} // namespace gyroaccel
