// A table-window instrument described once: its parameter rows, its result series
// and its model, as the windows, the parameter file and the export tool use them.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/kernel/linearization.h"
#include "common/kernel/oscillations.h"
#include "common/kernel/runge.h"
#include "common/kernel/sampled_run.h"
#include "common/kernel/series.h"
#include "table_family/core/parameter_table.h"

namespace table_family {

using kernel::RunProgress;
using kernel::RunReport;
using kernel::RunSettings;
using kernel::runge;
using kernel::SeriesSet;

struct InstrumentDescription {
    const char* program;          // executable name, e.g. "gyroaccel_sim"
    const char* title;            // the main window's title
    const char* parameterFile;    // file name beside the executable
    ParameterRows rows;
    std::span<const char* const> seriesNames;   // as the curve chooser names them
    std::span<const char* const> seriesUnits;   // one per series
    int stateSize;
    // The sampled run of the instrument's model on the held set (a model may write
    // recomputed values back into it), reporting each recorded sample's time.
    RunReport (*run)(ParameterSet& held, runge& rk, SeriesSet& out, const RunProgress& progress);
    // Rows the model computes itself from the others (whatever the file holds).
    std::span<const int> derivedRows = {};
    // The hand formulas of the instrument's modes (each one uncoupled, as
    // √(stiffness/mass)), which name the model's own modes, and the frequencies
    // driving it, from the held values.
    std::vector<kernel::Oscillation> (*oscillations)(const ParameterSet& held) = nullptr;
    // The modes of the model linearised at its start state, with their eigenvectors.
    std::vector<kernel::Eigenmode> (*eigenmodes)(const ParameterSet& held) = nullptr;
    // The coordinates whose motion names a mode ("Колебания рамки по alfa"), with the
    // scales the held values give them.
    std::vector<kernel::ModeCoordinate> (*modeCoordinates)(const ParameterSet& held) = nullptr;
};

// The instrument's modes from its model, named by its hand formulas, and its drives.
kernel::Dynamics dynamicsOf(const InstrumentDescription& instrument, const ParameterSet& held);

// calcStep, printStep and stopTime: the first three parameters of every program.
inline RunSettings runSettingsOf(const ParameterSet& held)
{
    return {held.at(0), held.at(1), held.at(2)};
}

// The sampled run of a table-window model on the held set: every run starts at
// rest at time 0 with statistics from 0, 0, 0.
template <class Model>
RunReport runTableModel(ParameterSet& held, runge& rk, SeriesSet& out, const RunProgress& progress)
{
    Model model(held);
    return kernel::runSampled(model, rk, out, runSettingsOf(held), kernel::StatsStart::fromZero,
                      [&progress](double t) { return !progress || progress(t); });
}

// The modes of a table-window model linearised at its start state.
template <class Model>
std::vector<kernel::Eigenmode> startEigenmodes(const ParameterSet& held)
{
    ParameterSet values = held;   // a model may write back what it derives
    Model model(values);
    return kernel::startEigenmodes(model);
}

// What the main window does for a run on already allocated series: refuses unusable
// settings with a message, otherwise runs the model.
struct InstrumentRun {
    std::optional<kernel::RunRefusal> error;
    RunReport report;
};
InstrumentRun runInstrument(const InstrumentDescription& instrument, ParameterSet& held, runge& rk,
                            SeriesSet& out, const RunProgress& progress = {});

} // namespace table_family
