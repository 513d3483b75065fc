/*
 * Reads and writes parameter files: numbers in row order, separated by commas. Reading passes over
 * the same text twice: scanCommaSeparated fills values until something does not parse, and
 * parameterFileFlaw words the first fault it finds with its line. Both take numbers off the front
 * of a view with scanFloat. Loading then scales the values that were read, and writing prints
 * values through the rows' formats. Conversions use from_chars and to_chars, so the decimal sign
 * is a point whatever the locale.
 */
#include "table_family/core/parameter_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/kernel/text_io.h"

using namespace kernel;

namespace table_family {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isScanSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool startsWithNoCase(std::string_view text, std::string_view word)
{
    // Only the text is folded to lower case, so word must be given in lower case.
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// Length of the decimal number at the start of `text` (after an optional sign), or 0.
std::size_t decimalLength(std::string_view text)
{
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) { ++i; ++digits; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) { ++i; ++digits; }
    }
    // At least one digit is required on either side of the point: "5." and ".5" are numbers, "."
    // is not.
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // The exponent counts only if a digit follows it: "2e+" has length 1 and leaves "e+"
        // unread.
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

float toFloat(std::string_view number, bool negative)
{
    float value = 0.0f;
    // The sign has been stripped by scanFloat, since from_chars would reject a plus.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of float range: overflow gives infinity, underflow zero, as strtof.
        double wide = 0.0;
        // from_chars reports overflow and underflow alike, so the number is read again as a double
        // to tell them apart: 1e39 is above 1 and gives infinity, 1e-50 gives zero. Where the
        // double is out of range too, the exponent's sign decides: 1e400 against 1e-400.
        const auto wideResult = std::from_chars(number.data(), number.data() + number.size(), wide);
        bool huge;
        if (wideResult.ec == std::errc())
            huge = std::fabs(wide) > 1.0;
        else
            huge = number.find("e-") == std::string_view::npos && number.find("E-") == std::string_view::npos;
        value = huge ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return negative ? -value : value;
}

} // namespace

// On success text moves just past the number, leaving any spaces after it; on failure neither
// argument changes, which lets callers look at the place that did not parse.
bool scanFloat(std::string_view& text, float& value)
{
    std::string_view rest = text;
    while (!rest.empty() && isScanSpace(rest.front()))
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (startsWithNoCase(rest, "inf")) {
        value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        // The longer word is tried as well, or "infinity" would leave "inity" behind as unread
        // text.
        rest.remove_prefix(startsWithNoCase(rest, "infinity") ? 8 : 3);
    } else if (startsWithNoCase(rest, "nan")) {
        value = negative ? -std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::quiet_NaN();
        rest.remove_prefix(3);
        // A bracketed payload, as in nan(123), belongs to the number; without a closing bracket
        // only "nan" is consumed.
        if (!rest.empty() && rest.front() == '(') {
            const auto close = rest.find(')');
            if (close != std::string_view::npos) rest.remove_prefix(close + 1);
        }
    } else {
        const std::size_t length = decimalLength(rest);
        if (length == 0)
            return false;
        value = toFloat(rest.substr(0, length), negative);
        rest.remove_prefix(length);
    }
    text = rest;
    return true;
}

// Returns how many values were filled; those after them keep their contents. Spaces are skipped
// before a number but not before a comma, so "1 ,2" yields 1. Text after the last wanted value is
// ignored.
int scanCommaSeparated(std::string_view text, std::span<float> values)
{
    // A byte-order mark, which many Windows editors put before UTF-8, is no number.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        float value;
        if (!scanFloat(text, value))
            return i;
        values[i] = value;
        if (i + 1 < n) {
            if (text.empty() || text.front() != ',')
                return i + 1;
            text.remove_prefix(1);
        }
    }
    return n;
}

// Handles one printf-like conversion with literal text around it: "%8.3f," with 9.81 gives three
// spaces, then "9.810,". Flags and length modifiers are not parsed, and a letter other than e
// prints as fixed.
std::string formatRecord(std::string_view format, double value)
{
    std::string out;
    std::size_t i = 0;
    while (i < format.size() && format[i] != '%')
        out += format[i++];
    if (i == format.size())
        return out;
    ++i;
    int width = 0;
    // As in printf, six places when no precision is given; a point without digits means none.
    int precision = 6;
    while (i < format.size() && isDigit(format[i]))
        width = width * 10 + (format[i++] - '0');
    if (i < format.size() && format[i] == '.') {
        ++i;
        precision = 0;
        while (i < format.size() && isDigit(format[i]))
            precision = precision * 10 + (format[i++] - '0');
    }
    const char conversion = i < format.size() ? format[i++] : 'f';
    char buffer[512];
    const auto kind = conversion == 'e' ? std::chars_format::scientific : std::chars_format::fixed;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, kind, precision);
    // If the number does not fit the buffer, "nan" is written, which storedValue reads back as
    // NaN.
    std::string number = result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("nan");
    if (static_cast<int>(number.size()) < width)
        number.insert(0, width - number.size(), ' ');
    out += number;
    out.append(format.substr(i));
    return out;
}

// Values are printed as given: the scale applied on loading is not divided out, so they must be in
// the file's units. The shorter of rows and values sets the number of records.
std::string formatParameterFile(ParameterRows rows, std::span<const float> values)
{
    std::string text;
    for (std::size_t k = 0; k < rows.size() && k < values.size(); ++k) {
        const std::string record = formatRecord(rows[k].writtenAs, values[k]);
#ifdef _WIN32
        // Windows line breaks, as a text-mode stream writes them there and as the
        // files of the original programs have them.
        for (char c : record) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
#else
        text += record;
#endif
    }
    return text;
}

namespace {

// A line as a message shows it: trimmed, and a long one cut.
std::string shownLine(std::string_view line)
{
    while (!line.empty() && isScanSpace(line.back()))
        line.remove_suffix(1);
    while (!line.empty() && isScanSpace(line.front()))
        line.remove_prefix(1);
    if (line.size() <= 40)
        return std::string(line);
    // line[40] is the first byte to be dropped. If it is a UTF-8 continuation byte, the cut moves
    // back to the start of that character: a two-byte Cyrillic letter at bytes 39 and 40 is left
    // out whole.
    std::size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;   // not inside a character of several bytes
    return std::string(line.substr(0, cut)) + "…";
}

} // namespace

// Describes only the first flaw among the first count numbers. A file that simply ends early gives
// nothing here; its shortage shows in valuesRead.
std::optional<std::string> parameterFileFlaw(std::string_view text, int count)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::string_view whole = text;
    auto lineOf = [&](std::string_view rest) {
        // The position comes from the lengths alone, so rest must be a tail of whole. For "2" in
        // "1,\n2" it is 3; the line break at 2 makes the line start at 3, and its number is 2.
        const std::size_t at = whole.size() - rest.size();
        const std::size_t begin = whole.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = begin == std::string_view::npos || at == 0 ? 0 : begin + 1;
        const std::size_t end = whole.find('\n', at);
        const int number = 1 + static_cast<int>(std::count(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(from), '\n'));
        return std::pair{number, whole.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from)};
    };
    auto named = [&](std::string_view rest, const std::string& why) {
        const auto [number, line] = lineOf(rest);
        return "строка " + std::to_string(number) + " «" + shownLine(line) + "»: " + why;
    };
    int previousLine = 0;
    for (int i = 0; i < count; ++i) {
        // Leading space is skipped so that the line found is the number's own. After a comma the
        // text still begins with the line break, which belongs to the line before, and a correct
        // file would appear to have two numbers in one line.
        std::string_view before = text;
        while (!before.empty() && isScanSpace(before.front()))
            before.remove_prefix(1);
        float value;
        if (!scanFloat(text, value)) {
            if (before.empty())
                return std::nullopt;   // the file ends early: said as a short file
            return named(before, "на месте числа стоит текст, который не читается как число.");
        }
        const int line = lineOf(before).first;
        // Lines count from 1, so the initial 0 matches none. A decimal comma is caught here: "0,5"
        // reads as 0 and then 5 on the same line.
        if (line == previousLine)
            return named(before, "в строке два числа, а в файле параметров каждое число стоит в своей строке; "
                                 "дробную часть отделяют точкой (0.5), а не запятой.");
        previousLine = line;
        // Catches the words inf and nan as well as numbers that toFloat turned into infinity.
        if (!std::isfinite(value))
            return named(before, "значение не конечное число или не помещается в число одинарной точности "
                                 "(до 3.4e38 по модулю).");
        if (i + 1 < count) {
            if (text.empty())
                return std::nullopt;
            if (text.front() != ',')
                return named(before, "после числа должна стоять запятая.");
            text.remove_prefix(1);
        }
    }
    return std::nullopt;
}

ParameterFileRead readParameterFile(const std::filesystem::path& path, std::span<float> values)
{
    std::string reason;
    const auto text = readWholeFile(path, &reason);
    // When the file cannot be read, values is left untouched and reason carries the explanation.
    if (!text)
        return {.opened = false, .valuesRead = 0, .reason = reason, .flaw = std::nullopt};
    // A flaw does not cancel the values: those before it are already stored, so callers must look
    // at both fields.
    return {.opened = true,
            .valuesRead = scanCommaSeparated(*text, values),
            .reason = {},
            .flaw = parameterFileFlaw(*text, static_cast<int>(values.size()))};
}

namespace {

// Each row's scale on the values a file supplied.
void applyScales(ParameterRows rows, const ParameterFileRead& read, ParameterSet& held)
{
    // Stops at valuesRead because later rows keep what they held before, and scaling those again
    // would compound with repeated loads. A scale of 0 means the row has none.
    for (int k = 0; k < read.valuesRead; ++k)
        if (rows[k].scale != 0.0L)
            held[k] = static_cast<float>(held[k] * rows[k].scale);
}

} // namespace

ParameterFileRead loadParameterSet(const std::filesystem::path& path, ParameterRows rows, ParameterSet& held)
{
    // resize keeps existing values and zeroes only added rows, so a failed or short read leaves
    // the earlier values standing.
    held.resize(rows.size(), 0.0f);
    const ParameterFileRead read = readParameterFile(path, held);
    applyScales(rows, read, held);
    return read;
}

ParameterFileRead parseParameterSet(std::string_view text, ParameterRows rows, ParameterSet& held)
{
    held.resize(rows.size(), 0.0f);
    const ParameterFileRead read{.opened = true,
                                 .valuesRead = scanCommaSeparated(text, held),
                                 .reason = {},
                                 .flaw = parameterFileFlaw(text, static_cast<int>(held.size()))};
    applyScales(rows, read, held);
    return read;
}

bool writeParameterFile(const std::filesystem::path& path, ParameterRows rows,
                        std::span<const float> values, std::string* reason, bool* readOnly)
{
    return writeFileAtomically(path, formatParameterFile(rows, values), reason, readOnly);
}

// Takes the number out of a caption, with a comma or a point as decimal sign; a caption with
// anything else left after the number gives nothing.
std::optional<float> nominalValue(std::string_view caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The letter takes two bytes in UTF-8, hence the two-byte comparison and the extra step.
        if (caption.substr(i, 2) == "\u0415") {   // Cyrillic capital Ie as exponent letter
            text += 'e';
            ++i;
        } else {
            text += caption[i] == ',' ? '.' : caption[i];
        }
    }
    // Searching from 1 spares a leading minus, and a dash after e belongs to an exponent. "0,5-2"
    // is cut to 0.5, while "1e-5" stays whole.
    const auto dash = text.find('-', 1);
    if (dash != std::string::npos && text[dash - 1] != 'e')
        text.resize(dash);   // a range: its lower end
    std::string_view rest(text);
    float value;
    if (!scanFloat(rest, value) || !rest.empty())
        return std::nullopt;
    return value;
}

} // namespace table_family
