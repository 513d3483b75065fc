/*
 * Decides whether a run may start and explains in Russian why not, and works out when its samples
 * fall. checkRun goes from the settings to the storage to the sample count, each check relying on
 * the one before, and the first failure is what the user reads. The grid functions share
 * recordInterval, so the predicted count, the times and the spacing agree on the same whole number
 * of steps.
 */
#include "common/kernel/sampled_run.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/kernel/number_format.h"

namespace kernel {

namespace {
// A run beyond this many steps would keep the window frozen for minutes.
constexpr long double kMaxSteps = 2.0e8L;
}

std::int64_t recordInterval(const RunSettings& s)
{
    const long double quotient = static_cast<long double>(s.printStep) * 1.0000001 / s.calcStep;
    // Both tests are negated so that NaN fails the first one. A zero calcStep ends here too, as
    // the cast below is defined only for quotients that fit in 64 bits.
    if (!(quotient < 1e18L))
        return std::numeric_limits<std::int64_t>::max();
    if (!(quotient >= 0.0L))
        return 0;
    return static_cast<std::int64_t>(quotient);
}

std::optional<std::string> checkRunSettings(const RunSettings& s, double startTime)
{
    // The negated comparison refuses NaN along with zero and negative steps; infinity passes it
    // and needs the second test.
    if (!(s.calcStep > 0.0f) || !std::isfinite(s.calcStep))
        return std::string("Шаг расчета должен быть положительным числом.");
    if (!(s.printStep > 0.0f) || !std::isfinite(s.printStep))
        return std::string("Шаг печати должен быть положительным числом.");
    if (!std::isfinite(s.stopTime) || !std::isfinite(startTime))
        return std::string("Время счета должно быть конечным числом.");
    // Bounds both the number of steps and the ratio of the step to the time's
    // magnitude: a step below the time's rounding would never advance it.
    const long double span = std::max({std::fabs(static_cast<long double>(s.stopTime) - startTime),
                                       std::fabs(static_cast<long double>(s.stopTime)),
                                       std::fabs(static_cast<long double>(startTime))});
    // From 1,000,000 to 1,000,001 s in steps of 0.001 there are only about 1000 steps, yet the
    // ratio is 1e9 and the run is refused on magnitude. A run from 0 to 100 s at 1e-6 gives 1e8
    // and passes.
    if (span / s.calcStep > kMaxSteps)
        return std::string("Шаг расчета слишком мал для заданного времени счета: "
                           "расчет не завершится за разумное время.");
    return std::nullopt;
}

namespace {
// A number in a message: with the decimal comma, as the windows show numbers.
std::string withComma(const char* begin, const char* end)
{
    std::string text(begin, end);
    std::ranges::replace(text, '.', ',');
    return text;
}

// The shortest text that reads back as the single-precision value (a value typed).
std::string shortText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return withComma(buffer, result.ptr);
}

// A time the model reached, to six digits: the step's rounding left out.
std::string timeText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return withComma(buffer, result.ptr);
}
} // namespace

std::optional<std::string> tooManySamples(const RunSettings& s, double start, int capacity)
{
    // Divides by calcStep, so the settings must have passed checkRunSettings first.
    const std::int64_t samples = expectedSamples(s, start);
    if (samples <= capacity)
        return std::nullopt;
    const std::string counted = " записывает " + countOf(samples, "точку", "точки", "точек") +
                                ", а результаты рассчитаны на " + std::to_string(capacity) + ".";
    // The causes are tried in order. The negative start is blamed only if the same run from 0
    // would fit; otherwise moving the start would not cure it.
    if (start < 0 && expectedSamples(s, 0) <= capacity)
        return "Начальный момент времени " + shortText(start) + " с меньше 0: расчет от него до " +
               shortText(s.stopTime) + " с" + counted;
    const std::int64_t N = recordInterval(s);
    // True when whole steps fall short of the print step, so that more points are written than
    // asked for: 0.005 over 0.002 gives N = 2 and records every 0.004. The margin of 1e-6 keeps
    // single-precision rounding from looking like a mismatch. N = 0 also lands here and is worded
    // as one step.
    if (static_cast<long double>(N) * s.calcStep < static_cast<long double>(s.printStep) * (1 - 1e-6L))
        return "Шаг печати " + shortText(s.printStep) + " с не кратен шагу расчета " + shortText(s.calcStep) +
               " с: точки пишутся через " + countOf(std::max<std::int64_t>(N, 1), "шаг", "шага", "шагов") +
               ", и расчет" +
               counted;
    return "Шаг печати слишком мал по сравнению с шагом расчета: расчет" + counted;
}

std::optional<std::string> checkRun(const RunSettings& s, double startTime, const SeriesSet& out)
{
    // The settings come first because the count later divides by calcStep, and the allocation
    // before the capacity, so that missing memory is not reported as too many points.
    if (auto error = checkRunSettings(s, startTime))
        return error;
    if (!out.allocated())
        return std::string("Результаты расчета не размещены в памяти: для них не нашлось места. "
                           "Уменьшите время остановки счета или увеличьте шаг печати.");
    return tooManySamples(s, startTime, out.capacity());
}

long double sampleTime(const RunSettings& s, double startTime, std::int64_t j)
{
    const std::int64_t N = recordInterval(s);
    // With N = 0, samples 0 and 1 both lie at the start and sample 5 lies 4 steps after it; with N
    // = 2, sample 5 lies 10 steps after it.
    const std::int64_t steps = N == 0 ? std::max<std::int64_t>(j - 1, 0) : j * N;
    // Multiplied out from the start instead of summed, so rounding does not build up with j.
    return static_cast<long double>(startTime) + static_cast<long double>(steps) * s.calcStep;
}

std::string divergenceMessage(double t)
{
    return "Решение перестало быть конечным числом в момент t = " + timeText(t) +
           " с: показано то, что рассчитано до этого момента. Вероятные причины: нулевая масса или нулевой "
           "момент инерции, слишком большая жесткость или слишком большой шаг расчета для самого быстрого "
           "колебания (уменьшите шаг расчета).";
}

double sampleSpacing(const RunSettings& s)
{
    const std::int64_t N = std::max<std::int64_t>(recordInterval(s), 1);
    return static_cast<double>(static_cast<long double>(N) * s.calcStep);
}

std::optional<std::string> sampleSpacingNote(const RunSettings& s)
{
    const double spacing = sampleSpacing(s);
    // No note when the spacing matches the print step to one part in a million: 70 steps of 1e-5
    // differ from 7e-4 only by rounding. Steps of 0.002 with a print step of 0.005 give 0.004 and
    // do get one.
    if (!(s.calcStep > 0.0f) || !std::isfinite(spacing) ||
        std::fabs(spacing - s.printStep) <= 1e-6 * static_cast<double>(s.printStep))
        return std::nullopt;
    const bool below = s.printStep < s.calcStep;
    return "Шаг печати " + shortText(s.printStep) + " с " +
           (below ? "меньше шага расчета " : "не кратен шагу расчета ") + shortText(s.calcStep) +
           " с: точки записываются через " + shortText(spacing) + " с, и время на графиках и в файлах данных "
           "отсчитывается по этому шагу.";
}

std::int64_t expectedSamples(const RunSettings& s, double startTime)
{
    const long double span = static_cast<long double>(s.stopTime) - startTime;
    // A stop time at or before the start leaves only sample 0; NaN takes the same way out.
    if (!(span > 0.0L))
        return 1;
    const auto steps = static_cast<std::int64_t>(std::ceil(span / s.calcStep)) + 1;
    const std::int64_t N = recordInterval(s);
    // With 5 steps, N = 0 gives 5 records and 6 samples, the repeated start included; N = 2 gives
    // 2 records and 3 samples.
    const std::int64_t records = N == 0 ? steps : (steps - 1) / N;
    return 1 + records;
}

} // namespace kernel
