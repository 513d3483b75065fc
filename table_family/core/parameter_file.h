// The comma-terminated parameter files of the table-window programs: one number
// and a comma per record, always with '.' as the decimal point.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "table_family/core/parameter_table.h"

namespace table_family {

// One "%f" conversion as scanf performs it: leading white space skipped, then the
// longest decimal number (sign, digits, point, exponent; "inf" and "nan" too)
// converted to the nearest float. On success advances `text` past the number.
bool scanFloat(std::string_view& text, float& value);

// One scan of "%f,%f,...,%f" with values.size() conversions: each of the first n-1
// numbers must be followed directly by a comma. Stores the numbers it reads, in
// order, and returns how many; the rest of `values` is left as it was.
int scanCommaSeparated(std::string_view text, std::span<float> values);

// printf of one value with a "%W.Pf" or "%W.Pe" conversion followed by literal
// text, without the C library's locale.
std::string formatRecord(std::string_view format, double value);

// The whole file text of a parameter set written with each row's format; on
// Windows every line ends in "\r\n".
std::string formatParameterFile(ParameterRows rows, std::span<const float> values);

struct ParameterFileRead {
    bool opened = false;
    int valuesRead = 0;
    std::string reason;   // why it could not be read
    // A line the scan would misread, named with why ("строка 4 «0,5,»: …"): two
    // numbers on one line (a decimal comma shifts every later value), a value that is
    // no finite single-precision number, text where a number should stand. Nothing is
    // run from such a file. A file that merely ends early has none.
    std::optional<std::string> flaw;
};

// The first such line among the first `count` values of a file's text.
std::optional<std::string> parameterFileFlaw(std::string_view text, int count);

// Reads the file into `values` (unsupplied values keep theirs). Nothing is changed
// when the file cannot be opened.
ParameterFileRead readParameterFile(const std::filesystem::path& path, std::span<float> values);

// Loads a held set: reads the file, then applies each row's scale to the values the
// file supplied.
ParameterFileRead loadParameterSet(const std::filesystem::path& path, ParameterRows rows, ParameterSet& held);
// The same from a file's text (a shipped file built in).
ParameterFileRead parseParameterSet(std::string_view text, ParameterRows rows, ParameterSet& held);

// Writes the set safely (temporary file, then rename). False on failure, with the
// previous file left intact.
bool writeParameterFile(const std::filesystem::path& path, ParameterRows rows,
                        std::span<const float> values, std::string* reason = nullptr, bool* readOnly = nullptr);

// The value a "Номинал" caption stands for: a decimal comma or point, the Cyrillic
// exponent letter "Е", and for a range "a-b" its lower end. Nothing for other text.
std::optional<float> nominalValue(std::string_view caption);

} // namespace table_family
