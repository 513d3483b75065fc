// Cost of one RK4 step of each model with our integrator, and of the same right-hand
// side under Boost.Odeint's runge_kutta4, the stepper a C++ developer would otherwise
// reach for; and the cost of a whole nominal run.
#include <array>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/numeric/odeint/stepper/runge_kutta4.hpp>

#include "dadidavi/model.h"
#include "gimbal_sim/model.h"
#include "gyroaccel_sim/model.h"
#include "orthodrome_sim/model.h"
#include "pendulum_sim/model.h"
#include "parameter_file.h"

using namespace kernel;

namespace {

ParameterSet nominalSet(const InstrumentDescription& instrument)
{
    ParameterSet held(instrument.rows.size(), 0.0f);
    loadParameterSet(std::string(GYRO_SOURCE_DIR) + "/" + instrument.program + "/" + instrument.parameterFile,
                     instrument.rows, held);
    return held;
}

// Each benchmark integrates from the model's start state; the results feed a
// counter so that nothing is optimised away.
template <class Model>
void ourStep(benchmark::State& state, const InstrumentDescription& instrument)
{
    ParameterSet held = nominalSet(instrument);
    Model model(held);
    runge rk(Model::stateSize);
    std::fill(rk.accum.begin(), rk.accum.end(), 0.0);
    model.start(rk);
    const double h = held[0];
    auto derivatives = [&model](const double* trial, const double* accum, double* d) {
        model.derivatives(trial, accum, d);
    };
    for (auto _ : state)
        rk.step(derivatives, h);
    benchmark::DoNotOptimize(rk.accum.data());
    state.counters["t_end"] = rk.accum[Model::timeIndex];
}

template <class Model>
void odeintStep(benchmark::State& state, const InstrumentDescription& instrument)
{
    using State = std::array<double, Model::stateSize>;
    ParameterSet held = nominalSet(instrument);
    Model model(held);
    runge rk(Model::stateSize);
    std::fill(rk.accum.begin(), rk.accum.end(), 0.0);
    model.start(rk);
    State x;
    std::copy(rk.accum.begin(), rk.accum.end(), x.begin());
    const double h = held[0];
    boost::numeric::odeint::runge_kutta4<State> stepper;
    // The model takes its time from the state; odeint's own time is not used.
    auto rhs = [&](const State& y, State& dydt, double) { model.derivatives(y.data(), y.data(), dydt.data()); };
    double t = 0.0;
    for (auto _ : state) {
        stepper.do_step(rhs, x, t, h);
        t += h;
    }
    benchmark::DoNotOptimize(x.data());
    state.counters["t_end"] = x[Model::timeIndex];
}

void wholeRun(benchmark::State& state, const InstrumentDescription& instrument)
{
    ParameterSet held = nominalSet(instrument);
    SeriesSet series(static_cast<int>(instrument.seriesNames.size()));
    series.allocate(held[2], held[1]);
    runge rk(instrument.stateSize);
    std::int64_t steps = 0;
    for (auto _ : state) {
        steps = runInstrument(instrument, held, rk, series).report.steps;
        benchmark::DoNotOptimize(series[0]);
    }
    state.counters["steps"] = static_cast<double>(steps);
}

template <class Model>
void directionGyroRun(benchmark::State& state, const direction_gyro::DirectionGyroProgram& program,
                      direction_gyro::GimbalVariant variant)
{
    using namespace direction_gyro;
    DirectionGyroParams params;
    const std::string path = std::string(GYRO_SOURCE_DIR) + "/" + program.program + "/" + program.program +
                             program.suffix(variant);
    if (auto error = loadParameters(path, program, variant, params)) {
        state.SkipWithError(error->c_str());
        return;
    }
    SeriesSet series(seriesCount);
    series.allocate(params.P[stopTime], params.P[printStep]);
    runge rk(5);
    DirectionGyroRun run;
    for (auto _ : state) {
        Model model(params);
        run = runDirectionGyro(model, rk, series, params, [](int) { return true; });
        benchmark::DoNotOptimize(series[0]);
    }
    state.counters["steps"] = static_cast<double>(run.report.steps);
    state.counters["samples"] = run.report.recorded;
}

} // namespace

template <class Model>
void registerModel(const char* name, const InstrumentDescription& instrument)
{
    const std::string n = name;
    benchmark::RegisterBenchmark(("step/ours/" + n).c_str(),
                                 [&instrument](benchmark::State& s) { ourStep<Model>(s, instrument); });
    benchmark::RegisterBenchmark(("step/odeint/" + n).c_str(),
                                 [&instrument](benchmark::State& s) { odeintStep<Model>(s, instrument); });
    benchmark::RegisterBenchmark(("run/" + n).c_str(), [&instrument](benchmark::State& s) { wholeRun(s, instrument); })
        ->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    registerModel<gyroaccel::Model>("gyroaccel_sim", gyroaccel::instrument());
    registerModel<gimbal::Model>("gimbal_sim", gimbal::instrument());
    registerModel<dadidavi::Model>("dadidavi", dadidavi::instrument());
    using direction_gyro::GimbalVariant;
    for (auto variant : {GimbalVariant::without, GimbalVariant::with}) {
        const std::string suffix = variant == GimbalVariant::with ? "with_gimbal" : "without_gimbal";
        benchmark::RegisterBenchmark(("run/orthodrome_sim/" + suffix).c_str(), [variant](benchmark::State& s) {
            directionGyroRun<orthodrome::Model>(s, orthodrome::program(), variant);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("run/pendulum_sim/" + suffix).c_str(), [variant](benchmark::State& s) {
            directionGyroRun<pendulum::Model>(s, pendulum::program(), variant);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
