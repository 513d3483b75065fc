/*
 * Turns held single-precision values into text and vets typed ones before they go to the parameter
 * file. entryProblem passes a typed number through storedValue, which prints and rereads it with
 * the file's own routines, and quotes the outcome by shortestText. runSettingsProblem checks the
 * first three values as a run would.
 */
#include "table_family/core/parameter_entry.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "common/kernel/run_messages.h"
#include "table_family/core/parameter_file.h"

namespace table_family {

std::string shortestText(float value, const kernel::NumberSeparators& separators)
{
    if (!std::isfinite(value))
        return kernel::formatNumber(value, kernel::FloatFormat::general, 7, 0, separators);
    // The shortest digits that read back, as "d.ddde±x", then placed.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    // Drops the sign and the point: -9.81e+00 leaves the digits 981, with the exponent read
    // separately below.
    for (char c : scientific.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over: e+08 is read from 08,
    // e-05 from -05.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(),
                    exponent);
    std::string out = negative ? "-" : "";
    if (value == 0.0f)
        return out + "0";
    if (exponent > 14 || exponent < -6) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += separators.decimal + digits.substr(1);
        return out + "E" + std::to_string(exponent);
    }
    if (exponent >= 0) {
        // Digits that belong before the separator. 1200000 has digits 12 and exponent 6, so whole
        // is 7 and five zeros follow; 9.81 has whole 1 and splits after the 9.
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole)
            return out + digits + std::string(whole - digits.size(), '0');
        return out + digits.substr(0, whole) + separators.decimal + digits.substr(whole);
    }
    // For 0.00001 the exponent is -5, which puts four zeros between the separator and the digit 1.
    return out + "0" + separators.decimal + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

float storedValue(const ParameterRow& row, float value)
{
    const std::string record = formatRecord(row.writtenAs, value);
    std::string_view text = record;
    float stored = 0.0f;
    // An unreadable record becomes NaN, which equals nothing, so the comparison in entryProblem
    // refuses it.
    return scanFloat(text, stored) ? stored : std::numeric_limits<float>::quiet_NaN();
}

std::optional<std::string> entryProblem(const ParameterRow& row, double typed, const std::string& text,
                                        const kernel::NumberSeparators& separators)
{
    const std::string name = std::string("Строка «") + row.label + "»: ";
    // Tested on the double, because converting one beyond the float range is undefined.
    if (!std::isfinite(typed) || std::fabs(typed) > std::numeric_limits<float>::max())
        return name + "значение " + text + " вне пределов чисел, которые хранит программа (по модулю не больше " +
               shortestText(std::numeric_limits<float>::max(), separators) + ").";
    const float value = static_cast<float>(typed);
    // 1e-50 turns into 0 as a float, and that 0 would survive the file's format, so the comparison
    // below could not notice the loss.
    if (value == 0.0f && typed != 0.0)
        return name + "значение " + text + " слишком мало: программа хранит его как 0. Введите 0 или большее по модулю.";
    const float stored = storedValue(row, value);
    // Exact equality is intended: under a %.3f format 0.125 passes, while 0.1234 would come back
    // as 0.123 and is refused.
    if (stored == value)
        return std::nullopt;
    return name + "значение " + text + " нельзя записать в файл параметров в его формате: было бы записано " +
           shortestText(stored, separators) +
           ". Введите значение, которое этот формат сохраняет (с меньшим числом знаков), или оставьте прежнее.";
}

std::optional<SettingsProblem> runSettingsProblem(std::span<const float> values, int seriesCount)
{
    if (values.size() < 3)
        return std::nullopt;
    const kernel::RunSettings s{values[0], values[1], values[2]};
    auto problem = [](const kernel::RunRefusal& refusal) {
        // The row of the setting to correct: calcStep, printStep or stopTime.
        const int row = refusal.field == kernel::RunField::calcStep    ? 0
                        : refusal.field == kernel::RunField::printStep ? 1
                                                                       : 2;
        return SettingsProblem{kernel::messageOf(refusal), row};
    };
    if (auto refusal = kernel::checkRunSettings(s))
        return problem(*refusal);
    // The length is asked only of settings that passed the check above.
    if (auto refusal = kernel::seriesLengthProblem(s, 0.0, seriesCount))
        return problem(*refusal);
    return std::nullopt;
}

} // namespace table_family
