/*
 * Holds the default parameter files and row tables of three table programs to their expected
 * contents. For each program, one test rebuilds the file's text from the nominal values in the
 * rows and compares it with the file itself, and another runs the instrument and checks its step
 * count. A separate test fixes the row counts and the uniqueness of identifiers.
 */
#include <set>
#include <string>

#include "common/kernel/text_io.h"
#include "dadidavi/model.h"
#include "gimbal_sim/model.h"
#include "gyroaccel_sim/model.h"
#include "tests/line_breaks.h"
#include "tests/models/model_fixture.h"

using namespace kernel;
using namespace table_family;

namespace {

struct DefaultCase {
    const InstrumentDescription* instrument;
    int runSteps;
};

} // namespace

class DefaultFile : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultFile, HoldsTheNominalValuesInTheRowFormats)
{
    const InstrumentDescription& instrument = *GetParam().instrument;
    // Filled in row order, so that a parameter's index, such as gyroaccel::OM, finds its value
    // here; the exception below therefore has to follow the loop.
    ParameterSet nominal;
    for (const ParameterRow& row : instrument.rows) {
        const auto value = nominalValue(row.nominal);
        ASSERT_TRUE(value) << row.identifier;
        nominal.push_back(*value);
    }
    // The base rate starts at 1 rather than the lower end of its range, so that the
    // default run shows the gyroscopic effect and its drift.
    if (&instrument == &gyroaccel::instrument())
        nominal[gyroaccel::OM] = 1.0f;
    // The comparison is of text, not numbers: a value written in another format fails even if it
    // parses to the same number.
    EXPECT_EQ(withSystemLineBreaks(*readWholeFile(defaultFileOf(instrument))), formatParameterFile(instrument.rows, nominal));
}

TEST_P(DefaultFile, RunsTheNominalNumberOfSteps)
{
    const auto r = runInstrumentWith(*GetParam().instrument);
    EXPECT_NEAR(static_cast<double>(r.report.steps), GetParam().runSteps, 1);
}

INSTANTIATE_TEST_SUITE_P(Programs, DefaultFile,
                         testing::Values(DefaultCase{&gyroaccel::instrument(), 30000},
                                         DefaultCase{&gimbal::instrument(), 3999},
                                         DefaultCase{&dadidavi::instrument(), 39667}),
                         [](const testing::TestParamInfo<DefaultCase>& info) {
                             // The program's name becomes the end of the test's name, so it must
                             // be unique and made of characters GoogleTest accepts there.
                             return std::string(info.param.instrument->program);
                         });

TEST(ParameterRows, CountsMatchTheWindowLayoutAndEachRowIsNamedOnce)
{
    EXPECT_EQ(gyroaccel::instrument().rows.size(), 38u);
    EXPECT_EQ(gimbal::instrument().rows.size(), 33u);
    EXPECT_EQ(dadidavi::instrument().rows.size(), 30u);
    // A row's edit is named by its identifier, as overrides and studies name it.
    for (const auto* instrument : {&gyroaccel::instrument(), &gimbal::instrument(), &dadidavi::instrument()}) {
        // A new set for each instrument: two programs may share an identifier, but insert reports
        // a repeat within one.
        std::set<std::string> names;
        for (const table_family::ParameterRow& row : instrument->rows)
            EXPECT_TRUE(names.insert(row.identifier).second) << instrument->program << ": " << row.identifier;
    }
    // Pins a position as well as a name: a row added or removed before index 37 would move rr.
    EXPECT_STREQ(gyroaccel::parameterRows[37].identifier, "rr");
}
