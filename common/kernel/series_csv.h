// Recorded series as CSV text: the format gyro_export writes and the result
// windows save.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "common/kernel/sampled_run.h"
#include "common/kernel/series.h"

namespace kernel {

// "sample,t,<names>" and one row per sample below `rows` (and the series' capacity)
// with the time it was recorded at, every number with 17 significant digits, each
// line through `sink` whole. Stops and returns false when the sink refuses a line
// or `stop` says so between rows.
bool writeSeriesCsv(std::span<const char* const> names, const SeriesSet& series, const RunSettings& settings,
                    double startTime, int rows, const std::function<bool(std::string_view line)>& sink,
                    const std::function<bool()>& stop = {});

// The same CSV streamed into a file that is replaced whole or not at all: about a
// megabyte is held at a time, whatever the run's length. `goOn(rowsWritten)` is asked
// every kProgressRows rows; false cancels the save, and then no file is left.
inline constexpr int kProgressRows = 1024;
enum class SaveResult { saved, cancelled, failed };
SaveResult saveSeriesCsv(const std::filesystem::path& path, std::span<const char* const> names,
                         const SeriesSet& series, const RunSettings& settings, double startTime, int rows,
                         const std::function<bool(int rowsWritten)>& goOn, std::string* reason = nullptr);

} // namespace kernel
