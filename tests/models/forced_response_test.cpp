// RK4's distortion of forced oscillations: the steady ratio the check computes agrees
// with RK4 itself on one mode, and with the table programs' own runs: where it notes
// an error, the resonance amplitudes are that much off; where it is silent, they lie
// within 1 % of the converged ones.
#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/kernel/oscillations.h"
#include "common/kernel/run_messages.h"
#include "tests/models/listed_runs.h"

using namespace kernel;
namespace fs = std::filesystem;

namespace {

// RK4 on q' = λq + e^{iωt} from rest, long enough for the start to have died out; the
// last step's amplitude over the exact steady one.
std::complex<double> integratedRatio(std::complex<double> lambda, double omega, double h)
{
    using C = std::complex<double>;
    auto f = [&](double t, C q) { return lambda * q + std::polar(1.0, omega * t); };
    C q = 0;
    const long steps = static_cast<long>(std::ceil(40 / (-lambda.real() * h)));   // 40 time constants
    double t = 0;
    for (long n = 0; n < steps; ++n, t = n * h) {
        const C k1 = f(t, q), k2 = f(t + h / 2, q + h / 2 * k1), k3 = f(t + h / 2, q + h / 2 * k2),
                k4 = f(t + h, q + h * k3);
        q += h / 6 * (k1 + 2.0 * k2 + 2.0 * k3 + k4);
    }
    const C exact = std::polar(1.0, omega * t) / (C(0, omega) - lambda);
    return q / exact;
}

} // namespace

TEST(ForcedResponse, TheSteadyRatioIsWhatRk4Gives)
{
    struct Case {
        std::complex<double> lambda;
        double omega, h;
    };
    // A light resonance at ω·h = 0.63 (17 % low), detuned, far below and far above.
    for (const Case c : {Case{{-22.2, 6279.2}, 6280, 1e-4}, Case{{-22.2, 6279.2}, 6400, 1e-4},
                         Case{{-50, 1000}, 300, 2e-4}, Case{{-5, 100}, 2000, 1e-4}, Case{{-3000, 0}, 500, 3e-4}}) {
        const std::complex<double> predicted = rk4ForcedResponse(c.lambda, c.omega, c.h);
        const std::complex<double> integrated = integratedRatio(c.lambda, c.omega, c.h);
        EXPECT_NEAR(predicted.real(), integrated.real(), 1e-9) << c.lambda << " at " << c.omega;
        EXPECT_NEAR(predicted.imag(), integrated.imag(), 1e-9) << c.lambda << " at " << c.omega;
    }
    // A fine step changes nothing.
    EXPECT_NEAR(std::abs(rk4ForcedResponse({-22.2, 6279.2}, 6280, 1e-6) - 1.0), 0, 1e-7);
}

namespace {

const ListedRun& listed(const std::string& program)
{
    static const std::vector<ListedRun> runs = listedRuns();
    const auto found = std::ranges::find_if(runs, [&](const ListedRun& r) { return r.program->name == program; });
    if (found == runs.end())
        throw std::runtime_error("no program " + program);
    return *found;
}

ProgramRun runWithStep(const std::string& program, double step, double printStep)
{
    ProgramRunRequest request{.defaultFolder = fs::path(GYRO_SOURCE_DIR) / program};
    request.overrides = {{"calcStep", step}, {"printStep", printStep}};
    ProgramRun run;
    if (auto error = listed(program).program->run(request, run, {}))
        ADD_FAILURE() << *error;
    return run;
}

// Each series' amplitude, (max − min) / 2, over the last quarter of the run.
std::vector<double> lateAmplitudes(const ProgramRun& run)
{
    std::vector<double> amplitudes;
    const int from = run.rows - run.rows / 4;
    for (int i = 0; i < run.series.count(); ++i) {
        const auto [lo, hi] = std::minmax_element(run.series[i] + from, run.series[i] + run.rows);
        amplitudes.push_back((*hi - *lo) / 2);
    }
    return amplitudes;
}

struct Measured {
    double worstError = 0;   // relative, of the series that oscillate most against the converged run
    double leastError = 0;
};

// The series' late amplitudes at `step` against a run at a tenth of it, on the same
// print step: of the series that oscillate (amplitude over a hundredth of the
// series' size), the largest and smallest relative error.
Measured measuredErrors(const std::string& program, double step, double printStep)
{
    const ProgramRun coarse = runWithStep(program, step, printStep);
    const ProgramRun fine = runWithStep(program, step / 10, printStep);
    EXPECT_EQ(coarse.rows, fine.rows);
    const std::vector<double> a = lateAmplitudes(coarse), converged = lateAmplitudes(fine);
    Measured m{0, 1e300};
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(converged[i] > 0.01 * fine.series.stats[i].maxAbs))
            continue;
        const double error = std::abs(a[i] / converged[i] - 1);
        m.worstError = std::max(m.worstError, error);
        m.leastError = std::min(m.leastError, error);
    }
    return m;
}

} // namespace

class ForcedResponseOfTablePrograms : public testing::TestWithParam<const char*> {};

TEST_P(ForcedResponseOfTablePrograms, ANotedErrorIsTheMeasuredOneAndAStepCalledFineIsWithinOnePercent)
{
    const std::string program = GetParam();
    ProgramRun shipped;
    ProgramRunRequest request{.defaultFolder = fs::path(GYRO_SOURCE_DIR) / program};
    ASSERT_FALSE(listed(program).program->run(request, shipped, {}));
    const double step = shipped.settings.calcStep, printStep = shipped.settings.printStep;
    const auto note = forcedResponseNote(step, shipped.dynamics);
    const Measured atShipped = measuredErrors(program, step, printStep);
    // gimbal_sim's step of 1E-4 s is the one the shipped files keep at ω·h = 0.63.
    ASSERT_EQ(note.has_value(), program == "gimbal_sim") << (note ? messageOf(*note) : "");
    if (!note) {
        EXPECT_LE(atShipped.worstError, kForcedAmplitudeError);
        return;
    }
    // Within 3 points of what the resonance's coordinates show: the one mode's error
    // in the coordinate it carries, the chained one in the coordinate driven through
    // every mode.
    EXPECT_LE(std::abs(std::abs(note->amplitudeError) - atShipped.leastError), 0.03);
    EXPECT_LE(std::abs(std::abs(note->chainedAmplitudeError) - atShipped.worstError), 0.03);
    // The step it advises is one the check calls fine, and is.
    ASSERT_GT(note->advisedStep, 0);
    EXPECT_FALSE(forcedResponseNote(note->advisedStep, shipped.dynamics));
    const Measured atAdvised = measuredErrors(program, note->advisedStep, printStep);
    EXPECT_LE(atAdvised.worstError, kForcedAmplitudeError);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ForcedResponseOfTablePrograms,
                         testing::Values("gyroaccel_sim", "gimbal_sim", "dadidavi"));
