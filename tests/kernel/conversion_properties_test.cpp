/*
 * Seeded random inputs go through formatNumber, parseNumber, scanCommaSeparated and nominalValue,
 * and general properties are checked instead of fixed strings. The first two tests format a number
 * and parse it back, so both calls must get the same separators. The last starts from text and
 * checks only the bounds of the results.
 */
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/number_format.h"
#include "table_family/core/parameter_file.h"

using namespace kernel;
using namespace table_family;

// Random values and random bytes through the conversions and the file scanner: the
// display text reads back to the value, and no input makes them misbehave.

TEST(ConversionProperties, GeneralTextWith17DigitsReadsBackExactly)
{
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<std::uint64_t> bits;
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        double value;
        const std::uint64_t b = bits(random);
        std::memcpy(&value, &b, sizeof value);
        // Random bit patterns include infinities and NaN, whose exponent bits are all ones: 1
        // pattern in 2048, so about 10 of the 20000 draws are dropped.
        if (!std::isfinite(value))
            continue;
        for (const auto& separators : {russianSeparators(), englishSeparators()}) {
            const std::string text = formatNumber(value, FloatFormat::general, 17, 0, separators);
            ASSERT_EQ(parseNumber(text, separators), value) << text;
        }
        ++checked;
    }
    EXPECT_GT(checked, 19000);
}

TEST(ConversionProperties, FixedTextHasExactlyTheAskedDecimals)
{
    std::mt19937 random(99);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-8, 6), digits(0, 8), precision(1, 18);
    for (int i = 0; i < 5000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const int d = digits(random), p = precision(random);
        const std::string text = formatNumber(value, FloatFormat::fixed, p, d, englishSeparators());
        if (text.find('E') != std::string::npos)
            continue;   // integer part longer than the precision
        const auto point = text.find('.');
        ASSERT_EQ(d == 0 ? std::string::npos : text.size() - point - 1, d == 0 ? std::string::npos : std::size_t(d))
            << text;
        // Rounded to at most d decimals and p digits: within half a unit of the coarser.
        const double unit = std::max(std::pow(10.0, -d), std::fabs(value) * std::pow(10.0, 1 - p));
        // For 123.4 with p = 2 and d = 3 the unit is max(0.001, 12.34), so an error up to about
        // 6.17 passes. The factor just over one half allows for floating-point error in the bound.
        ASSERT_LE(std::fabs(parseNumber(text, englishSeparators()) - value), unit * 0.5000001 + 1e-300) << text;
    }
}

TEST(ConversionProperties, RandomBytesNeitherCrashNorReadPastTheText)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(0, 40), byte(0, 255);
    const char alphabet[] = "0123456789+-.,eE \t\r\nxinfa";
    std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int n = length(random);
        // Odd rounds draw any byte, zero included; even rounds draw number-like characters, which
        // come closer to valid input.
        for (int k = 0; k < n; ++k)
            text += i % 2 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
        std::vector<float> values(5, 0.0f);
        const int read = scanCommaSeparated(text, values);
        ASSERT_GE(read, 0);
        ASSERT_LE(read, 5);
        // A ConversionError is an accepted outcome; another exception type would escape and fail
        // the test.
        try {
            const double v = parseNumber(text, russianSeparators());
            ASSERT_FALSE(std::isnan(v));
        } catch (const ConversionError&) {
        }
        (void)nominalValue(text);
    }
}
