// The run and the CSV text behind gyro_export, kept apart from main() so tests can
// call it directly.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "series.h"

struct ExportRequest {
    std::string program;
    std::optional<std::string> paramsFile;   // default: the program's file in defaultFolder
    std::optional<std::string> variant;      // direction-gyro programs: "without" or "with"
    bool stats = false;
    std::filesystem::path defaultFolder;
};

// Fills `csv` and returns nothing, or returns a one-line message (and leaves `csv`
// empty) when the program, the file or the run settings are unusable.
std::optional<std::string> exportCsv(const ExportRequest& request, std::string& csv);

// Rows 0 .. rows-1 as "sample,t,<names>" CSV with 17 significant digits, t being
// startTime + sample * printStep; or with `stats` one "name,min,max,maxAbs" line
// per series.
std::string formatSeriesCsv(std::span<const char* const> names, const kernel::SeriesSet& series, float printStep,
                            int rows, bool stats, double startTime = 0.0);
