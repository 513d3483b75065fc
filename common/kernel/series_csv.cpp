/*
 * Turns recorded samples into CSV lines and can stream them into a file. The writer builds a
 * header and then one line per sample, handing each to a sink and asking a stop callback before
 * every row. The save supplies both callbacks: its sink gathers lines into a large chunk, and its
 * stop counts rows and asks the caller whether to go on. The file is committed only after the last
 * chunk is written, so a cancelled save ends before that point.
 */
#include "common/kernel/series_csv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/kernel/file_replacement.h"
#include "common/kernel/number_format.h"
#include "common/kernel/system_reason.h"

namespace kernel {

CsvStyle spreadsheetCsv(std::span<const char* const> units)
{
    return {.separator = ';', .decimalPoint = ',', .byteOrderMark = true, .lineEnd = "\r\n", .units = units};
}

namespace {

void appendNumber(std::string& line, double value, char decimalPoint)
{
    // Only the text added from here on is searched for a point, which leaves the fields already in
    // the line untouched.
    const std::size_t at = line.size();
    line += formatSignificant17(value);
    if (decimalPoint != '.')
        std::replace(line.begin() + static_cast<std::ptrdiff_t>(at), line.end(), '.', decimalPoint);
}

std::string headerLine(std::span<const char* const> names, const CsvStyle& style)
{
    std::string line = style.byteOrderMark ? "\xEF\xBB\xBF" : "";
    // The presence of units, not the separator or the mark, selects the Russian headings.
    const bool withUnits = !style.units.empty();
    line += withUnits ? "Точка" : "sample";
    line += style.separator;
    line += withUnits ? "t, с" : "t";
    for (std::size_t i = 0; i < names.size(); ++i) {
        line += style.separator;
        line += names[i];
        if (withUnits && i < style.units.size()) {
            line += ", ";
            line += style.units[i];
        }
    }
    return line + style.lineEnd;
}

} // namespace

bool writeSeriesCsv(std::span<const char* const> names, const SeriesSet& series, const RunSettings& settings,
                    double startTime, int rows, const std::function<bool(std::string_view)>& sink,
                    const std::function<bool()>& stop, const CsvStyle& style, int firstRow)
{
    std::string line = headerLine(names, style);
    if (!sink(line))
        return false;
    // Rows keep their sample index: firstRow 5 and rows 8 write samples 5, 6 and 7. With no
    // capacity the header alone is written, and that counts as success.
    const int count = std::min(rows, series.capacity());
    for (int j = std::max(firstRow, 0); j < count; ++j) {
        if (stop && stop())
            return false;
        line = std::to_string(j);
        line += style.separator;
        appendNumber(line, static_cast<double>(sampleTime(settings, startTime, j)), style.decimalPoint);
        for (std::size_t i = 0; i < names.size(); ++i) {
            line += style.separator;
            // Indexing is unchecked, so names must not outnumber the series in the set.
            appendNumber(line, series[static_cast<int>(i)][j], style.decimalPoint);
        }
        line += style.lineEnd;
        if (!sink(line))
            return false;
    }
    return true;
}

SaveResult saveSeriesCsv(const std::filesystem::path& path, std::span<const char* const> names,
                         const SeriesSet& series, const RunSettings& settings, double startTime, int rows,
                         const std::function<bool(int)>& goOn, std::string* reason, const CsvStyle& style,
                         int firstRow)
{
    constexpr std::size_t kChunkBytes = 1 << 20;
    FileReplacement file(path);
    if (!file.opened()) {
        if (reason)
            *reason = systemReason(file.error());
        return SaveResult::failed;
    }
    std::string chunk;
    // A chunk is flushed only once it has reached the limit, so its last line may run past it; the
    // extra room avoids a reallocation then.
    chunk.reserve(kChunkBytes + 4096);
    // Starting at -1 makes this 0 after the header, so from there it equals the data rows passed
    // on.
    int written = -1;   // the header comes first
    bool cancelled = false;
    const bool complete = writeSeriesCsv(
        names, series, settings, startTime, rows,
        [&](std::string_view line) {
            chunk += line;
            ++written;
            if (chunk.size() >= kChunkBytes) {
                if (!file.write(chunk))
                    return false;
                chunk.clear();
            }
            return true;
        },
        [&] {
            // The question comes before row 1024, 2048 and so on, with that many rows gathered,
            // though the newest may still be in the chunk.
            cancelled = written > 0 && written % kProgressRows == 0 && goOn && !goOn(written);
            return cancelled;
        },
        style, firstRow);
    if (cancelled)
        return SaveResult::cancelled;   // the temporary file goes with `file`
    // Writes the remainder that never filled a chunk; the short circuit keeps commit from running
    // after a refused write.
    if (complete && file.write(chunk) && file.commit())
        return SaveResult::saved;
    // An error code of 0 would describe no failure, so a general I/O error stands in for it.
    if (reason)
        *reason = systemReason(file.error() != 0 ? file.error() : EIO);
    return SaveResult::failed;
}

} // namespace kernel
