#include "table_family/core/instrument.h"

using namespace kernel;

namespace table_family {

InstrumentRun runInstrument(const InstrumentDescription& instrument, ParameterSet& held, runge& rk,
                            SeriesSet& out, const RunProgress& progress)
{
    if (auto error = checkRun(runSettingsOf(held), 0.0, out))
        return {error, {}};
    return {std::nullopt, instrument.run(held, rk, out, progress)};
}

kernel::Dynamics dynamicsOf(const InstrumentDescription& instrument, const ParameterSet& held)
{
    const std::vector<kernel::Oscillation> formulas =
        instrument.oscillations ? instrument.oscillations(held) : std::vector<kernel::Oscillation>{};
    const std::vector<std::complex<double>> values =
        instrument.eigenvalues ? instrument.eigenvalues(held) : std::vector<std::complex<double>>{};
    return kernel::dynamicsOf(values, formulas);
}

} // namespace table_family
