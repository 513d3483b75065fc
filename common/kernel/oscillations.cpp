#include "common/kernel/oscillations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "common/kernel/number_format.h"

namespace kernel {

namespace {

std::string fiveDigits(double value)
{
    return significantDigits(value, 5);
}

std::string frequencyText(double omega)
{
    return "ω = " + fiveDigits(omega) + " 1/с, f = " + fiveDigits(omega / (2 * std::numbers::pi)) + " Гц";
}

// Rounded down to 1, 2 or 5 in its decade.
double roundedDown(double step)
{
    // The decade read from its text: the double nearest 10ⁿ on every platform, where
    // pow(10, n) may be a unit of the last place off (MinGW's is).
    const int exponent = static_cast<int>(std::floor(std::log10(step)));
    const double decade = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
    for (const double mantissa : {5.0, 2.0, 1.0})
        if (mantissa * decade <= step * (1 + 1e-12))
            return mantissa * decade;
    return decade;
}

// What limits the step: a mode's stability or an oscillation's accuracy.
struct Limit {
    double step = std::numeric_limits<double>::infinity();
    const Mode* mode = nullptr;
    const Oscillation* drive = nullptr;
    bool unstable = false;
};

// How long a mode lasts in a run of `duration`: three of its time constants, at
// most the run.
double lasting(const Mode& m, double duration)
{
    return m.decayRate() > 0 ? std::min(duration, 3 / m.decayRate()) : duration;
}

// A mode that dies out within a tenth of the run is a start transient: how closely
// RK4 follows it does not show in the run; that it stays stable does.
bool lastsInTheRun(const Mode& m, double duration)
{
    return !(lasting(m, duration) < 0.1 * duration);
}

// The tightest limits: for stability, and for accuracy.
std::pair<Limit, Limit> limitsOf(const Dynamics& d, double duration)
{
    Limit stability, accuracy;
    for (const Mode& m : d.modes) {
        if (const double s = stableStepLimit(m.lambda); s < stability.step)
            stability = {s, &m, nullptr, true};
        if (m.oscillatory() && m.omega() > 0 && lastsInTheRun(m, duration))
            if (const double s = kLargestOmegaStep / m.omega(); s < accuracy.step)
                accuracy = {s, &m, nullptr, false};
    }
    for (const Oscillation& o : d.drives)
        if (std::isfinite(o.omega) && o.omega > 0)
            if (const double s = kLargestOmegaStep / o.omega; s < accuracy.step)
                accuracy = {s, nullptr, &o, false};
    return {stability, accuracy};
}

} // namespace

const Oscillation* fastestOscillation(std::span<const Oscillation> oscillations)
{
    const Oscillation* fastest = nullptr;
    for (const Oscillation& o : oscillations)
        if (std::isfinite(o.omega) && o.omega > 0 && (!fastest || o.omega > fastest->omega))
            fastest = &o;
    return fastest;
}

bool Mode::oscillatory() const
{
    return std::abs(lambda.imag()) > 1e-3 * std::abs(lambda);
}

namespace {

// "ЧЭ по beta (чувствительность)", "ЧЭ 1 и 2 по X в противофазе (привод)", "рамки
// по Fi и ЧЭ 1 и 2 по Y в противофазе": the coordinates that move within a quarter of
// the largest displacement of the mode, two of a group said together; empty when
// none of them moves.
std::string carriersOf(const std::vector<std::complex<double>>& vector, std::span<const ModeCoordinate> coordinates)
{
    auto at = [&](const ModeCoordinate& c) {
        return c.state >= 0 && static_cast<std::size_t>(c.state) < vector.size() ? c.scale * vector[c.state]
                                                                                   : std::complex<double>(0);
    };
    double largest = 0;
    for (const ModeCoordinate& c : coordinates)
        largest = std::max(largest, std::abs(at(c)));
    if (!(largest > 0))
        return {};
    std::vector<const ModeCoordinate*> carriers;
    for (const ModeCoordinate& c : coordinates)
        if (std::abs(at(c)) >= largest / 4)
            carriers.push_back(&c);
    // Said after the names when every coordinate that moves has it.
    const char* role = carriers.front()->role;
    for (const ModeCoordinate* c : carriers)
        if (!role || !c->role || std::string(role) != c->role)
            role = nullptr;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < carriers.size(); ++i) {
        const ModeCoordinate& c = *carriers[i];
        const auto partner = std::find_if(carriers.begin() + static_cast<std::ptrdiff_t>(i) + 1, carriers.end(),
                                          [&](const ModeCoordinate* other) {
                                              return c.group && other->group && std::string(c.group) == other->group;
                                          });
        if (c.group && std::ranges::any_of(carriers.begin(), carriers.begin() + static_cast<std::ptrdiff_t>(i),
                                           [&](const ModeCoordinate* earlier) {
                                               return earlier->group && std::string(c.group) == earlier->group;
                                           }))
            continue;   // said with its partner
        if (partner == carriers.end()) {
            names.push_back(c.name);
            continue;
        }
        // Two of a kind: in phase or in anti-phase, where their phases say so plainly.
        const double phase = std::abs(std::arg(at(**partner) / at(c)));
        names.push_back(std::string(c.group) + (phase < std::numbers::pi / 6       ? " в фазе"
                                                : phase > 5 * std::numbers::pi / 6 ? " в противофазе"
                                                                                   : ""));
    }
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " и ") + name;
    return role ? text + " (" + role + ")" : text;
}

} // namespace

Dynamics dynamicsOf(std::span<const std::complex<double>> eigenvalues, std::span<const Oscillation> formulas)
{
    std::vector<Eigenmode> modes;
    for (const auto& value : eigenvalues)
        modes.push_back({value, {}});
    return dynamicsOf(modes, formulas, {});
}

Dynamics dynamicsOf(std::span<const Eigenmode> eigen, std::span<const Oscillation> formulas,
                    std::span<const ModeCoordinate> coordinates)
{
    Dynamics d;
    for (const Oscillation& f : formulas)
        if (f.forced && std::isfinite(f.omega) && f.omega > 0)
            d.drives.push_back(f);
    double largest = 0;
    for (const Eigenmode& e : eigen)
        largest = std::max(largest, std::abs(e.value));
    for (const Eigenmode& e : eigen) {
        const std::complex<double> l = e.value;
        // A pair given once; a zero eigenvalue (to the matrix's rounding) is a free
        // coordinate, no motion of its own.
        if (l.imag() < 0 || !(std::abs(l) > 1e-9 * largest))
            continue;
        Mode mode{.name = {}, .lambda = l};
        if (mode.oscillatory() && !coordinates.empty()) {
            if (const std::string carriers = carriersOf(e.vector, coordinates); !carriers.empty())
                mode.name = "Колебания " + carriers;
        } else if (mode.oscillatory())
            for (const Oscillation& f : formulas)
                if (!f.forced && std::fabs(f.omega - mode.omega()) <= 0.03 * f.omega) {
                    mode.name = f.name;
                    break;
                }
        d.modes.push_back(mode);
    }
    std::ranges::stable_sort(d.modes,
                             [](const Mode& a, const Mode& b) { return std::abs(a.lambda) > std::abs(b.lambda); });
    int oscillation = 0, decay = 0;
    for (Mode& mode : d.modes)
        if (mode.name.empty())
            mode.name = mode.oscillatory() ? "Собственное колебание " + std::to_string(++oscillation)
                                           : "Затухающее движение " + std::to_string(++decay);
    return d;
}

std::complex<double> rk4Factor(std::complex<double> z)
{
    return 1.0 + z * (1.0 + z * (0.5 + z * (1.0 / 6 + z / 24.0)));
}

double stableStepLimit(const Dynamics& dynamics)
{
    return limitsOf(dynamics, std::numeric_limits<double>::infinity()).first.step;
}

double stableStepLimit(std::complex<double> lambda)
{
    constexpr double infinite = std::numeric_limits<double>::infinity();
    if (!(std::abs(lambda) > 0) || lambda.real() > 1e-6 * std::abs(lambda))
        return infinite;
    // Along the ray hλ into the left half-plane the factor stays within 1 from the
    // origin to RK4's stability boundary, which lies between |z| = 2.5 and 2.9 there.
    double lo = 2 / std::abs(lambda), hi = 4 / std::abs(lambda);
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (std::abs(rk4Factor(mid * lambda)) <= 1 + 1e-12 ? lo : hi) = mid;
    }
    return lo;
}

std::optional<double> advisedStep(const Dynamics& d, double duration)
{
    const auto [stability, accuracy] = limitsOf(d, duration);
    double limit = std::min(0.9 * stability.step, accuracy.step);
    // Over the run RK4 turns an oscillation's phase by about ω·T·(ωh)⁴/120 and
    // shrinks its amplitude by (T/h)·(ωh)⁶/144; a mode that dies out is followed
    // only while it lasts.
    for (const Mode& m : d.modes) {
        if (!m.oscillatory() || !(m.omega() > 0) || !lastsInTheRun(m, duration))
            continue;
        const double lasts = lasting(m, duration);
        if (!(lasts > 0) || !std::isfinite(lasts))
            continue;
        const double w = m.omega();
        limit = std::min(limit, std::pow(120 * kPhaseDrift / (std::pow(w, 5) * lasts), 0.25));
        limit = std::min(limit, std::pow(144 * kAmplitudeDrift / (std::pow(w, 6) * lasts), 0.2));
    }
    if (!std::isfinite(limit) || !(limit > 0))
        return std::nullopt;
    return roundedDown(limit);
}

std::string dynamicsSummary(const Dynamics& d)
{
    std::string text;
    for (const Mode& m : d.modes)
        text += m.oscillatory() ? m.name + ": " + frequencyText(m.omega()) +
                                      (m.decayRate() > 0 ? ", постоянная времени затухания " +
                                                               fiveDigits(1 / m.decayRate()) + " с"
                                                         : std::string()) +
                                      "\n"
                                : m.name + ": постоянная времени " + fiveDigits(1 / std::fabs(m.decayRate())) +
                                      " с" + (m.decayRate() < 0 ? " (нарастает)" : "") + "\n";
    for (const Oscillation& o : d.drives)
        text += o.name + ": " + frequencyText(o.omega) + " (воздействие)\n";
    const Mode* nearest = nullptr;
    if (!d.drives.empty())
        for (const Mode& m : d.modes)
            if (m.oscillatory() &&
                (!nearest || std::fabs(m.omega() - d.drives.front().omega) <
                                 std::fabs(nearest->omega() - d.drives.front().omega)))
                nearest = &m;
    if (nearest) {
        const Oscillation& drive = d.drives.front();
        text += "Расстройка «" + drive.name + "» от «" + nearest->name + "»: Δω = " +
                fiveDigits(drive.omega - nearest->omega()) + " 1/с (" +
                fiveDigits(100 * (drive.omega - nearest->omega()) / nearest->omega()) + " %)\n";
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

std::complex<double> rk4ForcedResponse(std::complex<double> lambda, double omega, double h)
{
    // One step of q' = λq + βe^{iωt}: every stage is linear in q and β, k = λq·(…) +
    // β·c, with the drive taken at t, t + h/2, t + h/2 and t + h. The steady state
    // q = Q·e^{iωt} then satisfies Q·e^{iθ} = R(z)·Q + hβ·S, so Q = hβS / (e^{iθ} − R(z)).
    const std::complex<double> z = h * lambda;
    const double theta = omega * h;
    const std::complex<double> full = std::polar(1.0, theta), half = std::polar(1.0, theta / 2);
    const std::complex<double> c1 = 1.0;
    const std::complex<double> c2 = z / 2.0 * c1 + half;
    const std::complex<double> c3 = z / 2.0 * c2 + half;
    const std::complex<double> c4 = z * c3 + full;
    const std::complex<double> S = (c1 + 2.0 * c2 + 2.0 * c3 + c4) / 6.0;
    // Over the exact amplitude β/(iω − λ), h cancels.
    return S * (std::complex<double>(0, theta) - z) / (full - rk4Factor(z));
}

namespace {

// What the step does to the steady response to one drive: of the mode it distorts
// most, and chained through every oscillating mode, as a coordinate driven through
// them all sees it (the gimbal's inner angle follows the frame's resonance through
// its own: the two factors multiply).
struct DriveDistortion {
    const Oscillation* drive = nullptr;
    const Mode* mode = nullptr;
    std::complex<double> single = 1.0;
    std::complex<double> chained = 1.0;
};

DriveDistortion distortionOf(const Oscillation& drive, const Dynamics& d, double h)
{
    DriveDistortion out{.drive = &drive};
    for (const Mode& mode : d.modes) {
        if (!mode.oscillatory())
            continue;
        const std::complex<double> ratio = rk4ForcedResponse(mode.lambda, drive.omega, h);
        out.chained *= ratio;
        if (!out.mode || !(std::abs(std::abs(ratio) - 1) <= std::abs(std::abs(out.single) - 1))) {
            out.mode = &mode;
            out.single = ratio;
        }
    }
    return out;
}

bool drives(const Oscillation& o)
{
    return std::isfinite(o.omega) && o.omega > 0;
}

double amplitudeError(std::complex<double> ratio)
{
    return std::abs(ratio) - 1;
}

// The drive whose steady response the step distorts most, through its chain of modes.
DriveDistortion worstDistortion(double h, const Dynamics& d)
{
    DriveDistortion worst;
    for (const Oscillation& drive : d.drives)
        if (drives(drive))
            if (const DriveDistortion one = distortionOf(drive, d, h);
                one.mode && (!worst.mode || std::abs(amplitudeError(one.chained)) > std::abs(amplitudeError(worst.chained))))
                worst = one;
    return worst;
}

bool withinForcedLimits(double h, const Dynamics& d)
{
    for (const Oscillation& drive : d.drives)
        if (drives(drive)) {
            const DriveDistortion one = distortionOf(drive, d, h);
            if (!(std::abs(amplitudeError(one.chained)) <= kForcedAmplitudeError) ||
                !(std::abs(std::arg(one.chained)) <= kForcedPhaseError))
                return false;
        }
    return true;
}

} // namespace

std::optional<ForcedResponseNote> forcedResponseNote(double calcStep, const Dynamics& d)
{
    if (!(calcStep > 0) || !std::isfinite(calcStep) || withinForcedLimits(calcStep, d))
        return std::nullopt;
    const DriveDistortion worst = worstDistortion(calcStep, d);
    if (!worst.mode)
        return std::nullopt;
    ForcedResponseNote note{.calcStep = calcStep,
                            .drive = worst.drive->name,
                            .mode = worst.mode->name,
                            .amplitudeError = amplitudeError(worst.single),
                            .phaseError = std::arg(worst.single),
                            .chainedAmplitudeError = amplitudeError(worst.chained),
                            .chainedPhaseError = std::arg(worst.chained),
                            .advisedStep = 0};
    // Down the round steps below this one; the error falls as h⁴ or faster, so a few
    // decades are always enough for an instrument that can be run at all.
    for (double step = roundedDown(calcStep); step > 1e-6 * calcStep; step = roundedDown(step * (1 - 1e-9)))
        if (step < calcStep && withinForcedLimits(step, d)) {
            note.advisedStep = step;
            break;
        }
    return note;
}

std::optional<StepWarning> stepTooLargeWarning(double calcStep, const Dynamics& d, double duration)
{
    if (!(calcStep > 0))
        return std::nullopt;
    const auto [stability, accuracy] = limitsOf(d, duration);
    // Instability first: it spoils the whole run.
    const Limit& limit = calcStep > stability.step ? stability : accuracy;
    if (!(calcStep > limit.step))
        return std::nullopt;
    StepWarning w{.calcStep = calcStep,
                  .name = {},
                  .lambda = {},
                  .forced = false,
                  .unstable = limit.unstable,
                  .limit = limit.step,
                  .suggestedStep = advisedStep(d, duration).value_or(0)};
    if (limit.mode) {
        w.name = limit.mode->name;
        w.lambda = limit.mode->lambda;
    } else {
        w.name = limit.drive->name;
        w.lambda = {0, limit.drive->omega};
        w.forced = true;
    }
    return w;
}

} // namespace kernel
