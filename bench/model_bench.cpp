// Cost of one RK4 step of each model with our integrator, and of the same right-hand
// side under Boost.Odeint's runge_kutta4, the stepper a C++ developer would otherwise
// reach for; and the cost of a whole nominal run of every program of the list.
#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <boost/numeric/odeint/stepper/runge_kutta4.hpp>

#include "dadidavi/model.h"
#include "gimbal_sim/model.h"
#include "gyroaccel_sim/model.h"
#include "orthodrome_sim/model.h"
#include "pendulum_sim/model.h"
#include "table_family/core/parameter_file.h"
#include "common/kernel/study.h"

using namespace kernel;
using namespace table_family;

namespace {

ParameterSet nominalSet(const InstrumentDescription& instrument)
{
    ParameterSet held(instrument.rows.size(), 0.0f);
    loadParameterSet(std::string(GYRO_SOURCE_DIR) + "/" + instrument.program + "/" + instrument.parameterFile,
                     instrument.rows, held);
    return held;
}

direction_gyro::DirectionGyroParams nominalParams(const direction_gyro::DirectionGyroProgram& program,
                                                 direction_gyro::GimbalVariant variant)
{
    direction_gyro::DirectionGyroParams params;
    const std::string path = std::string(GYRO_SOURCE_DIR) + "/" + program.program + "/" + program.program +
                             program.suffix(variant);
    if (auto error = direction_gyro::loadParameters(path, program, variant, params))
        throw std::runtime_error(*error);
    return params;
}

// A model at its start state, stepped by our integrator or by Boost.Odeint's
// runge_kutta4 on the same right-hand side (the model takes its time from the
// state; odeint's own time is not used).
// It owns its parameters (a model may keep a pointer to them), so it is neither
// copied nor moved: the functions below return it as a prvalue.
template <class Model, class Params, bool odeint = false>
class Stepper {
public:
    Stepper(const Params& params, double h) : params_(params), model_(params_), rk_(Model::stateSize), h_(h)
    {
        std::fill(rk_.accum().begin(), rk_.accum().end(), 0.0);
        model_.start(rk_);
        std::copy(rk_.accum().begin(), rk_.accum().end(), x_.begin());
    }

    void step()
    {
        if constexpr (odeint) {
            auto rhs = [this](const State& y, State& dydt, double) { model_.derivatives(y.data(), y.data(), dydt.data()); };
            stepper_.do_step(rhs, x_, 0.0, h_);
        } else {
            rk_.step([this](const double* trial, const double* accum, double* d) { model_.derivatives(trial, accum, d); },
                     h_);
        }
    }
    double time() const { return odeint ? x_[Model::timeIndex] : rk_.accum()[Model::timeIndex]; }

    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;

private:
    using State = std::array<double, Model::stateSize>;
    Params params_;
    Model model_;
    runge rk_;
    State x_{};
    boost::numeric::odeint::runge_kutta4<State> stepper_;
    double h_;
};

template <class Model, bool odeint>
Stepper<Model, ParameterSet, odeint> tableStepper(const InstrumentDescription& instrument)
{
    const ParameterSet held = nominalSet(instrument);
    return {held, runSettingsOf(held).calcStep};
}

template <class Model, bool odeint>
Stepper<Model, direction_gyro::DirectionGyroParams, odeint>
directionGyroStepper(const direction_gyro::DirectionGyroProgram& program, direction_gyro::GimbalVariant variant)
{
    const direction_gyro::DirectionGyroParams params = nominalParams(program, variant);
    return {params, params.P[direction_gyro::calcStep]};
}

// One step per iteration; the final time feeds a counter so that nothing is
// optimised away.
template <class S>
void steps(benchmark::State& state, S&& stepper)
{
    for (auto _ : state)
        stepper.step();
    state.counters["t_end"] = stepper.time();
}

// Two steppers timed alternately in batches within one benchmark, so that the
// ratio of their step costs is measured under the same load: `ratio` is the cost
// of a step of `a` over that of `b`.
template <class A, class B>
void stepRatio(benchmark::State& state, A&& a, B&& b)
{
    using Clock = std::chrono::steady_clock;
    constexpr int batch = 2000;
    Clock::duration spentA{}, spentB{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            a.step();
        const auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i)
            b.step();
        spentA += t1 - t0;
        spentB += Clock::now() - t1;
    }
    state.counters["ratio"] = std::chrono::duration<double>(spentA) / std::chrono::duration<double>(spentB);
    state.counters["t_end"] = a.time() + b.time();
}

// A whole run of a listed program from its shipped file, as gyro_export and the
// windows make it (the file read, the series made, the model run).
void listedRun(benchmark::State& state, const kernel::ProgramDescription& program, const kernel::ProgramVariant& variant)
{
    kernel::ProgramRunRequest request{.defaultFolder = std::string(GYRO_SOURCE_DIR) + "/" + program.name};
    if (variant.name)
        request.variant = variant.name;
    kernel::ProgramRun run;
    for (auto _ : state) {
        if (auto error = program.run(request, run, {})) {
            state.SkipWithError(error->c_str());
            return;
        }
        benchmark::DoNotOptimize(run.series[0]);
    }
    state.counters["samples"] = run.rows;
}

} // namespace

template <class Model>
void registerModel(const char* name, const InstrumentDescription& instrument)
{
    const std::string n = name;
    benchmark::RegisterBenchmark(("step/ours/" + n).c_str(), [&instrument](benchmark::State& s) {
        steps(s, tableStepper<Model, false>(instrument));
    });
    benchmark::RegisterBenchmark(("step/odeint/" + n).c_str(), [&instrument](benchmark::State& s) {
        steps(s, tableStepper<Model, true>(instrument));
    });
    benchmark::RegisterBenchmark(("step/ours_to_odeint/" + n).c_str(), [&instrument](benchmark::State& s) {
        stepRatio(s, tableStepper<Model, false>(instrument), tableStepper<Model, true>(instrument));
    });
}

// A direction-gyro model's steps alone, against odeint's and against a step of
// gyroaccel_sim.
template <class Model>
void registerDirectionGyro(const direction_gyro::DirectionGyroProgram& program, direction_gyro::GimbalVariant variant)
{
    const std::string n = std::string(program.program) + "/" +
                          (variant == direction_gyro::GimbalVariant::with ? "with_gimbal" : "without_gimbal");
    const auto* p = &program;
    benchmark::RegisterBenchmark(("step/ours/" + n).c_str(), [p, variant](benchmark::State& s) {
        steps(s, directionGyroStepper<Model, false>(*p, variant));
    });
    benchmark::RegisterBenchmark(("step/odeint/" + n).c_str(), [p, variant](benchmark::State& s) {
        steps(s, directionGyroStepper<Model, true>(*p, variant));
    });
    benchmark::RegisterBenchmark(("step/ours_to_odeint/" + n).c_str(), [p, variant](benchmark::State& s) {
        stepRatio(s, directionGyroStepper<Model, false>(*p, variant), directionGyroStepper<Model, true>(*p, variant));
    });
    benchmark::RegisterBenchmark(("step/to_gyroaccel_sim/" + n).c_str(), [p, variant](benchmark::State& s) {
        stepRatio(s, directionGyroStepper<Model, false>(*p, variant),
                  tableStepper<gyroaccel::Model, false>(gyroaccel::instrument()));
    });
}

// A study of 16 points of dadidavi (its whole shipped run each) on every core
// against the same 16 runs one after another; the ratio is the study's time over
// the sequential time, side by side in one process.
kernel::StudyRequest dadidaviStudy(int jobs)
{
    kernel::StudyRequest request;
    request.program = kernel::findProgram("dadidavi");
    request.files.defaultFolder = std::string(GYRO_SOURCE_DIR) + "/dadidavi";
    request.parameter = "baseRate";
    request.from = 0.5;
    request.to = 2;
    request.points = 16;
    request.measures = {{"Fi", kernel::Measure::amplitude}};
    request.jobs = jobs;
    return request;
}

void studyRatio(benchmark::State& state)
{
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double parallel = 0, sequential = 0;
    for (auto _ : state) {
        for (const int jobs : {cores, 1}) {
            kernel::StudyResult result;
            const auto start = std::chrono::steady_clock::now();
            if (kernel::runStudy(dadidaviStudy(jobs), result))
                state.SkipWithError("the study failed");
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            (jobs == 1 ? sequential : parallel) += seconds;
        }
    }
    state.counters["parallel_s"] = parallel / static_cast<double>(state.iterations());
    state.counters["sequential_s"] = sequential / static_cast<double>(state.iterations());
    state.counters["ratio"] = parallel / sequential;
    state.counters["cores"] = cores;
}

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("study/16_points_parallel_to_sequential/dadidavi", studyRatio)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    registerModel<gyroaccel::Model>("gyroaccel_sim", gyroaccel::instrument());
    registerModel<gimbal::Model>("gimbal_sim", gimbal::instrument());
    registerModel<dadidavi::Model>("dadidavi", dadidavi::instrument());
    for (auto variant : {direction_gyro::GimbalVariant::without, direction_gyro::GimbalVariant::with}) {
        registerDirectionGyro<orthodrome::Model>(orthodrome::program(), variant);
        registerDirectionGyro<pendulum::Model>(pendulum::program(), variant);
    }
    // Every program of the list, every way it runs.
    for (const kernel::ProgramDescription* program : kernel::programs())
        for (const kernel::ProgramVariant& variant : program->variants) {
            const std::string name = std::string("run/") + program->name + (variant.name ? "/" : "") +
                                     (variant.name ? variant.name : "");
            benchmark::RegisterBenchmark(name.c_str(), [program, &variant](benchmark::State& s) {
                listedRun(s, *program, variant);
            })->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
