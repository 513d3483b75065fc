/*
 * Checks how a direction-gyro parameter file becomes a parameter set, and what the user is told
 * when it does not. The order runs from small to large: one line's number, splitting into lines,
 * the file's path, then whole loads through loadParameters and parseParameters, and last the
 * messages and notes built on top of them. Loads and refusals return an optional error text, so an
 * empty result means success. VariantLoad tests share one temporary file path and rewrite it for
 * each load, while several later tests read the parameter files in the source tree under
 * GYRO_SOURCE_DIR.
 */
#include <filesystem>
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "common/kernel/text_io.h"
#include "direction_gyro/core/parameter_sets.h"
#include "direction_gyro/core/parameters.h"
#include "orthodrome_sim/model.h"
#include "pendulum_sim/model.h"
#include "tests/case_names.h"

namespace fs = std::filesystem;
using namespace direction_gyro;

// An empty value means that the line must be refused, which keeps a refusal apart from a line that
// really holds 0.
struct LineCase {
    const char* line;
    std::optional<double> value;
};

class LineFormat : public testing::TestWithParam<LineCase> {};

TEST_P(LineFormat, TakesTheNumberBeforeTheFirstComma)
{
    const auto c = GetParam();
    EXPECT_EQ(lineValue(c.line), c.value) << c.line;
}

// Blanks around the number are accepted but a leading tab is not, and a blank inside the digits,
// as in "1 000", refuses the line. Hexadecimal and "nan" are refused as well, although C's own
// number parsing would take them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFormat,
    testing::Values(LineCase{"0.001, шаг расчета, с", 0.001}, LineCase{"0,001, шаг", 0.0},   // 001 is comment
                    LineCase{"  2.5e-3  , comment", 2.5e-3}, LineCase{"-7,", -7.0}, LineCase{"+1.5E+2,x", 150.0},
                    LineCase{"1, a, b, c", 1.0}, LineCase{".5,", 0.5}, LineCase{"5.,", 5.0},
                    LineCase{"\t1, tab", std::nullopt}, LineCase{"5", std::nullopt},       // no comma
                    LineCase{"", std::nullopt}, LineCase{"   ", std::nullopt}, LineCase{" , x", std::nullopt},
                    LineCase{"1 000, x", std::nullopt}, LineCase{"1e, x", std::nullopt},
                    LineCase{"0x10, x", std::nullopt}, LineCase{"nan, x", std::nullopt}),
    [](const testing::TestParamInfo<LineCase>& info) { return caseName(info.index, info.param.line); });

TEST(SplitLines, AcceptsEveryLineBreakAndNoExtraFinalLine)
{
    // "\r\n" counts as one break, a lone "\r" as another, and the final "\n" opens no fifth line.
    EXPECT_EQ(splitLines("a\r\nb\nc\rd\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // An empty line in the middle is kept, so the lines after it keep their numbers.
    EXPECT_EQ(splitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(splitLines("").empty());
}

TEST(VariantFilePath, UsesTheExecutableNameUpToItsFirstDot)
{
    EXPECT_EQ(exeBaseName("orthodrome_sim.exe"), "orthodrome_sim");
    EXPECT_EQ(exeBaseName("a.b.exe"), "a");
    // A name without a dot gives an empty base, not the whole name. This is why the pendulum_sim
    // paths below consist of the folder and the bare suffix, "_v.dat" or "_k_v.dat".
    EXPECT_EQ(exeBaseName("orthodrome_sim"), "");
    const auto& o = orthodrome::program();
    const auto& p = pendulum::program();
    EXPECT_EQ(variantFilePath("/opt/x/orthodrome_sim.exe", o, GimbalVariant::with), "/opt/x/orthodrome_sim_k_n.dat");
    EXPECT_EQ(variantFilePath("/opt/x/a.b.exe", o, GimbalVariant::without), "/opt/x/a_n.dat");
    EXPECT_EQ(variantFilePath("/opt/x/pendulum_sim", p, GimbalVariant::without), "/opt/x/_v.dat");
    EXPECT_EQ(variantFilePath("/opt/x/pendulum_sim", p, GimbalVariant::with), "/opt/x/_k_v.dat");
}

class VariantLoad : public testing::Test {
protected:
    // The process id keeps test programs running at the same time from writing over each other's
    // file.
    fs::path path = fs::temp_directory_path() / ("variant_" + std::to_string(::getpid()) + ".dat");
    // Removing a file that is already gone is no error for fs::remove, so a test may delete the
    // file itself.
    void TearDown() override { fs::remove(path); }

    // Line k holds the value k + 1, so each value names its line.
    void writeNumbered(int lines, const std::string& breakChars = "\n")
    {
        // Binary mode writes the break characters exactly as given, which the "\r\n" and "\r"
        // cases depend on.
        std::ofstream out(path, std::ios::binary);
        for (int k = 0; k < lines; ++k)
            out << k + 1 << ", строка " << k << ", с запятыми" << breakChars;
    }
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before the next load.
    void writeText(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(VariantLoad, WithoutGimbalSkipsTheFourGimbalInertias)
{
    writeNumbered(22, "\r\n");
    DirectionGyroParams params;
    // The nonzero value shows that the load sets this entry to 0 and does not merely leave it
    // alone.
    params.P[gimbalLine8] = 99;
    ASSERT_FALSE(loadParameters(path, orthodrome::program(), GimbalVariant::without, params));
    for (int p = calcStep; p <= rotorInertia; ++p)
        EXPECT_EQ(params.P[p], p + 1);
    for (int p = gimbalLine8; p <= outerFrameInertia; ++p)
        EXPECT_EQ(params.P[p], 0.0f);
    for (int p = rotorMomentum; p <= dampVarFreq; ++p)
        EXPECT_EQ(params.P[p], p - 4 + 1);   // lines 8 to 16
    for (int i = time0; i < initialCount; ++i)
        EXPECT_EQ(params.I[i], 17 + i + 1);  // lines 17 to 21
}

TEST_F(VariantLoad, WithGimbalReadsEveryLineInPlaceAndChecksTheExtraOnes)
{
    // The gimbal variant needs 26 lines, so four of these 30 are extra and must not disturb the
    // values before them.
    writeNumbered(30, "\r");
    DirectionGyroParams params;
    ASSERT_FALSE(loadParameters(path, pendulum::program(), GimbalVariant::with, params));
    for (int p = 0; p < paramCount; ++p)
        EXPECT_EQ(params.P[p], p + 1);
    for (int i = time0; i < initialCount; ++i)
        EXPECT_EQ(params.I[i], 21 + i + 1);

    std::string text;   // 30 lines, line 28 not a number
    for (int k = 0; k < 28; ++k)
        text += "1, x\n";
    writeText(text + "oops, x\n1, x\n");
    const auto error = loadParameters(path, pendulum::program(), GimbalVariant::with, params);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "'oops' is not a valid floating point value\nСтрока 29: лишний знак «o»; введите число, например "
                      "0.5 или 2e-5.");
    EXPECT_EQ(params.P[calcStep], 1.0f);   // unchanged by the failed load
}

TEST_F(VariantLoad, FailuresLeaveTheSetUnchanged)
{
    DirectionGyroParams params;
    params.P[stopTime] = 42;
    const DirectionGyroParams before = params;
    // Captures by reference, so each call compares the set as it is now with the copy taken before
    // the first load.
    auto same = [&] { return params.P == before.P && params.I == before.I; };

    writeNumbered(21);   // one line short of the without-gimbal variant
    auto error = loadParameters(path, orthodrome::program(), GimbalVariant::without, params);
    ASSERT_TRUE(error);
    // The message must give the number of lines found.
    EXPECT_NE(error->find("21"), std::string::npos);
    EXPECT_TRUE(same());

    writeNumbered(22);   // too short for the gimbal variant
    EXPECT_TRUE(loadParameters(path, orthodrome::program(), GimbalVariant::with, params));
    EXPECT_TRUE(same());

    // One line is also too few for the variant, but the message is about the comma: a bad line is
    // reported ahead of a short count.
    writeText("0.001\n");   // no comma: the text before the comma is empty
    error = loadParameters(path, orthodrome::program(), GimbalVariant::without, params);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "'' is not a valid floating point value\nСтрока 1: в ней нет запятой после числа, а в файле "
                      "параметров каждая строка — число, запятая и подпись.");
    EXPECT_TRUE(same());

    fs::remove(path);
    error = loadParameters(path, orthodrome::program(), GimbalVariant::without, params);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Cannot open file \"" + path.string() + "\". нет такого файла или папки (No such file or directory)");
    EXPECT_TRUE(same());
}

TEST(VisibleText, EscapesWhatWouldNotShow)
{
    EXPECT_EQ(visibleText("0.001"), "0.001");
    EXPECT_EQ(visibleText("Шаг 1,5"), "Шаг 1,5");
    // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
    // "\xBF0" would be read as one escape.
    EXPECT_EQ(visibleText("\xEF\xBB\xBF" "0.001"), "\\uFEFF0.001");   // a byte-order mark
    // The explicit length of 4 keeps the zero bytes; without it the string would end at the first
    // one.
    EXPECT_EQ(visibleText(std::string("0\0.\0", 4)), "0\\x00.\\x00");   // UTF-16 seen as bytes
    EXPECT_EQ(visibleText("1\t2\x1B"), "1\\x092\\x1B");
    // 0xFF never occurs in UTF-8, and 0xD0 opens a two-byte character whose second byte is absent,
    // so each is escaped by itself.
    EXPECT_EQ(visibleText("\xFF\xD0"), "\\xFF\\xD0");                   // bytes that are no UTF-8
}

TEST(VariantLoadMessage, NamesABadLineWithWhatItHides)
{
    const fs::path file = fs::temp_directory_path() / ("gyro_bom_" + std::to_string(::getpid()) + ".dat");
    // At the start of the file a byte-order mark is what Windows editors write before
    // UTF-8, and is read past; inside the text it hides in a value.
    std::ofstream(file, std::ios::binary) << "0.001, шаг\n\xEF\xBB\xBF" "0.01, печать\n";
    DirectionGyroParams params;
    int badLine = -1;
    const auto error = loadParameters(file, orthodrome::program(), GimbalVariant::without, params, &badLine);
    // Removed before the assertions, since a failed ASSERT leaves the test at once and would leave
    // the file behind.
    fs::remove(file);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "'\\uFEFF0.01' is not a valid floating point value\nСтрока 2: перед числом стоит невидимый знак "
                      "U+FEFF (метка порядка байтов); удалите его.");
    // badLine counts from 0 while the message counts from 1, so index 1 goes with "Строка 2".
    EXPECT_EQ(badLine, 1);

    // A tab inside a value: said as a word, with its line.
    const auto tab = parseParameters("0.001, шаг\n0.0\t1, печать\n", "f.dat", GimbalVariant::without, params, &badLine);
    ASSERT_TRUE(tab);
    EXPECT_EQ(*tab, "'0.0\\x091' is not a valid floating point value\nСтрока 2: в значении есть знак табуляции; "
                    "удалите его.");
    EXPECT_EQ(badLine, 1);
}

TEST(VariantText, AByteOrderMarkBeforeTheFileIsReadPast)
{
    const std::string shipped = kernel::readWholeFile(fs::path(GYRO_SOURCE_DIR) / "orthodrome_sim" / "orthodrome_sim_n.dat").value();
    DirectionGyroParams plain, marked;
    ASSERT_FALSE(parseParameters(shipped, "f.dat", GimbalVariant::without, plain));
    ASSERT_FALSE(parseParameters("\xEF\xBB\xBF" + shipped, "f.dat", GimbalVariant::without, marked));
    // An unskipped mark would sit in front of the first line's number, as it does on the second
    // line in the test above.
    EXPECT_TRUE(std::ranges::equal(plain.P, marked.P));
}

TEST(DecimalComma, AtTheStartOfALineIsRefusedNamingTheLineAndTheDot)
{
    struct Case {
        const char* line;
        const char* number;   // nothing: no decimal comma
    };
    // A decimal comma is one with a digit directly after it and a number before it. In "1, 5
    // шагов" the blank makes the rest a caption, and "a,5," has no number in front.
    for (const Case& c : {Case{"0,8, Момент", "0,8"}, Case{"-12,5,x", "-12,5"}, Case{"  3,25, шаг", "3,25"},
                          Case{"0.8, Момент", nullptr}, Case{"1, 5 шагов", nullptr}, Case{"1,", nullptr},
                          Case{"a,5,", nullptr}}) {
        SCOPED_TRACE(c.line);
        const auto found = decimalComma(c.line);
        if (c.number)
            EXPECT_EQ(found.value_or("<none>"), c.number);
        else
            EXPECT_FALSE(found);
    }
    std::string text;
    // lineValue alone would read such a line as 0, as it does "0,001, шаг", so the parse has to
    // refuse it to keep a wrong value out of the set.
    for (int i = 0; i < 30; ++i)
        text += i == 12 ? "0,8, Момент количества движения\n" : "1, x\n";
    DirectionGyroParams params;
    int badLine = -1;
    const auto error = parseParameters(text, "f.dat", GimbalVariant::without, params, &badLine);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "'0,8' is not a valid floating point value\nСтрока 13: дробная часть отделена запятой, а в "
                      "файле параметров ее отделяют точкой: 0.8.");
    EXPECT_EQ(badLine, 12);
}

TEST(ParameterSets, ARefusalEndsOnceAndCountsItsLinesInRussian)
{
    const DirectionGyroProgram& program = orthodrome::program();
    // 33 tests the Russian plural: numbers ending in 2 to 4, except 12 to 14, take "строки",
    // others such as 35 take "строк".
    std::string lines33;
    for (int i = 0; i < 33; ++i)
        lines33 += "1, строка\n";
    const auto tooLong = setRefusal(lines33, "длинный.dat", program, GimbalVariant::without);
    ASSERT_TRUE(tooLong);
    EXPECT_NE(tooLong->find("в нем 33 строки, а в наборе этого варианта 22"), std::string::npos) << *tooLong;
    const auto tooShort = setRefusal("1, строка\n", "короткий.dat", program, GimbalVariant::with);
    ASSERT_TRUE(tooShort);
    // Two dots in a row would mean that a full stop was added to a sentence that already had one.
    EXPECT_EQ(tooShort->find(".."), std::string::npos) << *tooShort;
    EXPECT_TRUE(tooShort->ends_with("не меньше 26.")) << *tooShort;
}

// The line a reading error concerns is said once, whichever part found it.
TEST(VariantText, AnErrorNamesItsLineOnce)
{
    EXPECT_EQ(errorOnLine(8, "Строка 9: значение 1e300 вне пределов"), "Строка 9: значение 1e300 вне пределов");
    EXPECT_EQ(errorOnLine(8, "'x' is not a valid floating point value"),
              "строка 9: 'x' is not a valid floating point value");
    // "Строка 19" names a different line, so the prefix is still needed; the whole number has to
    // match, not just its last digit.
    EXPECT_EQ(errorOnLine(8, "Строка 19: другое"), "строка 9: Строка 19: другое");
    // A negative index stands for an error that belongs to no line, and the text passes through
    // unchanged.
    EXPECT_EQ(errorOnLine(-1, "Cannot open file"), "Cannot open file");
}

// The two programs' sets without the gimbal hold the same lines: pendulum_sim's is
// accepted by orthodrome_sim's editor, and said to be read as orthodrome_sim's set.
TEST(OtherProgramsSet, ReadAsOwnIsSaidByTheFilesName)
{
    auto shipped = [](const char* program, const char* file) {
        return kernel::readWholeFile(fs::path(GYRO_SOURCE_DIR) / program / file).value();
    };
    const std::vector<KnownSet> known = {
        {"orthodrome_sim", GimbalVariant::without, shipped("orthodrome_sim", "orthodrome_sim_n.dat")},
        {"pendulum_sim", GimbalVariant::without, shipped("pendulum_sim", "pendulum_sim_v.dat")},
        {"orthodrome_sim", GimbalVariant::with, shipped("orthodrome_sim", "orthodrome_sim_k_n.dat")},
        {"pendulum_sim", GimbalVariant::with, shipped("pendulum_sim", "pendulum_sim_k_v.dat")},
    };
    // Relies on the order of the list above, where entry 1 is pendulum_sim's set without the
    // gimbal.
    const std::string pendulums = known[1].text;
    EXPECT_FALSE(setRefusal(pendulums, "pendulum_sim_v.dat", orthodrome::program(), GimbalVariant::without, known));
    // The note is chosen by the file's name against the known sets; the file's text is not passed
    // in. The program's own file name and a name that matches no known set therefore give no note.
    const auto note = readAsOwnNote("pendulum_sim_v.dat", orthodrome::program(), GimbalVariant::without, known);
    ASSERT_TRUE(note);
    EXPECT_EQ(*note, "Файл «pendulum_sim_v.dat» назван как набор программы pendulum_sim. Его строки — те же, что в "
                     "наборе orthodrome_sim без карданова подвеса, и он прочитан как набор orthodrome_sim: проверьте "
                     "значения перед «Принять».");
    EXPECT_FALSE(readAsOwnNote("orthodrome_sim_n.dat", orthodrome::program(), GimbalVariant::without, known));
    EXPECT_FALSE(readAsOwnNote("набор.dat", orthodrome::program(), GimbalVariant::without, known));
}
