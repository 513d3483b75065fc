/*
 * Runs an instrument and collects its modes through the function pointers in its description.
 */
#include "table_family/core/instrument.h"

using namespace kernel;

namespace table_family {

InstrumentRun runInstrument(const InstrumentDescription& instrument, ParameterSet& held, runge& rk,
                            SeriesSet& out, const RunProgress& progress)
{
    // A refusal returns before the model is built, so held and rk stay as they were and the report
    // is value-initialised.
    if (auto error = checkRun(runSettingsOf(held), 0.0, out))
        return {error, {}};
    return {std::nullopt, instrument.run(held, rk, out, progress)};
}

kernel::Dynamics dynamicsOf(const InstrumentDescription& instrument, const ParameterSet& held)
{
    // These three callbacks default to null, and a null one gives an empty list; run has no such
    // test and must be set.
    const std::vector<kernel::Oscillation> formulas =
        instrument.oscillations ? instrument.oscillations(held) : std::vector<kernel::Oscillation>{};
    const std::vector<kernel::Eigenmode> modes =
        instrument.eigenmodes ? instrument.eigenmodes(held) : std::vector<kernel::Eigenmode>{};
    const std::vector<kernel::ModeCoordinate> coordinates =
        instrument.modeCoordinates ? instrument.modeCoordinates(held) : std::vector<kernel::ModeCoordinate>{};
    return kernel::dynamicsOf(modes, formulas, coordinates);
}

} // namespace table_family
