#include "direction_gyro/core/parameters.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/kernel/number_format.h"
#include "common/kernel/text_io.h"

using namespace kernel;

namespace direction_gyro {

// The order has to follow Param and then Initial, because allValues and ValueCaptions use the same
// index. The compiler does not notice two swapped names.
const char* const valueIdentifiers[valueCount] = {
    "calcStep", "printStep", "stopTime", "unbalanceFactor1", "dampCoefAlfa", "dampCoefBeta", "unbalanceFactor2",
    "rotorInertia", "gimbalLine8", "gimbalLine9", "gimbalLine10", "outerFrameInertia", "rotorMomentum",
    "unbalanceArm", "forcedAmpBeta", "forcedFreqBeta", "forcedAmpAlfa", "forcedFreqAlfa", "dampVarA", "dampVarB",
    "dampVarFreq", "time0", "alfaRate0", "betaRate0", "alfa0", "beta0"};

std::array<float, valueCount> allValues(const DirectionGyroParams& params)
{
    std::array<float, valueCount> values{};
    std::copy(params.P.begin(), params.P.end(), values.begin());
    std::copy(params.I.begin(), params.I.end(), values.begin() + paramCount);
    return values;
}

const char* const seriesNames[seriesCount] = {
    "Угловая скорость по Альфа", "Угловая скорость по Бета", "Угол Альфа", "Угол Бета", "Демпфирование",
    "Вынужд. сила по beta", "Вынужд. сила по alfa"};

const char* const seriesUnits[seriesCount] = {"рад/с", "рад/с", "рад", "рад", "Н·м·с", "Н·м", "Н·м"};

int requiredLines(GimbalVariant variant)
{
    // 26 is 21 parameters plus 5 start values; the variant without a gimbal lacks the four lines
    // for values 8 to 11. valueLine has to agree with these numbers.
    return variant == GimbalVariant::with ? 26 : 22;
}

std::string exeBaseName(std::string_view fileName)
{
    // The first dot counts, not the last: "gyro.v2.exe" gives "gyro".
    const auto dot = fileName.find('.');
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(0, dot));
}

std::filesystem::path variantFilePath(const std::filesystem::path& executable, const DirectionGyroProgram& program,
                                      GimbalVariant variant)
{
    // An executable name without a dot gives an empty base, and the file name is then the suffix
    // alone.
    return executable.parent_path() /
           kernel::pathFromText(exeBaseName(kernel::pathText(executable.filename())) + program.suffix(variant));
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair; otherwise each such break would add an empty line,
        // which parseParameters would refuse for having no comma.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

// Recognises digit, comma, digits, comma. "0,8, Момент" gives "0,8", while "0.16, Момент" gives
// nothing because a space follows its comma.
std::optional<std::string> decimalComma(std::string_view line)
{
    const auto comma = line.find(',');
    if (comma == std::string_view::npos || comma == 0 || line[comma - 1] < '0' || line[comma - 1] > '9')
        return std::nullopt;
    std::size_t end = comma + 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9')
        ++end;
    // The second comma must follow the digits directly. A caption that merely starts with a digit,
    // as in "5,2 axis", is therefore not taken for a fraction.
    if (end == comma + 1 || end >= line.size() || line[end] != ',')
        return std::nullopt;
    // Goes back to the preceding space or the start of the line, so that the sign and all leading
    // digits are part of the quoted number: " -12,5," gives "-12,5".
    std::size_t begin = comma;
    while (begin > 0 && line[begin - 1] != ' ')
        --begin;
    return std::string(line.substr(begin, end - begin));
}

std::optional<double> lineValue(std::string_view line)
{
    const auto comma = line.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;   // every value line ends its number with a comma
    std::string_view text = line.substr(0, comma);
    // Only the space counts as a blank; a tab makes the line invalid.
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    // The sign is taken off by hand because std::from_chars does not accept a leading '+'. A
    // second sign is then refused, since no digit is found where one is expected.
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits with '.' as the point and an optional exponent; no other characters.
    std::size_t i = 0, digits = 0;
    // The bounds check inside lets the scan run to the end of the text, and also covers a text
    // that held nothing but a sign.
    auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (isDigit(i)) { ++i; ++digits; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (isDigit(i)) { ++i; ++digits; }
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." does not. Words such
    // as "inf" and "nan", which std::from_chars would accept, also stop here.
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // std::from_chars would read "2e" as 2 and ignore the rest, so an exponent without digits
        // is refused beforehand.
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i)) ++i;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0.0;
    // The conversion does not depend on the locale. Its end pointer needs no check, as the scan
    // above has already shown the whole text to be one number.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small reads as zero, too large is no usable number.
        const auto e = text.find_first_of("eE");
        // The error code does not tell overflow from underflow, so the exponent's sign decides:
        // 1e-400 becomes 0, 1e400 is refused.
        if (e == std::string_view::npos || text.substr(e + 1, 1) != "-")
            return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

namespace {
// The part of a line shown in the error message: empty when it has no comma.
// The file's line of value v (P0..P20, then I0..I4); -1 where the variant has none.
// Without the gimbal its four lines 8..11 are left out and the file goes on at 8.
int valueLine(GimbalVariant variant, int v)
{
    if (variant == GimbalVariant::with || v <= rotorInertia)
        return v;
    return v <= outerFrameInertia ? -1 : v - (outerFrameInertia - rotorInertia);
}

// Blanks at the ends dropped and runs of blanks inside made one.
std::string simplified(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank is only remembered here and written before the next visible character.
            // Leading blanks are dropped because `out` is still empty, and trailing ones because
            // no character follows.
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string_view textBeforeComma(std::string_view line)
{
    const auto comma = line.find(',');
    return comma == std::string_view::npos ? std::string_view() : line.substr(0, comma);
}
} // namespace

std::string visibleText(std::string_view text)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character.
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // A sequence cut off by the end of the text is invalid, which also keeps the loop below
        // within bounds.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. EF
        // BB BF gives F, then 3B and 3F, together FEFF.
        char32_t cp = extra <= 0 ? c : c & (0x3F >> extra);
        for (int k = 1; valid && k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            valid = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Only one byte is consumed, so a valid character right after a broken sequence is still
        // shown as itself.
        if (!valid) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
            continue;
        }
        // Controls, and characters that show nothing: format marks, separators.
        const bool hidden = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0xAD ||
                            (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
                            (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF;
        if (!hidden) {
            out.append(text.substr(i, static_cast<std::size_t>(extra) + 1));
        } else if (cp < 0x80) {
            out += "\\x";
            out += hex[cp >> 4];
            out += hex[cp & 15];
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(cp >> shift) & 15];
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::optional<std::string> loadParameters(const std::filesystem::path& path, const DirectionGyroProgram&,
                                          GimbalVariant variant, DirectionGyroParams& params, int* badLine,
                                          ValueCaptions* captions)
{
    // A file that cannot be read returns before parsing and leaves `badLine` unwritten, so the
    // caller should set it to -1 first.
    std::string reason;
    std::optional<std::string> text = readWholeFile(path, &reason);
    if (!text)
        return "Cannot open file \"" + kernel::pathText(path) + "\". " + reason;
    return parseParameters(*text, kernel::pathText(path), variant, params, badLine, captions);
}

std::string errorOnLine(int badLine, const std::string& error)
{
    if (badLine < 0)
        return error;
    const std::string line = std::to_string(badLine + 1);
    if (error.starts_with("Строка " + line + ":") || error.starts_with("строка " + line + ":"))
        return error;
    return "строка " + line + ": " + error;
}

std::optional<std::string> parseParameters(std::string_view text, std::string_view fileName, GimbalVariant variant,
                                           DirectionGyroParams& params, int* badLine, ValueCaptions* captions)
{
    // A byte-order mark, which many Windows editors put before UTF-8, is no part of
    // the first line.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // Every line is checked, also those beyond what the variant uses.
    std::vector<float> values;
    // Grows in step with `values`. Since the first bad line ends the read, values.size() is also
    // the index from 0 of the line being examined, which the error returns below use.
    std::vector<std::string> lineCaptions;
    for (const std::string& line : splitLines(text)) {
        // Has to come before lineValue, which would accept such a line and silently cut the number
        // at its first comma.
        if (const auto comma = decimalComma(line)) {
            // "0,8, Момент…" would read as 0 with "8, Момент…" for its caption.
            if (badLine)
                *badLine = static_cast<int>(values.size());
            std::string dotted = *comma;
            dotted[dotted.find(',')] = '.';
            return std::string(ConversionError(*comma).what()) + "\nСтрока " + std::to_string(values.size() + 1) +
                   ": дробная часть отделена запятой, а в файле параметров ее отделяют точкой: " + dotted + ".";
        }
        const auto value = lineValue(line);
        if (!value) {
            if (badLine)
                *badLine = static_cast<int>(values.size());
            // A line without a comma quotes an empty text here, and the hint below then explains
            // the missing comma. Numbers too large even for a double, such as 1e400, also end up
            // in this branch.
            std::string message = ConversionError(visibleText(textBeforeComma(line))).what();
            const std::string where = "Строка " + std::to_string(values.size() + 1);
            message += '\n';
            if (line.find(',') == std::string::npos)
                message += where + ": в ней нет запятой после числа, а в файле параметров каждая строка — число, "
                                   "запятая и подпись.";
            else
                message += entryHint(where, textBeforeComma(line), englishSeparators());
            return message;
        }
        // Checked while still a double, before the cast: 1e39 is a valid double but lies beyond
        // the float range.
        if (std::fabs(*value) > std::numeric_limits<float>::max()) {
            // As a float it would be infinite, and so would all the run.
            if (badLine)
                *badLine = static_cast<int>(values.size());
            return "Строка " + std::to_string(values.size() + 1) + ": значение " +
                   visibleText(simplified(textBeforeComma(line))) +
                   " вне пределов чисел, которые хранит программа (по модулю не больше 3.4028235e+38).";
        }
        values.push_back(static_cast<float>(*value));
        // Everything after the first comma belongs to the caption, later commas included. Evening
        // out the blanks keeps differences in spacing from counting when captions are compared.
        lineCaptions.push_back(simplified(std::string_view(line).substr(line.find(',') + 1)));
    }
    // Only a minimum: surplus lines have been checked above but are not used. `badLine` stays
    // unwritten here, which is how callers tell a short file from an unreadable line.
    const int needed = requiredLines(variant);
    if (static_cast<int>(values.size()) < needed)
        return "Файл \"" + std::string(fileName) + "\" содержит " +
               countOf(static_cast<long long>(values.size()), "строку", "строки", "строк") + ", а нужно не меньше " +
               std::to_string(needed) + ".";

    // Starts with all values zero. Without a gimbal P8 to P11 stay so, and handFormulas recognises
    // the missing frames by exactly that.
    DirectionGyroParams loaded;
    ValueCaptions loadedCaptions;
    for (int v = 0; v < valueCount; ++v) {
        // The largest index is 25 with a gimbal and 21 without, so the minimum checked above keeps
        // it inside `values` and `lineCaptions`.
        const int line = valueLine(variant, v);
        if (line < 0)
            continue;   // without the gimbal its four inertias stay 0
        (v < paramCount ? loaded.P[v] : loaded.I[v - paramCount]) = values[line];
        loadedCaptions[v] = lineCaptions[line];
    }
    params = loaded;
    if (captions)
        *captions = std::move(loadedCaptions);
    return std::nullopt;
}

} // namespace direction_gyro
