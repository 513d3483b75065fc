// The step advice of every program and variant, tried by running it: the advised step
// runs to the end and agrees with a run at a quarter of it; a step a tenth past RK4's
// stability for the model's own modes is warned about; the shipped files are not.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/kernel/oscillations.h"
#include "tests/models/listed_runs.h"

using namespace kernel;
namespace fs = std::filesystem;

namespace {

ProgramRunRequest shippedRequest(const ListedRun& listed)
{
    ProgramRunRequest request{.defaultFolder = fs::path(GYRO_SOURCE_DIR) / listed.program->name};
    if (listed.variant.name)
        request.variant = listed.variant.name;
    return request;
}

// A print step that is a whole number of these steps, near the file's own.
double printStepFor(double step, double shippedPrintStep)
{
    return step * std::max(1.0, std::round(shippedPrintStep / step));
}

ProgramRun runWithStep(const ListedRun& listed, double step, double printStep)
{
    ProgramRunRequest request = shippedRequest(listed);
    request.overrides = {{"calcStep", step}, {"printStep", printStep}};
    ProgramRun run;
    if (auto error = listed.program->run(request, run, {}))
        ADD_FAILURE() << *error;
    return run;
}

bool warnsAboutTheStep(const ProgramRun& run)
{
    return std::ranges::any_of(run.warnings, [](const std::string& w) { return w.starts_with("Шаг расчета"); });
}

std::string stem(const char* file)
{
    const std::string name = file;
    return name.substr(0, name.rfind('.'));
}

// The advised step keeps every mode's phase within 0.01 rad and its amplitude within
// 0.5 % while the mode lasts; the curves may then differ from the quarter step's by
// about a percent of their size (measured: at most 1.6 %, gyroaccel_sim's Y rate).
constexpr double kAgreement = 0.02;

} // namespace

void PrintTo(const ListedRun& listed, std::ostream* os) { *os << listed.variant.file; }

class StepAdvice : public testing::TestWithParam<ListedRun> {};

TEST_P(StepAdvice, TheShippedStepIsNotWarnedAboutAndTheAdvisedOneRunsAndAgreesWithAQuarterOfIt)
{
    const ListedRun& listed = GetParam();
    ProgramRun shipped;
    ASSERT_FALSE(listed.program->run(shippedRequest(listed), shipped, {}));
    EXPECT_FALSE(warnsAboutTheStep(shipped)) << shipped.warnings.front();
    ASSERT_FALSE(shipped.dynamics.modes.empty());

    const double duration = shipped.settings.stopTime - shipped.startTime;
    const std::optional<double> advised = advisedStep(shipped.dynamics, duration);
    ASSERT_TRUE(advised);
    // Both record at the same times: the print step is whole in either step.
    const double printStep = printStepFor(*advised, shipped.settings.printStep);
    const ProgramRun coarse = runWithStep(listed, *advised, printStep);
    const ProgramRun fine = runWithStep(listed, *advised / 4, printStep);
    EXPECT_FALSE(warnsAboutTheStep(coarse)) << coarse.warnings.front();
    ASSERT_FALSE(coarse.divergedAt) << "advised " << *advised << " s diverged at " << *coarse.divergedAt;
    ASSERT_FALSE(fine.divergedAt);
    ASSERT_EQ(coarse.rows, fine.rows);
    for (int i = 0; i < coarse.series.count(); ++i) {
        const double size = fine.series.stats[i].maxAbs;
        double worst = 0;
        for (int k = 0; k < coarse.rows; ++k)
            worst = std::max(worst, std::fabs(coarse.series[i][k] - fine.series[i][k]));
        EXPECT_LE(worst, kAgreement * size) << "series " << i << " at the advised step " << *advised << " s";
    }
}

TEST_P(StepAdvice, AStepATenthPastStabilityIsWarnedAbout)
{
    const ListedRun& listed = GetParam();
    ProgramRun shipped;
    ASSERT_FALSE(listed.program->run(shippedRequest(listed), shipped, {}));
    const double limit = stableStepLimit(shipped.dynamics);
    ASSERT_TRUE(std::isfinite(limit));
    // A step that long may pass the run's end; the check comes before the run.
    const ProgramRun past = runWithStep(listed, 1.1 * limit, printStepFor(1.1 * limit, shipped.settings.printStep));
    ASSERT_TRUE(warnsAboutTheStep(past)) << "step " << 1.1 * limit << " s";
    EXPECT_NE(std::ranges::find_if(past.warnings, [](const std::string& w) { return w.find("неустойчив") != std::string::npos; }),
              past.warnings.end());
}

INSTANTIATE_TEST_SUITE_P(Files, StepAdvice, testing::ValuesIn(listedRuns()),
                         [](const testing::TestParamInfo<ListedRun>& info) { return stem(info.param.variant.file); });
