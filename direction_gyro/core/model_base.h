// What the orthodromy indicator and the gyro-pendulum share: the state, the
// time-varying damping, the inertias of the rotor and its frames, the recorded
// series, and the run protocol with its progress report.
#pragma once

#include <functional>

#include "common/kernel/trig.h"
#include "direction_gyro/core/parameters.h"

namespace direction_gyro {

// Time, the outer and inner frame rates wa, wb, and their angles a (alfa), b (beta).
namespace state {
enum : int { t, wa, wb, a, b, count };
}

// A rotor of momentum H in an inner frame (beta) inside an outer frame (alfa), with
// K = J + Jcos - Jsin:
//   Jout wa' = K sin 2b wa wb - Da wa - H cos b wb + (program's unbalance) + Ma cos(wMa t)
//   Jin  wb' = -Db wb - K sin 2b wa^2 / 2 + H cos b wa + (program's unbalance) + Mb cos(wMb t)
// Jout depends on b; Da, Db vary periodically in time.
class ModelBase {
public:
    static constexpr int stateSize = state::count;
    static constexpr int seriesCount = direction_gyro::seriesCount;
    static constexpr int timeIndex = state::t;

    ModelBase(const DirectionGyroParams& params, const GimbalLineRoles& roles);

    // Start state from I0..I4, and the derived quantities at it for sample 0.
    void start(kernel::runge& rk);
    void record(const kernel::runge& rk, double* values) const;

    // Derived quantities, each rounded to single precision when stored.
    float Da = 0, Db = 0, Jout = 0, Jin = 0;

protected:
    // Time-dependent terms, shared by stages 2 and 3 of a step, with the damping
    // coefficients formed from them.
    struct TimeTerms {
        double t;
        long double dampCos, forceCosAlfa, forceCosBeta;
        float Da, Db;
    };
    const TimeTerms& timeTermsAt(double t);
    // Da, Db from the time terms (Jin is a constant of the run, Jout the program's own).
    void updateDamping(const TimeTerms& terms);

    // What formulas 7 and 8 of both programs read at one evaluation, after Da, Db,
    // Jout and Jin have been formed from the trial state.
    struct Evaluation {
        const TimeTerms& terms;
        long double wa, wb;
        kernel::SinCos b;
        long double sin2b, Jo, Ji, H;
    };
    Evaluation evaluate(const double* trial);

    long double p(Param i) const { return params_.P[i]; }
    long double innerFrameInertia() const { return params_.P[roles_.innerFrameInertia]; }
    long double sinInertia() const { return params_.P[roles_.sinInertia]; }
    long double cosInertia() const { return params_.P[roles_.cosInertia]; }
    // K = rotorInertia + cosInertia - sinInertia, and the unbalance moment factor:
    // constants of the run, formed once.
    long double K() const { return K_; }
    long double unbalance() const { return unbalance_; }

    DirectionGyroParams params_;
    GimbalLineRoles roles_;
    long double K_, unbalance_;
    TimeTerms terms_{};
    bool termsValid_ = false;

private:
    virtual void updateJout(long double sinB, long double cosB) = 0;
};

// The run of both programs on allocated series: refuses what kernel::checkRun
// refuses, then records with statistics
// started from sample 0, reporting trunc(100 t / stopTime) once per recorded sample.
struct DirectionGyroRun {
    std::optional<kernel::RunRefusal> error;
    kernel::RunReport report;
};
// Told trunc(100 t / stopTime) at every recorded sample; returns false to stop.
using ProgressCallback = std::function<bool(int percent)>;

template <class Model>
DirectionGyroRun runDirectionGyro(Model& model, kernel::runge& rk, kernel::SeriesSet& out, const DirectionGyroParams& params,
                                  const ProgressCallback& progress = {})
{
    const kernel::RunSettings s = runSettingsOf(params);
    const double start = params.I[time0];
    if (auto error = kernel::checkRun(s, start, out))
        return {error, {}};
    const long double stop = s.stopTime;
    auto report = kernel::runSampled(model, rk, out, s, kernel::StatsStart::fromFirstSample, [&](double t) {
        return !progress || progress(static_cast<int>(100.0L * t / stop));
    });
    return {std::nullopt, report};
}

} // namespace direction_gyro
