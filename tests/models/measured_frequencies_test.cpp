// The frequencies the windows print beside the parameters, against what a run of the
// same parameters measures: the model's own modes are what the student then sees.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/measures.h"
#include "common/kernel/program.h"

using namespace kernel;
namespace fs = std::filesystem;

namespace {

ProgramRun runOf(const char* program, const char* variant, std::vector<std::pair<std::string, double>> overrides = {})
{
    const ProgramDescription* p = findProgram(program);
    ProgramRunRequest request{.variant = std::string(variant), .defaultFolder = fs::path(GYRO_SOURCE_DIR) / program,
                              .overrides = std::move(overrides)};
    ProgramRun run;
    if (auto error = p->run(request, run, {}))
        ADD_FAILURE() << *error;
    return run;
}

int seriesNamed(const ProgramRun& run, const std::string& name)
{
    const auto at = std::ranges::find(run.names, name);
    return at == run.names.end() ? -1 : static_cast<int>(at - run.names.begin());
}

double measuredHz(const ProgramRun& run, const char* series)
{
    const int i = seriesNamed(run, series);
    const std::span<const double> values(&run.series[i][0], static_cast<std::size_t>(run.rows));
    const CurveMeasures m = measureCurve(values, run.settings.printStep);
    return m.frequencyHz.value_or(0);
}

const Mode* modeNamed(const Dynamics& d, const std::string& prefix)
{
    const auto at = std::ranges::find_if(d.modes, [&](const Mode& m) { return m.name.starts_with(prefix); });
    return at == d.modes.end() ? nullptr : &*at;
}

// No forcing and no varying damping: the instrument's own motion alone.
const std::vector<std::pair<std::string, double>> unforced = {
    {"forcedAmpBeta", 0}, {"forcedAmpAlfa", 0}, {"dampVarA", 0}, {"dampVarB", 0}};

} // namespace

TEST(MeasuredFrequencies, ThePrecessingAngleIsTimedByItsNutationNotByTheRamp)
{
    // Alfa precesses at m·g·l/H with the nutation on it.
    const ProgramRun run = runOf("orthodrome_sim", "without", unforced);
    const double formula = 0.4 / (2 * std::numbers::pi * 0.02);   // H/(2πJ) = 3.18 Hz
    EXPECT_NEAR(measuredHz(run, "Угол Альфа"), formula, 0.01 * formula);
}

TEST(MeasuredFrequencies, TheNutationWithTheGimbalIsTheOneTheRunShows)
{
    for (const char* program : {"orthodrome_sim", "pendulum_sim"}) {
        SCOPED_TRACE(program);
        // A push about Beta starts the nutation; Alfa starts level, so that the slow
        // pendulum swing stays small beside it.
        auto pushed = unforced;
        pushed.insert(pushed.end(), {{"alfa0", 0}, {"betaRate0", 0.5}});
        const ProgramRun run = runOf(program, "with", pushed);
        const Mode* nutation = modeNamed(run.dynamics, "Нутация");
        ASSERT_NE(nutation, nullptr) << dynamicsSummary(run.dynamics);
        const double shown = nutation->omega() / (2 * std::numbers::pi);
        EXPECT_NEAR(measuredHz(run, "Угловая скорость по Бета"), shown, 0.01 * shown);
    }
}
