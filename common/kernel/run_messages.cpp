/*
 * Turns the data of refusals, notes and warnings about a run into Russian sentences. Each public
 * function picks its wording from the fields of one structure and passes the numbers through small
 * helpers that fix how many digits a kind of quantity shows. Nothing is stored between calls, and
 * the checks themselves are not repeated here: the functions trust the reason, limits and advised
 * steps they are given.
 */
#include "common/kernel/run_messages.h"

#include <algorithm>
#include <complex>
#include <numbers>

#include "common/kernel/number_format.h"

namespace kernel {

namespace {

// The shortest text that reads back as the single-precision value (a value typed).
std::string shortText(double value)
{
    // Narrowing to float first matters: 0.1f widened to double is 0.10000000149, and its shortest
    // double text would show those extra digits.
    return shortestDigits(static_cast<float>(value));
}

// A time the model reached, to six digits: the step's rounding left out.
std::string timeText(double value)
{
    return significantDigits(value, 6);
}

std::string threeDigits(double value)
{
    return significantDigits(value, 3);
}

// A frequency as the parameter windows' summary writes it, so that both read alike.
std::string frequencyDigits(double value)
{
    return significantDigits(value, 5);
}

std::string refusalText(const RunRefusal& r)
{
    using Reason = RunRefusal::Reason;
    // The shared tail of the three refusals about sample counts. It starts with a space and a verb
    // and ends with the full stop, so each of those cases must end on the subject of the sentence.
    const std::string counted = " записывает " + countOf(r.samples, "точку", "точки", "точек") +
                                ", а результаты рассчитаны на " + std::to_string(r.capacity) + ".";
    switch (r.reason) {
    case Reason::calcStepNotPositive:
        return "Шаг расчета должен быть положительным числом.";
    case Reason::printStepNotPositive:
        return "Шаг печати должен быть положительным числом.";
    case Reason::timeNotFinite:
        return "Время счета должно быть конечным числом.";
    case Reason::tooManySteps:
        return "Шаг расчета слишком мал для заданного времени счета: расчет не завершится за разумное время.";
    case Reason::stopTimeNegative:
        return "Время остановки счета должно быть неотрицательным числом.";
    case Reason::tooManySamples:
        return "Слишком много точек записи: увеличьте шаг печати или уменьшите время остановки счета.";
    case Reason::outOfMemory:
        return "Недостаточно памяти для результатов расчета.";
    case Reason::seriesNotAllocated:
        return "Результаты расчета не размещены в памяти: для них не нашлось места. "
               "Уменьшите время остановки счета или увеличьте шаг печати.";
    case Reason::startBeforeZero:
        return "Начальный момент времени " + shortText(r.startTime) + " с меньше 0: расчет от него до " +
               shortText(r.settings.stopTime) + " с" + counted;
    case Reason::printStepNotMultiple:
        // stepsPerRecord is 0 when the print step is shorter than the calculation step; every step
        // then records, which reads as an interval of 1.
        return "Шаг печати " + shortText(r.settings.printStep) + " с не кратен шагу расчета " +
               shortText(r.settings.calcStep) + " с: точки пишутся через " +
               countOf(std::max<std::int64_t>(r.stepsPerRecord, 1), "шаг", "шага", "шагов") + ", и расчет" + counted;
    case Reason::printStepTooSmall:
        return "Шаг печати слишком мал по сравнению с шагом расчета: расчет" + counted;
    }
    // Reached only by a value outside the listed reasons, which gives an empty text.
    return {};
}

} // namespace

std::string messageOf(const RunRefusal& refusal)
{
    std::string text = refusalText(refusal);
    // The note on the file follows whatever the reason is, but only when fewer values were read
    // than needed: 12 of 15 adds it, 15 of 15 does not.
    if (const auto& file = refusal.shortFile; file && file->valuesRead < file->valuesNeeded)
        text += " В файле " + file->fileName + " прочитано " +
                countOf(file->valuesRead, "число", "числа", "чисел") + " из " + std::to_string(file->valuesNeeded) + ".";
    return text;
}

std::string messageOf(const SpacingNote& note)
{
    // Picks between two wordings: a print step of 0.0005 with a calculation step of 0.001 is "less
    // than", while 0.005 with 0.002 is "not a multiple".
    const bool below = note.printStep < note.calcStep;
    return "Шаг печати " + shortText(note.printStep) + " с " +
           (below ? "меньше шага расчета " : "не кратен шагу расчета ") + shortText(note.calcStep) +
           " с: точки записываются через " + shortText(note.spacing) +
           " с, и время на графиках и в файлах данных отсчитывается по этому шагу.";
}

std::string messageOf(const StepWarning& w)
{
    // The imaginary part counts as oscillation only above a thousandth of |λ|. For λ = -50 + 0.01i
    // the bound is about 0.05, so the motion is described as decaying; -0.5 + 100i is described by
    // its frequency.
    const bool oscillates = std::abs(w.lambda.imag()) > 1e-3 * std::abs(w.lambda);
    const double omega = std::abs(w.lambda.imag());
    std::string text = "Шаг расчета " + threeDigits(w.calcStep) + " с велик для ";
    // With ω = 314.16 and h = 0.01 this gives 50 Hz and ω·h = 3.14. In the other branch the real
    // part makes up nearly all of |λ|, so λ = -50 gives a time constant of 0.02 s, and h = 0.1
    // gives h·|λ| = 5.
    if (oscillates)
        text += std::string(w.forced ? "частоты " : "собственной частоты ") + "«" + w.name + "» ω = " +
                frequencyDigits(omega) + " 1/с (" + frequencyDigits(omega / (2 * std::numbers::pi)) + " Гц): ω·h = " +
                threeDigits(omega * w.calcStep) + ". ";
    else
        text += "затухающего движения «" + w.name + "» (постоянная времени " +
                threeDigits(1 / std::abs(w.lambda.real())) + " с): h·|λ| = " +
                threeDigits(std::abs(w.lambda) * w.calcStep) + ". ";
    // In the second wording, ω·h = 1 means 2π, about 6.28, steps per period, which the text rounds
    // to 6.
    if (w.unstable)
        text += "При шаге больше " + threeDigits(w.limit) +
                " с метод Рунге — Кутты для него неустойчив: решение будет неограниченно расти. ";
    else
        text += "При ω·h больше 1 (меньше 6 шагов на период) метод Рунге — Кутты заметно искажает колебание: его "
                "амплитуда затухает от ошибки метода, а не от демпфирования. ";
    text += "Рекомендуемый шаг расчета — не больше " + threeDigits(w.suggestedStep) + " с.";
    return text;
}

namespace {

// "18 %", or "18–21 %" where the coordinates the drive reaches through several modes
// see more than the one mode does.
std::string spread(double single, double chained, const char* unit)
{
    // One digit below 10 and two from there on, since the errors are estimates.
    auto rounded = [](double v) { return significantDigits(v, v < 10 ? 1 : 2); };
    const std::string low = rounded(std::min(single, chained)), high = rounded(std::max(single, chained));
    // The rounded texts are compared, not the numbers: 18.2 and 18.4 both become 18 and are
    // written once, while 18.2 and 20.7 give a range with the smaller first.
    return (low == high ? low : low + "–" + high) + unit;
}

} // namespace

std::string messageOf(const ForcedResponseNote& note)
{
    const double degrees = 180 / std::numbers::pi;
    // The sign of the chained error alone chooses between "understates" and "overstates"; the
    // sizes of both errors follow as percentages, 0.18 becoming 18.
    std::string text = "При шаге расчета " + shortText(note.calcStep) + " с метод Рунге — Кутты " +
                       (note.chainedAmplitudeError < 0 ? "занижает" : "завышает") +
                       " амплитуду вынужденных колебаний от «" + note.drive + "» (резонанс «" + note.mode +
                       "») примерно на " +
                       spread(100 * std::abs(note.amplitudeError), 100 * std::abs(note.chainedAmplitudeError), " %");
    // Phase errors arrive in radians. The larger must reach half a degree, about 0.0087 rad, to be
    // mentioned: 0.005 rad is 0.29° and stays out. Once one reaches it, both go into the range.
    if (std::max(std::abs(note.phaseError), std::abs(note.chainedPhaseError)) * degrees >= 0.5)
        text += " и сдвигает их фазу на " +
                spread(std::abs(note.phaseError) * degrees, std::abs(note.chainedPhaseError) * degrees, "°");
    // An advised step of zero or less means there is none to give, and the sentence just ends.
    text += note.advisedStep > 0 ? "; для ошибки меньше 1 % шаг расчета — не больше " + shortText(note.advisedStep) + " с."
                                 : ".";
    return text;
}

// causes is set into the middle of a list that goes on with "or", so it must be a phrase without a
// closing full stop.
std::string divergenceMessage(double t, const std::string& causes)
{
    return "Решение перестало быть конечным числом в момент t = " + timeText(t) +
           " с: показано то, что рассчитано до этого момента. Вероятные причины: " + causes +
           " или слишком большой шаг расчета для самого быстрого колебания (уменьшите шаг расчета).";
}

} // namespace kernel
