// Runs an instrument's model from its shipped default file with a few values changed.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "instrument.h"
#include "parameter_file.h"

struct InstrumentResults {
    ParameterSet held;
    SeriesSet series{1};
    RunReport report;

    const double* operator[](int i) const { return series[i]; }
    int samples() const { return report.recorded; }
};

inline std::string defaultFileOf(const InstrumentDescription& instrument)
{
    return std::string(GYRO_SOURCE_DIR) + "/" + instrument.program + "/" + instrument.parameterFile;
}

// Loads the default file, lets `edit` change the held values, then allocates and runs.
inline InstrumentResults runInstrumentWith(const InstrumentDescription& instrument,
                                           const std::function<void(ParameterSet&)>& edit = {})
{
    InstrumentResults r;
    r.held.assign(instrument.rows.size(), 0.0f);
    EXPECT_EQ(loadParameterSet(defaultFileOf(instrument), instrument.rows, r.held).valuesRead,
              static_cast<int>(instrument.rows.size()));
    if (edit)
        edit(r.held);
    r.series = SeriesSet(static_cast<int>(instrument.seriesNames.size()));
    const RunSettings s = runSettingsOf(r.held);
    EXPECT_FALSE(r.series.allocate(s.stopTime, s.printStep));
    runge rk(instrument.stateSize);
    const InstrumentRun run = runInstrument(instrument, r.held, rk, r.series);
    EXPECT_FALSE(run.error);
    r.report = run.report;
    return r;
}

// Largest magnitude of series i over the recorded samples.
inline double peak(const InstrumentResults& r, int i)
{
    double m = 0;
    for (int j = 0; j < r.samples(); ++j)
        m = std::max(m, std::fabs(r[i][j]));
    return m;
}
