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

// The separators every number the suite writes in a message, summary, key or
// read-out takes: those of the windows' locale once the windows have said where to
// find it, a Russian locale's until then (and in the command-line tools).
NumberSeparators displaySeparators();
void setDisplaySeparators(NumberSeparators (*source)());

// The suite's one way of writing a number in a sentence: `digits` significant
// digits (none of a float's noise), written out in full where that stays short,
// else with the display conversion's exponent; the display separators' decimal:
// 6280, 0,0003, 1,2E-7, 3,5E8.
std::string significantDigits(double value, int digits);
// The shortest text that reads back as the single-precision value (a value typed),
// in the same style: 0,3 rather than 0,30000001.
std::string shortestDigits(float value);

// A count with its noun in the Russian form the number asks for: "1 строку",
// "2 строки", "5 строк", "21 число".
std::string countOf(long long n, const char* one, const char* few, const char* many);

// What to do about a text that did not convert, as a Russian sentence after the
// conversion's own message: "<where>: дробную часть отделяйте запятой: 0,16." for
// the other separator, a tab or a stray character named, an empty value asked for.
std::string entryHint(std::string_view where, std::string_view text, const NumberSeparators& separators);

} // namespace kernel
