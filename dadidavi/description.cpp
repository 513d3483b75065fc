/*
 * Hands out the program's name, texts and entry points as one constant record, so that a caller
 * can run it from files without knowing its model.
 */
#include "dadidavi/description.h"

#include "dadidavi/model.h"
#include "table_family/core/program_run.h"

namespace dadidavi {

std::span<const kernel::ShippedFile> shippedFiles();   // made by the build

namespace {
const char* const defaultFiles[] = {"dadidavi.dat"};
}

const kernel::ProgramDescription& description()
{
    // Built on the first call, when it asks instrument() for the name, and shared by later calls.
    static const kernel::ProgramDescription program{
        .name = instrument().program,
        .family = kernel::ProgramFamily::table,
        .title = "Моделирование ММГ камертонного типа",
        .defaultFiles = defaultFiles,
        .seriesNames = seriesNames,
        .seriesUnits = seriesUnits,
        .run = &table_family::runFromFilesOf<instrument>,
        .parameters = &table_family::parametersFromFilesOf<instrument>,
        .shippedFiles = &shippedFiles,
    };
    return program;
}

} // namespace dadidavi
