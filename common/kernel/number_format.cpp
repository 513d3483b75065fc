/*
 * Turns numbers into text and typed text into numbers, with separators passed in or taken from a
 * replaceable display source. formatNumber works on decimal digits: toDecimal extracts them,
 * roundDigits shortens them, and fixedNotation or scientific lays them out. parseNumber goes the
 * other way, rewriting the text with a point before std::from_chars converts it, and entryHint
 * uses it to test a corrected entry before suggesting it. significantDigits and shortestDigits
 * leave the digits to std::to_chars and restyle its output through displayStyle.
 */
#include "common/kernel/number_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kernel {

namespace {

// A finite non-zero magnitude as decimal digits d1 d2 ... (no leading zero) with
// value 0.d1d2... * 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// 1234.5 is written as 1.23450000000000000e+03 and becomes the digits 12345 followed by 13 zeros,
// with exponent 4. The magnitude must be finite, since the code relies on finding an 'e'.
DecimalDigits toDecimal(double magnitude)
{
    char buffer[64];
    // 18 significant digits, as an extended-precision conversion would give.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    std::string_view text(buffer, result.ptr - buffer);
    const auto e = text.find('e');
    DecimalDigits d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exp10 = 0;
    // std::from_chars takes no leading '+', which std::to_chars writes before an exponent that is
    // not negative.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exp10);
    // One more than the written exponent, because the point moves from behind the first digit to
    // before it.
    d.exponent = exp10 + 1;
    return d;
}

// Rounds to `keep` significant digits, halves away from zero; keep <= 0 may still
// round up into a new leading digit. An empty result means zero.
void roundDigits(DecimalDigits& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The first digit lies two or more places below the last one kept, so it cannot round up:
    // 0.004 to one decimal has exponent -2 and keep -1, which is zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran past the first digit. 9.96 to one decimal keeps 99, which turns to 00
            // and then 100 with exponent 2, that is 10. With keep 0 there is no digit to raise:
            // 0.06 to one decimal becomes the single digit 1 with exponent 0, that is 0.1.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    // The general format counts its decimals from the digits left here; fixed notation gets its
    // zeros back from digitAt.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Positions outside the stored digits read as 0. For 0.05 (digit 5, exponent -1) the two decimals
// are positions -1 and 0, giving 0 and 5.
char digitAt(const DecimalDigits& d, int i)
{
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

// Needs at least one digit, so callers deal with zero first. Digits 15 with exponent -6 give
// 1.5E-7, or 1.5E-07 when two exponent digits are asked for.
std::string scientific(const DecimalDigits& d, int minExponentDigits, const NumberSeparators& sep)
{
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1)
        out += sep.decimal + d.digits.substr(1);
    out += 'E';
    int e = d.exponent - 1;
    if (e < 0) {
        out += '-';
        e = -e;
    }
    std::string expDigits = std::to_string(e);
    if (static_cast<int>(expDigits.size()) < minExponentDigits)
        expDigits.insert(0, minExponentDigits - expDigits.size(), '0');
    return out + expDigits;
}

// Integer part and `decimals` decimals of the rounded digits.
std::string fixedNotation(const DecimalDigits& d, int decimals, const std::string& thousands,
                          const NumberSeparators& sep)
{
    std::string integer;
    for (int i = 0; i < d.exponent; ++i)
        integer += digitAt(d, i);
    if (integer.empty())
        integer.assign(1, '0');
    if (!thousands.empty()) {
        std::string grouped;
        const int n = static_cast<int>(integer.size());
        for (int i = 0; i < n; ++i) {
            // A separator goes where a multiple of three digits remains: in 1234567 before
            // positions 1 and 4, giving 1,234,567. The sign is added by the caller and does not
            // disturb the count.
            if (i > 0 && (n - i) % 3 == 0)
                grouped += thousands;
            grouped += integer[i];
        }
        integer = grouped;
    }
    if (decimals <= 0)
        return integer;
    std::string fraction;
    for (int i = 0; i < decimals; ++i)
        fraction += digitAt(d, d.exponent + i);
    return integer + sep.decimal + fraction;
}

} // namespace

NumberSeparators russianSeparators()
{
    // The thousands separator is a no-break space, which keeps a number from being split at the
    // end of a line.
    return {",", "\u00A0"};
}

NumberSeparators englishSeparators()
{
    return {".", ","};
}

std::string formatNumber(double value, FloatFormat format, int precision, int digits,
                        const NumberSeparators& sep)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);

    DecimalDigits d;
    if (value != 0.0)
        d = toDecimal(std::fabs(value));
    const bool generalFormat = format == FloatFormat::general;
    if (!d.digits.empty()) {
        // The general format keeps `precision` significant digits; the others keep `digits`
        // decimals, but no more than `precision` significant digits in total. With precision 15
        // and two decimals, 1234.567 has exponent 4, keeps six digits and becomes 1234.57.
        roundDigits(d, generalFormat ? precision : std::min(precision, d.exponent + digits));
    }
    const bool zero = d.digits.empty();
    // The sign is settled after rounding, so -0.001 with two decimals prints as 0.00 without a
    // minus.
    const std::string sign = value < 0 && !zero ? "-" : "";

    if (generalFormat) {
        if (zero)
            return "0";
        // 0.00001234 has exponent -4 and stays in fixed notation with 4 + 4 = 8 decimals; a value
        // ten times smaller goes to scientific notation. For 1200 the count is 2 - 4, hence the
        // floor at 0.
        if (d.exponent <= precision && d.exponent >= -4) {
            const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
            return sign + fixedNotation(d, decimals, "", sep);
        }
        // In the general format `digits` means the least number of exponent digits, not decimals.
        return sign + scientific(d, std::min(digits, 4), sep);
    }
    // More integer digits than the precision covers would have to be filled with zeros that look
    // exact: 123456 at precision 4 is written as 1.235E5.
    if (!zero && d.exponent > precision)
        return sign + scientific(d, 0, sep);
    return sign + fixedNotation(d, digits, format == FloatFormat::number ? sep.thousands : "", sep);
}

namespace {
std::string conversionMessage(std::string_view text)
{
    std::string message(1, '\'');
    message.append(text);
    message.append("' is not a valid floating point value");
    return message;
}
} // namespace

ConversionError::ConversionError(std::string_view text) : std::runtime_error(conversionMessage(text)) {}

std::string Trim(std::string_view text)
{
    // Control characters count as blank too. Without the cast, UTF-8 bytes from 0x80 up would be
    // negative where char is signed and would be trimmed away.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Accepts a sign, digits with at most one decimal separator, and an exponent; with a decimal
// comma, " -1,5E+3 " is normalised to -1.5e3. Thousands separators are refused, so grouped output
// of formatNumber does not read back. Anything left over throws ConversionError with the text as
// it was given.
double parseNumber(std::string_view text, const NumberSeparators& sep)
{
    const std::string trimmed = Trim(text);
    std::string_view rest(trimmed);
    std::string normalized;   // the same number with '.' as decimal point, no '+'
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        if (rest.front() == '-') normalized += '-';
        rest.remove_prefix(1);
    }
    bool mantissaDigits = false;
    bool point = false;
    while (!rest.empty()) {
        if (rest.front() >= '0' && rest.front() <= '9') {
            normalized += rest.front();
            rest.remove_prefix(1);
            mantissaDigits = true;
        } else if (!point && !sep.decimal.empty() && rest.substr(0, sep.decimal.size()) == sep.decimal) {
            normalized += '.';
            rest.remove_prefix(sep.decimal.size());
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or separator ends here, and so do words such as "inf" and "nan", which
    // std::from_chars would accept.
    if (!mantissaDigits)
        throw ConversionError(text);
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        normalized += 'e';
        rest.remove_prefix(1);
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            if (rest.front() == '-') normalized += '-';
            rest.remove_prefix(1);
        }
        bool exponentDigits = false;
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            normalized += rest.front();
            rest.remove_prefix(1);
            exponentDigits = true;
        }
        if (!exponentDigits)
            throw ConversionError(text);
    }
    if (!rest.empty())
        throw ConversionError(text);

    double value = 0.0;
    const auto result = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is not a usable number.
        const auto e = normalized.find('e');
        // Both directions report the same error and leave `value` unset, so the exponent's sign
        // decides: 1e-400 reads as 0, 1e400 throws.
        if (e != std::string::npos && normalized.find('-', e) != std::string::npos)
            return normalized.front() == '-' ? -0.0 : 0.0;
        throw ConversionError(text);
    }
    if (result.ec != std::errc() || result.ptr != normalized.data() + normalized.size())
        throw ConversionError(text);
    return value;
}

// Seventeen significant digits are enough for a finite double to read back unchanged. The decimal
// sign is a point, whatever the display separators are.
std::string formatSignificant17(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

std::string countOf(long long n, const char* one, const char* few, const char* many)
{
    const long long last2 = (n < 0 ? -n : n) % 100, last = last2 % 10;
    // The last two digits are tested first, since 11 to 14 take `many` although they end in 1 to
    // 4: 21 takes `one`, 22 `few`, 11 and 111 `many`.
    const char* noun = (last2 >= 11 && last2 <= 14) ? many : last == 1 ? one : (last >= 2 && last <= 4) ? few : many;
    return std::to_string(n) + " " + noun;
}

namespace {

NumberSeparators (*displaySource)() = nullptr;

// A C-locale number ("1.2e-07") in the display style: the display decimal, the
// exponent as the display conversion writes it (E-7, E8).
std::string displayStyle(std::string_view plain)
{
    const NumberSeparators separators = displaySeparators();
    std::string text;
    const std::size_t e = plain.find_first_of("eE");
    for (const char c : plain.substr(0, e))
        c == '.' ? text += separators.decimal : text += c;
    if (e == std::string_view::npos)
        return text;
    std::string_view exponent = plain.substr(e + 1);
    text += 'E';
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        if (exponent.front() == '-')
            text += '-';
        exponent.remove_prefix(1);
    }
    // Stops at one digit, so that an exponent of 00 still leaves a 0.
    while (exponent.size() > 1 && exponent.front() == '0')
        exponent.remove_prefix(1);
    return text += exponent;
}

} // namespace

NumberSeparators displaySeparators()
{
    // The source is asked on each call, so a change in what it returns shows in the next number
    // formatted.
    return displaySource ? displaySource() : russianSeparators();
}

// Passing null brings the Russian separators back.
void setDisplaySeparators(NumberSeparators (*source)())
{
    displaySource = source;
}

std::string significantDigits(double value, int digits)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    const double magnitude = std::fabs(value);
    // The general form turns to an exponent once the number has more integer digits than asked
    // for: 123456 to three digits is 1.23e+05. In this range the rounded value is read back and
    // written plainly, as 123000. Zero falls outside the range and is already "0".
    if (magnitude >= 1e-4 && magnitude < 1e7) {
        double rounded = 0;
        std::from_chars(buffer, result.ptr, rounded);
        result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    }
    return displayStyle(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// Takes a float so that the digits are the fewest that identify that float: 0.1f gives 0,1 with a
// decimal comma, whereas widened to double it would show the error of the float.
std::string shortestDigits(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return displayStyle(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::string entryHint(std::string_view where, std::string_view text, const NumberSeparators& separators)
{
    const std::string trimmed = Trim(text);
    std::string hint;
    const char point = separators.decimal == "," ? ',' : '.', other = point == ',' ? '.' : ',';
    std::string swapped = trimmed;
    std::replace(swapped.begin(), swapped.end(), other, point);
    // Asks parseNumber itself, so a swapped text is suggested only if it would be accepted.
    auto reads = [&separators](std::string_view t) {
        try {
            parseNumber(t, separators);
            return true;
        } catch (const ConversionError&) {
            return false;
        }
    };
    // Searches the untrimmed text, because Trim would remove a tab at either end.
    if (text.find('\t') != std::string_view::npos) {
        hint = "в значении есть знак табуляции; удалите его.";
    } else if (trimmed.empty()) {
        hint = "значение пусто; введите число.";
    } else if (trimmed.find(other) != std::string::npos && reads(swapped)) {
        hint = std::string("дробную часть отделяйте ") + (point == ',' ? "запятой: " : "точкой: ") + swapped + ".";
    } else {
        const auto stray = std::find_if(trimmed.begin(), trimmed.end(), [](char c) {
            return !(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == 'e' || c == 'E' ||
                     c == '.' || c == ',');
        });
        const auto byte = stray == trimmed.end() ? 0u : static_cast<unsigned char>(*stray);
        // Such a character would not be visible in the message, so its code is given as two hex
        // digits: 0x1B yields 1 and B.
        if (stray != trimmed.end() && (byte < 0x20 || byte == 0x7F)) {
            static const char* const hex = "0123456789ABCDEF";
            hint = std::string("непечатаемый знак с кодом 0x") + hex[byte >> 4] + hex[byte & 15] +
                   " — это не текст числа; введите число.";
        } else if (stray != trimmed.end() && trimmed.compare(static_cast<std::size_t>(stray - trimmed.begin()), 3,
                                                             "\xEF\xBB\xBF") == 0) {
            hint = "перед числом стоит невидимый знак U+FEFF (метка порядка байтов); удалите его.";
        } else if (stray != trimmed.end()) {
            // The whole character, though it may take several bytes of UTF-8.
            std::size_t at = static_cast<std::size_t>(stray - trimmed.begin()), length = 1;
            // Continuation bytes have the form 10xxxxxx. Taking them along keeps the quoted
            // character valid UTF-8, for example both bytes C3 A9 of é.
            while (at + length < trimmed.size() && (static_cast<unsigned char>(trimmed[at + length]) & 0xC0) == 0x80)
                ++length;
            hint = "лишний знак «" + trimmed.substr(at, length) + "»; введите число, например 0" + std::string(1, point) +
                   "5 или 2e-5.";
        } else {
            // Each character is allowed but their order is not, as in "2e" or "--5".
            hint = std::string("введите число, например 0") + point + "5 или 2e-5.";
        }
    }
    return std::string(where) + ": " + hint;
}

} // namespace kernel
