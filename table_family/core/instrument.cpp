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

} // namespace table_family
