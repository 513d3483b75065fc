// The instrument's own oscillations and the frequencies that drive it, as the
// parameters give them, and whether a step of RK4 can follow the fastest.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kernel {

struct Oscillation {
    std::string name;      // "Мода X (привод)", "Вынуждающая сила"
    double omega = 0;      // circular frequency, 1/s
    bool forced = false;   // a driving frequency, not a mode of the instrument

    bool operator==(const Oscillation&) const = default;
};

// Above ω·h = 1 (fewer than 2π steps per period) the classic RK4 plainly distorts
// an oscillation: its amplitude factor per step is 1 − (ωh)⁶/144 + …, so at ω·h = 1
// an undamped oscillation fades by 0.6 % a step, near half in a hundred steps, from the
// method's error alone. (The shipped gimbal_sim file runs at ω·h = 0.63, ten steps
// per period, with a physical damping fifty times the method's.) The method stays
// stable up to ω·h = 2√2 ≈ 2.83; beyond that the solution grows without bound.
inline constexpr double kLargestOmegaStep = 1.0;
inline constexpr double kStabilityOmegaStep = 2.8284271247461903;

// The fastest of the oscillations (finite, above zero), if any.
const Oscillation* fastestOscillation(std::span<const Oscillation> oscillations);

// The oscillations as the parameter windows list them, a line each: the modes,
// the driving frequencies, and how far the first driving frequency lies from the
// mode nearest to it ("Расстройка …"). Empty when there are none.
std::string oscillationsSummary(std::span<const Oscillation> oscillations);

// A step too large for the fastest oscillation: which it is, ω·h, whether the
// method is unstable there or only inaccurate, and a step that would do. The
// windows ask whether to run anyway; gyro_export warns.
struct StepWarning {
    double calcStep = 0;
    Oscillation fastest;
    double omegaStep = 0;
    bool unstable = false;   // beyond 2√2
    double suggestedStep = 0;

    bool operator==(const StepWarning&) const = default;
};
std::optional<StepWarning> stepTooLargeWarning(double calcStep, std::span<const Oscillation> oscillations);

} // namespace kernel
