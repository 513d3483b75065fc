#include "common/kernel/series_csv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/kernel/file_replacement.h"
#include "common/kernel/number_format.h"
#include "common/kernel/system_reason.h"

namespace kernel {

bool writeSeriesCsv(std::span<const char* const> names, const SeriesSet& series, const RunSettings& settings,
                    double startTime, int rows, const std::function<bool(std::string_view)>& sink,
                    const std::function<bool()>& stop)
{
    std::string line = "sample,t";
    for (const char* name : names) {
        line += ',';
        line += name;
    }
    line += '\n';
    if (!sink(line))
        return false;
    const int count = std::min(rows, series.capacity());
    for (int j = 0; j < count; ++j) {
        if (stop && stop())
            return false;
        line = std::to_string(j);
        line += ',';
        line += formatSignificant17(static_cast<double>(sampleTime(settings, startTime, j)));
        for (std::size_t i = 0; i < names.size(); ++i) {
            line += ',';
            line += formatSignificant17(series[static_cast<int>(i)][j]);
        }
        line += '\n';
        if (!sink(line))
            return false;
    }
    return true;
}

SaveResult saveSeriesCsv(const std::filesystem::path& path, std::span<const char* const> names,
                         const SeriesSet& series, const RunSettings& settings, double startTime, int rows,
                         const std::function<bool(int)>& goOn, std::string* reason)
{
    constexpr std::size_t kChunkBytes = 1 << 20;
    FileReplacement file(path);
    if (!file.opened()) {
        if (reason)
            *reason = systemReason(file.error());
        return SaveResult::failed;
    }
    std::string chunk;
    chunk.reserve(kChunkBytes + 4096);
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
            cancelled = written > 0 && written % kProgressRows == 0 && goOn && !goOn(written);
            return cancelled;
        });
    if (cancelled)
        return SaveResult::cancelled;   // the temporary file goes with `file`
    if (complete && file.write(chunk) && file.commit())
        return SaveResult::saved;
    if (reason)
        *reason = systemReason(file.error() != 0 ? file.error() : EIO);
    return SaveResult::failed;
}

} // namespace kernel
