// What the result views read of the last run: the series with their statistics and
// sampleCount, and the run settings (printStep, stopTime) they were made with.
#pragma once

#include <functional>

#include "sampled_run.h"
#include "series.h"

struct RunView {
    const kernel::SeriesSet* series;
    std::function<kernel::RunSettings()> settings;
};
