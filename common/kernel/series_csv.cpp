#include "common/kernel/series_csv.h"

#include <algorithm>
#include <string>

#include "common/kernel/number_format.h"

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

} // namespace kernel
