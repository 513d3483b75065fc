// A table-window program run from its parameter file, as tools run it.
#pragma once

#include <vector>

#include "common/kernel/program.h"
#include "table_family/core/instrument.h"

namespace table_family {

// Reads the request's file (or the instrument's own in the default folder) and runs
// the instrument: nothing, or a one-line message. A file short of values is run
// with the rest at 0, said in a warning.
std::optional<std::string> runFromFiles(const table_family::InstrumentDescription& instrument,
                                        const kernel::ProgramRunRequest& request, kernel::ProgramRun& out,
                                        const kernel::FractionProgress& progress);

// The same as a program description's run, for the instrument `Instrument()`.
template <const table_family::InstrumentDescription& (*Instrument)()>
std::optional<std::string> runFromFilesOf(const kernel::ProgramRunRequest& request, kernel::ProgramRun& out,
                                          const kernel::FractionProgress& progress)
{
    return runFromFiles(Instrument(), request, out, progress);
}

// A table program as tools see it: its instrument, with the shipped files the build
// made from its folder.
template <const InstrumentDescription& (*Instrument)(), std::span<const kernel::ShippedFile> (*Shipped)()>
const kernel::ProgramDescription& describedProgram();

std::optional<std::string> parametersFromFiles(const table_family::InstrumentDescription& instrument,
                                               const kernel::ProgramRunRequest& request,
                                               std::vector<kernel::ProgramParameter>& out);

template <const table_family::InstrumentDescription& (*Instrument)()>
std::optional<std::string> parametersFromFilesOf(const kernel::ProgramRunRequest& request,
                                                 std::vector<kernel::ProgramParameter>& out)
{
    return parametersFromFiles(Instrument(), request, out);
}

template <const InstrumentDescription& (*Instrument)(), std::span<const kernel::ShippedFile> (*Shipped)()>
const kernel::ProgramDescription& describedProgram()
{
    static const std::vector<const char*> files = kernel::shippedFileNames(Shipped());
    static const kernel::ProgramVariant variants[] = {{nullptr, Instrument().parameterFile}};
    static const kernel::ProgramDescription program{
        .name = Instrument().program,
        .family = kernel::ProgramFamily::table,
        .title = Instrument().title,
        .defaultFiles = files,
        .variants = variants,
        .seriesNames = Instrument().seriesNames,
        .seriesUnits = Instrument().seriesUnits,
        .run = &runFromFilesOf<Instrument>,
        .parameters = &parametersFromFilesOf<Instrument>,
        .shippedFiles = Shipped,
    };
    return program;
}

} // namespace table_family
