// Runs an instrument's model from its shipped default file with a few values changed.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_family/core/instrument.h"
#include "table_family/core/parameter_file.h"

struct InstrumentResults {
    table_family::ParameterSet held;
    kernel::SeriesSet series{1};
    kernel::RunReport report;

    const double* operator[](int i) const { return series[i]; }
    int samples() const { return report.recorded; }
};

inline std::string defaultFileOf(const table_family::InstrumentDescription& instrument)
{
    return std::string(GYRO_SOURCE_DIR) + "/" + instrument.program + "/" + instrument.parameterFile;
}

// Loads the default file, lets `edit` change the held values, then allocates and runs.
inline InstrumentResults runInstrumentWith(const table_family::InstrumentDescription& instrument,
                                           const std::function<void(table_family::ParameterSet&)>& edit = {})
{
    InstrumentResults r;
    r.held.assign(instrument.rows.size(), 0.0f);
    EXPECT_EQ(table_family::loadParameterSet(defaultFileOf(instrument), instrument.rows, r.held).valuesRead,
              static_cast<int>(instrument.rows.size()));
    if (edit)
        edit(r.held);
    r.series = kernel::SeriesSet(static_cast<int>(instrument.seriesNames.size()));
    const kernel::RunSettings s = table_family::runSettingsOf(r.held);
    EXPECT_FALSE(r.series.allocate(s));
    kernel::runge rk(instrument.stateSize);
    const table_family::InstrumentRun run = table_family::runInstrument(instrument, r.held, rk, r.series);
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

// The classical RK4 in long double on a textbook system y' = f(t, y), written apart
// from the project's integrator, at `substeps` steps per model step of h; returns the
// state at each of `samples` recording instants, `stepsPerSample` model steps apart.
template <std::size_t N, class Rhs>
std::vector<std::array<long double, N>> referenceRun(Rhs f, std::array<long double, N> y, double h, int substeps,
                                                     int stepsPerSample, int samples)
{
    using State = std::array<long double, N>;
    auto axpy = [](const State& a, long double s, const State& b) {
        State r;
        for (std::size_t i = 0; i < N; ++i) r[i] = a[i] + s * b[i];
        return r;
    };
    const long double dt = static_cast<long double>(h) / substeps;
    std::vector<State> out{y};
    long double t = 0;
    for (long long step = 1; static_cast<int>(out.size()) < samples; ++step) {
        for (int k = 0; k < substeps; ++k) {
            const State k1 = f(t, y), k2 = f(t + dt / 2, axpy(y, dt / 2, k1));
            const State k3 = f(t + dt / 2, axpy(y, dt / 2, k2)), k4 = f(t + dt, axpy(y, dt, k3));
            for (std::size_t i = 0; i < N; ++i)
                y[i] += dt / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
            t += dt;
        }
        if (step % stepsPerSample == 0)
            out.push_back(y);
    }
    return out;
}

// Driven damped oscillator x'' = F cos(w t)/m - c x'/m - w0^2 x from rest, closed form.
inline double drivenOscillator(double F, double w, double m, double c, double w0sq, double t)
{
    const long double g = c / (2.0L * m), wd = std::sqrt(w0sq - g * g);
    const long double R = (F / m) / std::sqrt((w0sq - w * w) * (w0sq - w * w) + 4 * g * g * w * w);
    const long double phi = std::atan2(2 * g * w, w0sq - w * w);
    // Transient chosen so that x(0) = 0 and x'(0) = 0.
    const long double A = -R * std::cos(phi);
    const long double B = (g * A - R * w * std::sin(phi)) / wd;
    return static_cast<double>(R * std::cos(w * t - phi) + std::exp(-g * t) * (A * std::cos(wd * t) + B * std::sin(wd * t)));
}

