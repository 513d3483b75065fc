// A table-window program run from its parameter file, as tools run it.
#pragma once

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

std::optional<std::string> parametersFromFiles(const table_family::InstrumentDescription& instrument,
                                               const kernel::ProgramRunRequest& request,
                                               std::vector<kernel::ProgramParameter>& out);

template <const table_family::InstrumentDescription& (*Instrument)()>
std::optional<std::string> parametersFromFilesOf(const kernel::ProgramRunRequest& request,
                                                 std::vector<kernel::ProgramParameter>& out)
{
    return parametersFromFiles(Instrument(), request, out);
}

} // namespace table_family
