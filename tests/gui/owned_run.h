// A table program's run windows (visualization, graphs, phase portrait, chooser)
// over data the test owns: the default file's values and a run of them, which a
// test may then change sample by sample or value by value.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "common/shell/playback.h"
#include "common/views/result_views.h"
#include "table_family/core/instrument.h"
#include "table_family/core/parameter_file.h"
#include "table_family/windows/table_program.h"

// Builds a complete run in its constructor: parameters are read into `held`, settings derived from
// them size `series`, the model fills `series`, and the windows are then created over both. The
// windows' callbacks go back to `held` and `series` when called, so a test's later edits are what
// they return. Those callbacks capture `this`, so the object must stay at one address for as long
// as its windows or a `runView()` are in use.
struct OwnedRun {
    explicit OwnedRun(const table_family::TableProgram& program)
        : held(program.instrument.rows.size(), 0.0f),
          series(static_cast<int>(program.instrument.seriesNames.size()))
    {
        const std::string file =
            std::string(GYRO_SOURCE_DIR) + "/" + program.instrument.program + "/" + program.instrument.parameterFile;
        // EXPECT, not ASSERT: a constructor cannot use gtest's returning assertions, so a failure
        // is recorded and construction goes on.
        EXPECT_TRUE(table_family::loadParameterSet(file, program.instrument.rows, held).opened);
        const kernel::RunSettings settings = table_family::runSettingsOf(held);
        // Storage has to be sized from the settings before the run writes samples; a false result
        // means success.
        EXPECT_FALSE(series.allocate(settings));
        kernel::runge rk(program.instrument.stateSize);
        EXPECT_FALSE(table_family::runInstrument(program.instrument, held, rk, series).error);
        // Evaluated on demand: 101 shown samples give last index 100, none give -1.
        playback.setLastIndex([this] { return series.shown() - 1; });
        windows = views::createRunWindows({.visualization = program.visualization,
                                    .views = program.views,
                                    .seriesNames = program.instrument.seriesNames,
                                    .seriesUnits = program.instrument.seriesUnits},
                                   program.createScene ? program.createScene() : nullptr, playback,
                                   {.run = {&series, [this] { return table_family::runSettingsOf(held); }},
                                    .parameters = [this] { return std::span<const float>(held); }},
                                   nullptr);
    }

    shell::VisualizationWindow& visualization() { return *windows.visualization; }
    views::GraphsWindow& graphs() { return *windows.views.graphs; }
    views::PhaseWindow& phase() { return *windows.views.phase; }
    views::CurveChooser& chooser() { return *windows.views.chooser; }
    // The run as the views read it.
    shell::RunView runView()
    {
        return {.series = &series, .settings = [this] { return table_family::runSettingsOf(held); }};
    }

    table_family::ParameterSet held;
    kernel::SeriesSet series;
    shell::Playback playback;
    // Declared last, so destroyed first, while the data its callbacks use still exists.
    views::RunWindows windows;
};
