// Both families pass every run through one check: a table program refuses, as a
// direction gyro does, a run that would record past the end of its series.
#include <gtest/gtest.h>

#include "gyroaccel_sim/model.h"
#include "tests/models/model_fixture.h"

using namespace table_family;

TEST(RunCheck, ATableProgramRefusesARunThatWouldRecordPastItsSeries)
{
    const InstrumentDescription& instrument = gyroaccel::instrument();
    ParameterSet held(instrument.rows.size(), 0.0f);
    ASSERT_EQ(loadParameterSet(defaultFileOf(instrument), instrument.rows, held).valuesRead,
              static_cast<int>(instrument.rows.size()));
    // A record every 0.7 s (N = 1) for a print step of 1 s: 1430 samples, room for 1100.
    held[0] = 0.7f;
    held[1] = 1.0f;
    held[2] = 1000.0f;
    kernel::SeriesSet series(static_cast<int>(instrument.seriesNames.size()));
    ASSERT_FALSE(series.allocate(held[2], held[1]));
    kernel::runge rk(instrument.stateSize);
    const InstrumentRun run = runInstrument(instrument, held, rk, series);
    ASSERT_TRUE(run.error);
    EXPECT_EQ(*run.error, "Шаг печати 1 с не кратен шагу расчета 0.7 с: точки пишутся через 1 шаг(а), и расчет "
                          "записывает 1430 точек, а результаты рассчитаны на 1100.");
    EXPECT_EQ(run.report.steps, 0);
}
