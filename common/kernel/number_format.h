// Number to text and text to number, independent of the C library's locale: the
// separators are arguments, so a Russian and an English locale behave alike on
// every machine.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kernel {

enum class FloatFormat { general, fixed, number };

struct NumberSeparators {
    std::string decimal = ".";
    std::string thousands = ",";
};

// The separators of a Russian locale: decimal comma, no-break space between groups.
NumberSeparators russianSeparators();
NumberSeparators englishSeparators();

// Display conversion: the value rounded to `precision` significant digits (and, for
// fixed and number, to at most `digits` decimals, whichever is coarser), halves away
// from zero.
//  general: fixed notation when the integer part has at most `precision` digits and
//           the magnitude is at least 0.00001, else scientific with at least
//           min(digits, 4) exponent digits; trailing zeros dropped.
//  fixed:   exactly `digits` decimals; scientific when the integer part is too long.
//  number:  fixed with the thousands separator.
// NaN and infinities become "NAN", "INF", "-INF".
std::string formatNumber(double value, FloatFormat format, int precision, int digits,
                        const NumberSeparators& separators);

// Raised by parseNumber; what() is "'<text>' is not a valid floating point value".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// Entry conversion: surrounding blanks ignored, then an optional sign, digits with
// at most one decimal separator and an optional exponent. Thousands separators and
// anything else are refused with ConversionError.
double parseNumber(std::string_view text, const NumberSeparators& separators);

// Removes blanks and control characters from both ends.
std::string Trim(std::string_view text);

// Shortest locale-free text of a double that reads back to the same value with
// 17 significant digits; '.' as the decimal point.
std::string formatSignificant17(double value);

// `digits` significant digits with the decimal comma, written out in full where that
// stays short: 6280, 0,0003, 1,2e-07.
std::string significantDigits(double value, int digits);

// A count with its noun in the Russian form the number asks for: "1 строку",
// "2 строки", "5 строк", "21 число".
std::string countOf(long long n, const char* one, const char* few, const char* many);

// What to do about a text that did not convert, as a Russian sentence after the
// conversion's own message: "<where>: дробную часть отделяйте запятой: 0,16." for
// the other separator, a tab or a stray character named, an empty value asked for.
std::string entryHint(std::string_view where, std::string_view text, const NumberSeparators& separators);

} // namespace kernel
