// Saving a long run's CSV: the time per row, and how much memory the save takes
// beyond the series themselves (it streams, so this stays near its one-megabyte
// buffer whatever the run's length).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "common/kernel/series_csv.h"

namespace {

// A figure of /proc/self/status in kB (VmRSS now, VmHWM the peak).
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ':', 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

void saveLongRun(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    constexpr int kSeries = 11;   // the most any program records
    const char* const names[kSeries] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    const kernel::RunSettings settings{0.00001f, 0.00001f, static_cast<float>(rows) * 0.00001f};
    kernel::SeriesSet series(kSeries);
    if (series.allocate(settings)) {
        state.SkipWithError("series not allocated");
        return;
    }
    for (int i = 0; i < kSeries; ++i)
        for (int j = 0; j < series.capacity(); ++j)
            series[i][j] = std::sin(0.001 * j + i) * 1e-3;
    series.recorded = series.sampleCount;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("gyro_csv_bench_" + std::to_string(::getpid()) + ".csv");
    long extraKb = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";   // the peak starts again from here
        const long before = statusKb("VmRSS");
        const auto result = kernel::saveSeriesCsv(file, names, series, settings, 0.0, series.recorded,
                                                  [](int) { return true; });
        if (result != kernel::SaveResult::saved)
            state.SkipWithError("save failed");
        extraKb = std::max(extraKb, statusKb("VmHWM") - before);
    }
    std::filesystem::remove(file);
    state.counters["rows"] = rows;
    state.counters["MB_beyond_series"] = static_cast<double>(extraKb) / 1024.0;
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(saveLongRun)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
