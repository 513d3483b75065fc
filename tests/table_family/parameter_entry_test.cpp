/*
 * Exercises the checks between a typed number and the parameter file: the shortest text of a
 * float, one typed value against its row's printf format, and the run settings as a whole. The
 * rows below supply the formats, so the same value may pass in one row and be refused in another.
 * The tests call the functions directly and write no file.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "table_family/core/parameter_entry.h"

using namespace table_family;
using kernel::russianSeparators;

namespace {

// The last field is the printf format of the record, and it decides what survives: five decimals
// turn 0.000001 into 0, while the exponent form keeps 4.2e-6.
const ParameterRow fiveDecimals{"calcStep", "Шаг расчета, с", "s", "", 0.0L, "%8.5f,\n"};
const ParameterRow eightDecimals{"stiff", "Жесткость", "", "", 0.0L, "%8.8f,\n"};
const ParameterRow exponent{"coef", "Коэффициент", "", "", 0.0L, "%6.6e,\n"};

} // namespace

TEST(ShortestText, IsTheShortestTextThatReadsBackToTheValue)
{
    struct Case {
        float value;
        const char* text;
    };
    // The cases lie on both sides of the switch to an exponent: 0.0000042 is still written out,
    // 1.5E-10 is not.
    for (const Case& c : {Case{887364000.0f, "887364000"}, Case{9.81f, "9,81"}, Case{0.00001f, "0,00001"},
                          Case{4.2e-6f, "0,0000042"}, Case{1.5e-10f, "1,5E-10"}, Case{0.0f, "0"}, Case{-1.0f, "-1"},
                          Case{3e38f, "3E38"}, Case{0.2f, "0,2"}, Case{-0.000001f, "-0,000001"}})
        EXPECT_EQ(shortestText(c.value, russianSeparators()), c.text) << c.value;
    // Any float reads back from its text as itself.
    std::mt19937 random(7);
    // Random bit patterns, unlike random values, reach all exponents, subnormals and both signs.
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t b = bits(random);
        float value;
        std::memcpy(&value, &b, sizeof value);
        // A NaN differs even from itself, so the comparison below would fail for it.
        if (!std::isfinite(value))
            continue;
        const std::string text = shortestText(value, russianSeparators());
        ASSERT_EQ(static_cast<float>(kernel::parseNumber(text, russianSeparators())), value) << text;
    }
}

TEST(EntryProblem, NamesTheRowTheTypedValueAndWhatTheFileWouldHold)
{
    struct Case {
        const ParameterRow* row;
        double typed;
        const char* says;   // nothing: the file holds the value
    };
    // The limits are those of float, not of the typed double: 3.5e38 exceeds the largest float,
    // about 3.4028e38, and 1e-320 lies far below the smallest one, about 1.4e-45.
    for (const Case& c : {Case{&fiveDecimals, 0.001, nullptr}, Case{&fiveDecimals, 0.000001, "было бы записано 0."},
                          Case{&fiveDecimals, 0.123456, "было бы записано 0,12346."},
                          Case{&eightDecimals, 887364000, nullptr}, Case{&eightDecimals, 9.81, nullptr},
                          Case{&exponent, 4.2e-6, nullptr}, Case{&eightDecimals, 1e40, "вне пределов"},
                          Case{&eightDecimals, 3.5e38, "вне пределов"}, Case{&eightDecimals, 1e-320, "слишком мало"},
                          Case{&eightDecimals, std::numeric_limits<double>::quiet_NaN(), "вне пределов"}}) {
        SCOPED_TRACE(c.typed);
        const auto problem = entryProblem(*c.row, c.typed, "typed", russianSeparators());
        if (!c.says) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem);
        // rfind with position 0 matches only at the very start, so this checks a prefix.
        EXPECT_EQ(problem->rfind(std::string("Строка «") + c.row->label + "»: значение typed ", 0), 0u) << *problem;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
}

TEST(RunSettingsProblem, IsFoundBeforeAnythingIsWrittenWithTheRowToCorrect)
{
    // The values are calculation step, print step and stop time, and row counts them from 0.
    // tooMany asks for 1000 / 0.00001, about 100 million samples.
    const float good[] = {0.00001f, 0.00001f, 0.3f}, zeroStep[] = {0.0f, 0.00001f, 0.3f},
                negativeStop[] = {0.00001f, 0.00001f, -1.0f}, tooMany[] = {0.00001f, 0.00001f, 1000.0f},
                everyStep[] = {0.00001f, 0.000019f, 1.0f};   // every step records: twice the samples
    EXPECT_FALSE(runSettingsProblem(good, 5));
    EXPECT_EQ(runSettingsProblem(zeroStep, 5)->row, 0);
    EXPECT_EQ(runSettingsProblem(negativeStop, 5)->row, 2);
    const auto many = runSettingsProblem(tooMany, 5);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->message.rfind("Слишком много точек записи", 0), 0u);
    // Recorded at the step's spacing: the series take every sample the run makes.
    EXPECT_FALSE(runSettingsProblem(everyStep, 5));
}
