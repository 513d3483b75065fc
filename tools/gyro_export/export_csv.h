// The run and the CSV text behind gyro_export, kept apart from main() so tests can
// call them directly.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/kernel/program.h"

namespace gyro_export {

struct ExportRequest {
    std::string program;
    std::optional<std::string> paramsFile;   // default: the program's file in defaultFolder
    std::optional<std::string> variant;      // direction-gyro programs: "without" or "with"
    bool stats = false;
    std::filesystem::path defaultFolder;
    bool excel = false;   // as a spreadsheet set up for Russian opens it
    std::vector<std::pair<std::string, double>> overrides = {};   // in place of the file's values
};

// A finished run as the CSV shows it.
using ExportRun = kernel::ProgramRun;

// An argument as a message shows it: at most 60 characters, then "…" (a long one
// is no name of anything, and echoing it whole would bury the message).
std::string shownArgument(std::string_view argument);

// The request's files as its program reads them.
kernel::ProgramRunRequest programRunRequest(const ExportRequest& request);

// Runs the request's program on its file: nothing, or a one-line message when the
// program, the file or the run settings are unusable. `progress` hears the
// fraction of the run done at each recorded sample and may stop it.
std::optional<std::string> runForExport(const ExportRequest& request, ExportRun& run,
                                        const std::function<bool(double fraction)>& progress = {});

// The CSV through `sink`, a whole line at a time: "sample,t,<names>" and one row
// per recorded sample with the time it was recorded at, 17 significant digits;
// or with `stats` one "name,min,max,maxAbs" line per series. Stops and returns
// false when the sink refuses a line or `stop` says so between rows. With `excel`:
// a byte-order mark, ";", decimal commas, CR LF, and headers with units.
bool writeCsv(const ExportRun& run, bool stats, const std::function<bool(std::string_view line)>& sink,
              const std::function<bool()>& stop = {}, bool excel = false);

// The whole CSV of a request as one text (for small runs and tests).
std::optional<std::string> exportCsv(const ExportRequest& request, std::string& csv);

} // namespace gyro_export
