// What the result views read of the last run: the series with their statistics and
// sampleCount, the run settings (printStep, stopTime) they were made with, the time
// of sample 0, the series' names, the run before it, and what differs from the
// shipped values.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "common/kernel/run_controller.h"
#include "common/kernel/run_history.h"
#include "common/kernel/sampled_run.h"
#include "common/kernel/series.h"

namespace shell {

using kernel::ComparedRun;

struct RunView {
    const kernel::SeriesSet* series;
    std::function<kernel::RunSettings()> settings;
    std::function<double()> startTime = {};        // none: 0
    std::span<const char* const> names = {};      // one per series
    std::span<const char* const> units = {};      // one per series
    std::function<ComparedRun()> previous = {};    // none: no run is kept to compare with
    // The current run's values that differ from the program's shipped file, each by
    // its caption, the shipped value as `before`; none: not known.
    std::function<std::vector<kernel::ParameterChange>()> fromNominal = {};
};

// The current run of a controller as the views read it, the run before it and the
// shipped values included.
inline RunView runViewOf(const kernel::RunController& controller)
{
    const kernel::RunController* c = &controller;
    return {.series = &c->series(),
            .settings = [c] { return c->runSettings(); },
            .startTime = [c] { return c->startTime(); },
            .previous = [c] { return c->comparedRun(); },
            .fromNominal = [c] { return c->nominalChanges(); }};
}

} // namespace shell
