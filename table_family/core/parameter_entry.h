// What the parameter window shows of a value and what it may write: the shortest
// text that reads back to the held single-precision value, and the checks that a
// typed value is the one the file will hold.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/kernel/number_format.h"
#include "common/kernel/sampled_run.h"
#include "table_family/core/parameter_table.h"

namespace table_family {

// The shortest decimal text that reads back as `value` ("887364000", "9,81",
// "0,00001"; an exponent only from 1E15 up and below 1E-6: "1,5E-10").
std::string shortestText(float value, const kernel::NumberSeparators& separators);

// The value the row's file format stores for `value` (printed, then read back).
float storedValue(const ParameterRow& row, float value);

// Why `typed` (the number typed into the row, `text` as typed) cannot be written as
// it is: beyond single precision, or changed by the file's format (rounded, become
// zero, overflowed). A message in Russian that names the row, the typed value and
// what would be stored; nothing when the file holds the value exactly.
std::optional<std::string> entryProblem(const ParameterRow& row, double typed, const std::string& text,
                                        const kernel::NumberSeparators& separators);

// The run settings of values as the file holds them (the first three rows), checked
// as a run would check them before anything is written: the message and the row to
// correct, or nothing.
struct SettingsProblem {
    std::string message;
    int row;
};
std::optional<SettingsProblem> runSettingsProblem(std::span<const float> values, int seriesCount);

} // namespace table_family
