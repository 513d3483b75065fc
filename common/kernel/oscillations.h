// The instrument's own motion near its start and the frequencies that drive it,
// and whether a step of RK4 follows all of them: stable for every mode (RK4's factor
// per step |R(hλ)| ≤ 1) and accurate for every oscillation (at least 2π steps a
// period).
#pragma once

#include <complex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/kernel/modes.h"

namespace kernel {

// A named frequency: a hand formula of a mode, or a frequency driving the
// instrument.
struct Oscillation {
    std::string name;      // "Колебания ЧЭ по X и Y", "Вынуждающая сила"
    double omega = 0;      // circular frequency, 1/s
    bool forced = false;   // a driving frequency, not a mode of the instrument

    bool operator==(const Oscillation&) const = default;
};

// Above ω·h = 1 (fewer than 2π steps per period) the classic RK4 plainly distorts
// an oscillation: its amplitude factor per step is 1 − (ωh)⁶/144 + …, so at ω·h = 1
// an undamped oscillation fades by 0.6 % a step, near half in a hundred steps, from the
// method's error alone. (The shipped gimbal_sim file runs at ω·h = 0.63, ten steps
// per period, with a physical damping fifty times the method's.) The method stays
// stable up to ω·h = 2√2 ≈ 2.83 for an undamped oscillation and to h·|λ| ≈ 2.785 for
// a motion that only decays; beyond, the solution grows without bound.
inline constexpr double kLargestOmegaStep = 1.0;
inline constexpr double kStabilityOmegaStep = 2.8284271247461903;

// The fastest of the oscillations (finite, above zero), if any.
const Oscillation* fastestOscillation(std::span<const Oscillation> oscillations);

// One mode of the instrument: an eigenvalue λ of its right-hand side linearised at
// the start (a complex pair given once, Im λ > 0), named by the hand formula it
// matches or numbered.
struct Mode {
    std::string name;
    std::complex<double> lambda;

    // Oscillates: its imaginary part is more than a thousandth of its size.
    bool oscillatory() const;
    double omega() const { return std::abs(lambda.imag()); }   // 1/s, of an oscillation
    double decayRate() const { return -lambda.real(); }        // 1/s; > 0 decays

    bool operator==(const Mode&) const = default;
};

// What the instrument's motion near its start is made of: its modes, fastest
// first, and the frequencies driving it.
struct Dynamics {
    std::vector<Mode> modes;
    std::vector<Oscillation> drives;
};

// A coordinate of the model's state whose motion names the modes that carry it: its
// index in the state, how a mode's name says it ("рамки по alfa"), the group it forms
// with another of the same kind ("ЧЭ 1 и 2 по X": a mode carried by both is named by
// the group and whether they move in phase or in anti-phase), and its role in the
// instrument ("привод"), said after the name; `scale` turns it into the measure the
// mode's coordinates are compared in (a frame's angle into its elements' displacement).
struct ModeCoordinate {
    int state = 0;
    const char* name = "";
    const char* group = nullptr;
    const char* role = nullptr;
    double scale = 1;
};

// The modes of these eigenvalues: each complex pair once, zero eigenvalues (a free
// coordinate) left out, the fastest first; an oscillatory mode takes the name of the
// hand formula within 3 % of its frequency, others a number. The formulas' forced
// frequencies become the drives.
Dynamics dynamicsOf(std::span<const std::complex<double>> eigenvalues, std::span<const Oscillation> formulas);
// The same, each oscillation named by the coordinates its eigenvector moves (those
// within a quarter of the largest displacement, pairs of a group first); by the
// formulas where no coordinates are given.
Dynamics dynamicsOf(std::span<const Eigenmode> modes, std::span<const Oscillation> formulas,
                    std::span<const ModeCoordinate> coordinates);

// RK4's factor over one step for y' = λy: R(z) = 1 + z + z²/2 + z³/6 + z⁴/24, z = hλ.
std::complex<double> rk4Factor(std::complex<double> z);

// The largest step for which RK4 does not amplify the mode, |R(hλ)| ≤ 1; infinite
// for a mode that grows by itself (Re λ > 0) or stands still (λ = 0).
double stableStepLimit(std::complex<double> lambda);
// The same for every mode of the instrument: the least of their limits.
double stableStepLimit(const Dynamics& dynamics);

// A step both stable for every mode and accurate for every oscillation over a run of
// `duration` seconds, rounded down to 1, 2 or 5 in its decade; nothing when no mode
// or drive limits it. Accurate: at least 2π steps a period, and for each of the
// instrument's own oscillations, while it lasts (three of its time constants, at
// most the run), RK4's drift of its phase within kPhaseDrift and of its amplitude
// within kAmplitudeDrift. Stable: a tenth below RK4's limit for every mode.
inline constexpr double kPhaseDrift = 0.01;       // rad
inline constexpr double kAmplitudeDrift = 0.005;  // of the amplitude
std::optional<double> advisedStep(const Dynamics& dynamics, double duration);

// The modes, the driving frequencies and how far the first drive lies from the
// oscillation nearest to it ("Расстройка …"), a line each, as the parameter windows
// list them. Empty when there are none.
std::string dynamicsSummary(const Dynamics& dynamics);

// A step too large for the instrument: the mode or drive that limits it most, and
// whether RK4 is unstable for it (its factor beyond 1) or only inaccurate (fewer
// than 2π steps a period), with a step that would do. The windows ask whether to
// run anyway; gyro_export warns.
struct StepWarning {
    double calcStep = 0;
    std::string name;               // of the mode or drive
    std::complex<double> lambda;    // its eigenvalue; a drive's iω
    bool forced = false;
    bool unstable = false;
    double limit = 0;               // the largest step that does for it
    double suggestedStep = 0;

    bool operator==(const StepWarning&) const = default;
};
// `duration` is the run's, for the suggested step.
std::optional<StepWarning> stepTooLargeWarning(double calcStep, const Dynamics& dynamics, double duration);

// How RK4 at step h renders the steady response of a mode λ to a drive e^{iωt}: the
// ratio of the numerical steady amplitude to the exact β/(iω − λ), complex (its size
// the amplitude's factor, its argument the phase's shift). The free modes may be
// stable and accurate while this is far from 1: near a lightly damped resonance the
// steady amplitude is set by the damping, and RK4's own damping of the mode, about
// (ωh)⁶/(144h) 1/s, adds to the physical one.
std::complex<double> rk4ForcedResponse(std::complex<double> lambda, double omega, double h);

// What the step does to the forced oscillations: of every drive, the one whose steady
// amplitude RK4 distorts most. A coordinate the drive excites through one mode sees
// that mode's factor; one driven through several (the gimbal's inner angle, which
// the frame's resonance drives near its own) sees their product, which the check
// judges: every drive's chained amplitude within kForcedAmplitudeError and its phase
// within kForcedPhaseError. With the largest round step (1, 2 or 5 in its decade)
// that keeps them.
inline constexpr double kForcedAmplitudeError = 0.01;   // of the amplitude
inline constexpr double kForcedPhaseError = 0.035;      // rad, 2°: a shift a phase plot does not show
struct ForcedResponseNote {
    double calcStep = 0;
    std::string drive;                // the drive's name
    std::string mode;                 // the mode it excites that the step distorts most
    double amplitudeError = 0;        // of that mode, relative: −0.17 is 17 % low
    double phaseError = 0;            // of that mode, rad, numerical minus exact
    double chainedAmplitudeError = 0; // through every mode
    double chainedPhaseError = 0;
    double advisedStep = 0;           // 0 when no round step down to a millionth of this one does

    bool operator==(const ForcedResponseNote&) const = default;
};
// Nothing when every forced amplitude and phase stays within the limits at this step,
// or there is no drive or no oscillating mode.
std::optional<ForcedResponseNote> forcedResponseNote(double calcStep, const Dynamics& dynamics);

} // namespace kernel
