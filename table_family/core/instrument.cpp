#include "table_family/core/instrument.h"

namespace kernel {

InstrumentRun runInstrument(const InstrumentDescription& instrument, ParameterSet& held, runge& rk,
                            SeriesSet& out, const RunProgress& progress)
{
    if (auto error = checkRunSettings(runSettingsOf(held)))
        return {error, {}};
    if (!out.allocated())
        return {std::string("Результаты расчета не размещены в памяти."), {}};
    return {std::nullopt, instrument.run(held, rk, out, progress)};
}

} // namespace kernel
