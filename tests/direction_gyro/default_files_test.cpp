/*
 * Runs the parameter file of each gyro program, with and without the gimbal, through the same path
 * as a real run: load, allocate the series, integrate. It then checks that the results fit the
 * graphs' fixed scales and that no curve is flat. Every stage is asserted before the next one uses
 * its result.
 */
#include <string>

#include <gtest/gtest.h>

#include "orthodrome_sim/model.h"
#include "pendulum_sim/model.h"

using namespace kernel;

using namespace direction_gyro;

namespace {

// One file to run and the largest absolute values its curves may reach; `pendulum` picks the model
// class that must go with `program`.
struct DefaultVariant {
    const DirectionGyroProgram* program;
    GimbalVariant variant;
    bool pendulum;
    double rateScale, angleScale, dampingScale;   // the graphs' fixed scales
};

} // namespace

class DefaultVariantFile : public testing::TestWithParam<DefaultVariant> {};

TEST_P(DefaultVariantFile, RunsInsideTheFixedGraphScales)
{
    const auto c = GetParam();
    const std::string path = std::string(GYRO_SOURCE_DIR) + "/" + c.program->program + "/" + c.program->program +
                             c.program->suffix(c.variant);
    DirectionGyroParams params;
    // A true result means an error here, hence ASSERT_FALSE; going on would integrate parameters
    // that were not loaded.
    ASSERT_FALSE(loadParameters(path, *c.program, c.variant, params));
    SeriesSet series(seriesCount);
    ASSERT_FALSE(series.allocate(runSettingsOf(params), params.I[time0]));
    runge rk(5);
    DirectionGyroRun run;
    if (c.pendulum) {
        pendulum::Model model(params);
        run = runDirectionGyro(model, rk, series, params);
    } else {
        orthodrome::Model model(params);
        run = runDirectionGyro(model, rk, series, params);
    }
    ASSERT_FALSE(run.error);
    EXPECT_GE(run.report.recorded, 300);
    EXPECT_LE(run.report.steps, 300000);
    // Indexed by series: 0 and 1 are rates, 2 and 3 angles, 4 damping. For the orthodrome files
    // that allows 50, 50, 6.28, 6.28 and 400.
    const double scales[5] = {c.rateScale, c.rateScale, c.angleScale, c.angleScale, c.dampingScale};
    for (int i = 0; i < 5; ++i) {
        EXPECT_LE(series.stats[i].maxAbs, scales[i]) << i;
        EXPECT_GT(series.stats[i].max - series.stats[i].min, 0.0f) << "series " << i << " does not move";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DefaultVariantFile,
    testing::Values(DefaultVariant{&orthodrome::program(), GimbalVariant::without, false, 50, 6.28, 400},
                    DefaultVariant{&orthodrome::program(), GimbalVariant::with, false, 50, 6.28, 400},
                    DefaultVariant{&pendulum::program(), GimbalVariant::without, true, 10, 0.628, 8},
                    DefaultVariant{&pendulum::program(), GimbalVariant::with, true, 10, 0.628, 8}),
    [](const testing::TestParamInfo<DefaultVariant>& info) {
        // The suffix keeps the two variants of one program apart, as test names within a suite
        // must be unique.
        return std::string(info.param.program->program) +
               (info.param.variant == GimbalVariant::with ? "_with_gimbal" : "_without_gimbal");
    });
