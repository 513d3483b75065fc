#include "common/kernel/oscillations.h"

#include <cmath>
#include <numbers>

#include "common/kernel/number_format.h"

namespace kernel {

namespace {

std::string fiveDigits(double value)
{
    return significantDigits(value, 5);
}

// A step a little below the limit, rounded down to 1, 2 or 5 in its decade.
double suggestedStep(double omega)
{
    const double limit = kLargestOmegaStep / omega;
    const double decade = std::pow(10.0, std::floor(std::log10(limit)));
    for (const double mantissa : {5.0, 2.0, 1.0})
        if (mantissa * decade <= limit)
            return mantissa * decade;
    return decade;
}

std::string frequencyText(double omega)
{
    return "ω = " + fiveDigits(omega) + " 1/с, f = " + fiveDigits(omega / (2 * std::numbers::pi)) + " Гц";
}

} // namespace

std::string oscillationsSummary(std::span<const Oscillation> oscillations)
{
    std::string text;
    const Oscillation* drive = nullptr;
    for (const bool forced : {false, true})
        for (const Oscillation& o : oscillations) {
            if (o.forced != forced || !std::isfinite(o.omega) || !(o.omega > 0))
                continue;
            text += o.name + ": " + frequencyText(o.omega) + (forced ? " (воздействие)" : "") + "\n";
            if (forced && !drive)
                drive = &o;
        }
    const Oscillation* nearest = nullptr;
    for (const Oscillation& o : oscillations)
        if (drive && !o.forced && std::isfinite(o.omega) && o.omega > 0 &&
            (!nearest || std::fabs(o.omega - drive->omega) < std::fabs(nearest->omega - drive->omega)))
            nearest = &o;
    if (drive && nearest)
        text += "Расстройка «" + drive->name + "» от «" + nearest->name + "»: Δω = " +
                fiveDigits(drive->omega - nearest->omega) + " 1/с (" +
                fiveDigits(100 * (drive->omega - nearest->omega) / nearest->omega) + " %)\n";
    if (!text.empty())
        text.pop_back();
    return text;
}

const Oscillation* fastestOscillation(std::span<const Oscillation> oscillations)
{
    const Oscillation* fastest = nullptr;
    for (const Oscillation& o : oscillations)
        if (std::isfinite(o.omega) && o.omega > 0 && (!fastest || o.omega > fastest->omega))
            fastest = &o;
    return fastest;
}

std::optional<StepWarning> stepTooLargeWarning(double calcStep, std::span<const Oscillation> oscillations)
{
    const Oscillation* fastest = fastestOscillation(oscillations);
    if (!fastest || !(calcStep > 0) || fastest->omega * calcStep <= kLargestOmegaStep)
        return std::nullopt;
    const double omegaStep = fastest->omega * calcStep;
    return StepWarning{.calcStep = calcStep,
                       .fastest = *fastest,
                       .omegaStep = omegaStep,
                       .unstable = omegaStep > kStabilityOmegaStep,
                       .suggestedStep = suggestedStep(fastest->omega)};
}

} // namespace kernel
