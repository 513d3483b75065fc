// What the result views read of the last run: the series with their statistics and
// sampleCount, the run settings (printStep, stopTime) they were made with, the time
// of sample 0, and the series' names.
#pragma once

#include <functional>
#include <span>

#include "sampled_run.h"
#include "series.h"

struct RunView {
    const kernel::SeriesSet* series;
    std::function<kernel::RunSettings()> settings;
    std::function<double()> startTime = {};        // none: 0
    std::span<const char* const> names = {};      // one per series
};
