/*
 * Checks the conversion between numbers and the text a user sees or types, with a decimal point
 * and with a decimal comma. Tables of cases format values under both sets of separators, parse
 * accepted entries, and require a rejected one to throw with its own text in the message. One test
 * joins the two directions by feeding formatted text back to the parser. The rest cover trimming,
 * Russian noun forms after a count, and the hints that explain a bad entry.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/kernel/number_format.h"
#include "tests/case_names.h"

using namespace kernel;

namespace {

struct DisplayCase {
    // A float literal keeps its rounding when widened: 887364000.0f arrives as 887363968, the
    // nearest multiple of 64.
    double value;
    FloatFormat format;
    // precision counts significant digits. digits depends on the format: for general it is the
    // least length of the exponent, so 123456789 with 5 and 2 ends in E08; for fixed and number it
    // is the count of decimals.
    int precision, digits;
    const char* english;
    const char* russian;
};

} // namespace

class DisplayConversion : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayConversion, FollowsTheLocaleSeparators)
{
    const auto c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.format, c.precision, c.digits, englishSeparators()), c.english);
    EXPECT_EQ(formatNumber(c.value, c.format, c.precision, c.digits, russianSeparators()), c.russian);
}

constexpr auto G = FloatFormat::general;
constexpr auto F = FloatFormat::fixed;
constexpr auto N = FloatFormat::number;
// Eight significant digits hide the float error of 394.384f, and general drops the zeros left
// over, while fixed keeps them, as in 10.000. 0.125 is exact in binary, so 0.13 shows a true half
// rounded away from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayConversion,
    testing::Values(
        DisplayCase{0.01f, G, 6, 0, "0.01", "0,01"},
        DisplayCase{1e-6f, G, 6, 0, "1E-6", "1E-6"},             // below 0.00001: scientific
        DisplayCase{1e-5f, G, 6, 0, "0.00001", "0,00001"},
        DisplayCase{0.3f, G, 4, 4, "0.3", "0,3"},
        DisplayCase{394.384f, G, 8, 6, "394.384", "394,384"},
        DisplayCase{-1.0f, G, 8, 8, "-1", "-1"},
        DisplayCase{0.0, G, 6, 0, "0", "0"},
        DisplayCase{62000001024.0, G, 6, 0, "6.2E10", "6,2E10"},  // integer part too long
        DisplayCase{123456789.0, G, 5, 2, "1.2346E08", "1,2346E08"},
        DisplayCase{9800000.0f, G, 8, 8, "9800000", "9800000"},
        DisplayCase{887364000.0f, G, 10, 8, "887363968", "887363968"},   // the float as it is
        DisplayCase{887364000.0, G, 10, 8, "887364000", "887364000"},
        DisplayCase{1e-5f, F, 8, 5, "0.00001", "0,00001"},
        DisplayCase{3e-6f, F, 6, 6, "0.000003", "0,000003"},
        DisplayCase{0.4f, F, 8, 0, "0", "0"},                      // fraction lost with no decimals
        DisplayCase{-0.4f, F, 8, 0, "0", "0"},
        DisplayCase{0.5, F, 8, 0, "1", "1"},                        // halves away from zero
        DisplayCase{-2.5, F, 8, 0, "-3", "-3"},
        DisplayCase{0.125, F, 8, 2, "0.13", "0,13"},
        DisplayCase{9.9996, F, 5, 3, "10.000", "10,000"},           // carry into a new digit
        DisplayCase{123456789.0, F, 5, 2, "1.2346E8", "1,2346E8"},
        DisplayCase{1e-5f, N, 8, 6, "0.000010", "0,000010"},
        DisplayCase{1234567.5, N, 8, 2, "1,234,567.50", "1\u00A0234\u00A0567,50"},
        DisplayCase{0.123456, F, 5, 4, "0.1235", "0,1235"},
        DisplayCase{std::numeric_limits<double>::quiet_NaN(), F, 5, 4, "NAN", "NAN"},
        DisplayCase{std::numeric_limits<double>::infinity(), G, 5, 4, "INF", "INF"},
        DisplayCase{-std::numeric_limits<double>::infinity(), N, 5, 4, "-INF", "-INF"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return caseName(info.index, info.param.english); });

struct EntryCase {
    const char* text;
    double value;
};

class EntryConversion : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryConversion, ReadsTheLocaleDecimalSeparator)
{
    const auto c = GetParam();
    EXPECT_DOUBLE_EQ(parseNumber(c.text, russianSeparators()), c.value);
}

// 1E-400 is below the smallest double and reads as 0, while the overflowing 1e999 is rejected
// further down.
INSTANTIATE_TEST_SUITE_P(Cases, EntryConversion,
                         testing::Values(EntryCase{" 5 ", 5.0}, EntryCase{"0,01", 0.01}, EntryCase{"-2,5E+2", -250.0},
                                         EntryCase{"+3", 3.0}, EntryCase{"1e-3", 0.001}, EntryCase{"5,", 5.0},
                                         EntryCase{",5", 0.5}, EntryCase{"1E-400", 0.0}),
                         [](const testing::TestParamInfo<EntryCase>& info) { return caseName(info.index, info.param.text); });

class EntryRejection : public testing::TestWithParam<const char*> {};

TEST_P(EntryRejection, ReportsTheTextInTheToolkitMessage)
{
    const std::string text = GetParam();
    try {
        parseNumber(text, russianSeparators());
        FAIL() << "accepted '" << text << "'";
    } catch (const ConversionError& error) {
        // The entry is quoted untrimmed: two blanks come back as two blanks between the quotes.
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid floating point value");
    }
}

// Grouping is refused even with the no-break space that formatNumber itself writes for this
// locale.
INSTANTIATE_TEST_SUITE_P(Cases, EntryRejection,
                         testing::Values("0.01",   // a point where the locale wants a comma
                                         "", "  ", "abc", "1e", ",", "1,2,3", "1 000", "1\u00A0000", "--1",
                                         "1e999", "5 x"),
                         textCaseName);

TEST(EntryConversionEnglish, UsesThePointAndRefusesTheComma)
{
    EXPECT_DOUBLE_EQ(parseNumber("0.01", englishSeparators()), 0.01);
    EXPECT_THROW(parseNumber("0,01", englishSeparators()), ConversionError);
    // Refused rather than read as 1000, since the comma is the English grouping sign.
    EXPECT_THROW(parseNumber("1,000", englishSeparators()), ConversionError);
}

TEST(DisplayThenEntry, RoundTripsInBothLocales)
{
    // General format writes no thousands separators, which the parser would refuse. Fifteen
    // significant digits keep the text within 5e-15 of the value, relatively, inside the 1e-14
    // allowed. 1e-7 goes through scientific notation.
    for (const auto& separators : {englishSeparators(), russianSeparators()})
        for (double v : {0.01, -1234.5, 6280.0, 1e-7, 3.25e12})
            EXPECT_NEAR(parseNumber(formatNumber(v, FloatFormat::general, 15, 0, separators), separators), v,
                        std::fabs(v) * 1e-14);
}

TEST(TrimTest, RemovesBlanksAtBothEnds)
{
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Trim(""), "");
}

TEST(CountOf, TakesTheNounFormTheNumberAsks)
{
    struct Case {
        long long n;
        const char* text;
    };
    // The last digit picks the form: 1, then 2 to 4, then the rest. Numbers ending in 11 to 14
    // break this and take the third form, so 21 gives "строку" but 111 gives "строк".
    for (const Case& c : {Case{0, "0 строк"}, Case{1, "1 строку"}, Case{2, "2 строки"}, Case{4, "4 строки"},
                          Case{5, "5 строк"}, Case{11, "11 строк"}, Case{12, "12 строк"}, Case{14, "14 строк"},
                          Case{21, "21 строку"}, Case{22, "22 строки"}, Case{25, "25 строк"}, Case{101, "101 строку"},
                          Case{111, "111 строк"}})
        EXPECT_EQ(countOf(c.n, "строку", "строки", "строк"), c.text);
}

TEST(EntryHint, NamesTheFieldAndTheFixInEitherLocale)
{
    struct Case {
        const char* text;
        bool russian;
        const char* hint;
    };
    // A wrong separator is answered with the entry rewritten, 6942.8 as 6942,8. A stray sign must
    // be quoted as a whole character: "ж" is two bytes in UTF-8.
    for (const Case& c : {
             Case{"6942.8", true, "Поле «Время t»: дробную часть отделяйте запятой: 6942,8."},
             Case{"0,16", false, "Поле «Время t»: дробную часть отделяйте точкой: 0.16."},
             Case{"0.1x", false, "Поле «Время t»: лишний знак «x»; введите число, например 0.5 или 2e-5."},
             Case{"0,1ж", true, "Поле «Время t»: лишний знак «ж»; введите число, например 0,5 или 2e-5."},
             Case{"\t0.1", false, "Поле «Время t»: в значении есть знак табуляции; удалите его."},
             Case{"  ", true, "Поле «Время t»: значение пусто; введите число."},
             Case{"1,2,3", true, "Поле «Время t»: введите число, например 0,5 или 2e-5."},
         }) {
        const NumberSeparators separators = c.russian ? russianSeparators() : englishSeparators();
        EXPECT_EQ(entryHint("Поле «Время t»", c.text, separators), c.hint) << c.text;
    }
    // The explicit length 4 carries the zero byte into the view; a plain const char*, as in the
    // table above, would end at it and hold just "0".
    EXPECT_EQ(entryHint("Строка 1", std::string_view("0\0.1", 4), englishSeparators()),
              "Строка 1: непечатаемый знак с кодом 0x00 — это не текст числа; введите число.");
}
