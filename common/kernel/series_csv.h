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

// How the numbers and fields are written: as gyro_export writes them, or as a
// spreadsheet set up for Russian opens them directly.
struct CsvStyle {
    char separator = ',';
    char decimalPoint = '.';
    bool byteOrderMark = false;                 // UTF-8's, so that the spreadsheet reads Cyrillic
    const char* lineEnd = "\n";
    std::span<const char* const> units = {};    // given: headers "<name>, <unit>" in Russian
};
inline const CsvStyle kPlainCsv{};
// UTF-8 with its byte-order mark, ";" between fields, the decimal comma, CR LF.
CsvStyle spreadsheetCsv(std::span<const char* const> units);

// "sample,t,<names>" and one row per sample from `firstRow` below `rows` (and the series' capacity)
// with the time it was recorded at, every number with 17 significant digits, each
// line through `sink` whole. Stops and returns false when the sink refuses a line
// or `stop` says so between rows.
bool writeSeriesCsv(std::span<const char* const> names, const SeriesSet& series, const RunSettings& settings,
                    double startTime, int rows, const std::function<bool(std::string_view line)>& sink,
                    const std::function<bool()>& stop = {}, const CsvStyle& style = kPlainCsv, int firstRow = 0);

// The same CSV streamed into a file that is replaced whole or not at all: about a
// megabyte is held at a time, whatever the run's length. `goOn(rowsWritten)` is asked
// every kProgressRows rows; false cancels the save, and then no file is left.
inline constexpr int kProgressRows = 1024;
enum class SaveResult { saved, cancelled, failed };
SaveResult saveSeriesCsv(const std::filesystem::path& path, std::span<const char* const> names,
                         const SeriesSet& series, const RunSettings& settings, double startTime, int rows,
                         const std::function<bool(int rowsWritten)>& goOn, std::string* reason = nullptr,
                         const CsvStyle& style = kPlainCsv, int firstRow = 0);

} // namespace kernel
