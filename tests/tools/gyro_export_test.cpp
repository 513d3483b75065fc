/*
 * Runs the real exporter as a child process and judges it by its exit status, standard output and
 * standard error; a few tests call writeCsv, shownArgument and sampleCountFor directly. runExport
 * goes through the shell and captures both streams in files, while runChild forks and executes the
 * tool itself, to cap its memory or interrupt it. The tests expect status 0 for a finished run, 2
 * for a refusal, 3 for a solution that stopped being finite and 130 for an interrupt. Temporary
 * names carry the process number, so parallel test processes stay apart, but runs within one
 * process must follow one another.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/number_format.h"
#include "common/kernel/series.h"
#include "common/kernel/text_io.h"
#include "tests/case_names.h"
#include "tools/gyro_export/export_csv.h"

using namespace kernel;

namespace fs = std::filesystem;

using namespace gyro_export;

namespace {

// The status stays -1 when the command did not exit normally, a value no exit code can take.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the real executable with its output captured in files.
Outcome runExport(const std::string& args)
{
    const fs::path dir = fs::temp_directory_path();
    const fs::path out = dir / ("gyro_export_out_" + std::to_string(::getpid()));
    const fs::path err = dir / ("gyro_export_err_" + std::to_string(::getpid()));
    // The shell splits args at blanks and reads its special characters, so callers pass plain
    // words and paths.
    const std::string command = std::string(GYRO_EXPORT_PATH) + " " + args + " >" + out.string() + " 2>" + err.string();
    Outcome o;
    const int raw = std::system(command.c_str());
    // system() returns a wait status, not the exit code, and WEXITSTATUS means something only
    // after WIFEXITED has said yes.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // A file that cannot be opened reads as empty text.
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    o.out = slurp(out);
    o.err = slurp(err);
    fs::remove(out);
    fs::remove(err);
    return o;
}

// A final line break adds no empty line: "a\nb\n" gives two lines and empty text gives none. A
// carriage return would stay at the end of its line.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        result.push_back(line);
    return result;
}

// Gives the file in the source tree; a run without --params takes the installed one beside the
// tool instead.
std::string sourceFile(const char* relative)
{
    return std::string(GYRO_SOURCE_DIR) + "/" + relative;
}

} // namespace

TEST(GyroExport, WritesEverySampleWithTheChooserNames)
{
    const Outcome o = runExport("gimbal_sim --params " + sourceFile("gimbal_sim/gimbal_sim.dat"));
    ASSERT_EQ(o.status, 0) << o.err;
    // Only the note on what the shipped step does to the driven resonance.
    EXPECT_EQ(lines(o.err).size(), 1u) << o.err;
    EXPECT_TRUE(o.err.starts_with("gyro_export: предупреждение: При шаге расчета 1E-4 с метод Рунге — Кутты занижает "
                                  "амплитуду вынужденных колебаний"))
        << o.err;
    const auto rows = lines(o.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "sample,t,Beta,Alfa,Beta с точкой,Alfa с точкой,OMEGA Дрейф");
    // Every recorded sample: 0 .. 3998, one more than sampleCount, since
    // float(0.3999) / float(0.0001) lies just below 3999.
    EXPECT_EQ(rows.size(), 1u + 3999u);
    EXPECT_EQ(sampleCountFor(0.3999f, 0.0001f), 3998);
    EXPECT_EQ(rows[1], "0,0,0,0,0,0,0");
    EXPECT_EQ(rows[2].rfind("1,9.9999997473787516e-05,", 0), 0u) << rows[2];   // t = 1 * float(0.0001)
    // Values read back exactly from their 17 significant digits.
    std::stringstream fields(rows.back());
    std::string field;
    int columns = 0;
    // Splitting at commas counts the fields as well: sample number, time and five series make
    // seven.
    while (std::getline(fields, field, ',')) {
        EXPECT_NO_THROW(parseNumber(field, englishSeparators())) << field;
        ++columns;
    }
    EXPECT_EQ(columns, 7);
}

TEST(GyroExport, StatsGiveOneLinePerSeries)
{
    const Outcome o = runExport("dadidavi --stats --params " + sourceFile("dadidavi/dadidavi.dat"));
    ASSERT_EQ(o.status, 0) << o.err;
    const auto rows = lines(o.out);
    // The statistics have no header, so eleven lines are eleven series, and row 0 already belongs
    // to the first one, X1. After the name come three numbers.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].rfind("X1,-", 0), 0u) << rows[0];
    EXPECT_EQ(rows[10], "OMEGA Дрейф,0,0,0");
}

TEST(GyroExport, DefaultFileIsTheOneBesideTheTool)
{
    // The build installs the default files beside the executables.
    const Outcome o = runExport("gyroaccel_sim --stats");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(lines(o.out).size(), 5u);
}

TEST(GyroExport, DirectionGyroProgramsExportAllSevenSeriesOfEitherVariant)
{
    // The first case leaves --variant out, so the default choice is covered too.
    for (const char* args : {"orthodrome_sim", "orthodrome_sim --variant with", "pendulum_sim --variant without",
                             "pendulum_sim --variant with"}) {
        const Outcome o = runExport(args);
        ASSERT_EQ(o.status, 0) << args << ": " << o.err;
        const auto rows = lines(o.out);
        ASSERT_GT(rows.size(), 300u) << args;
        EXPECT_EQ(rows[0], "sample,t,Угловая скорость по Альфа,Угловая скорость по Бета,Угол Альфа,Угол Бета,"
                           "Демпфирование,Вынужд. сила по beta,Вынужд. сила по alfa");
    }
    const Outcome stats = runExport("pendulum_sim --stats");
    EXPECT_EQ(lines(stats.out).size(), 7u);
}

TEST(GyroExport, FailedVariantLoadIsReportedWithItsMessage)
{
    const fs::path bad = fs::temp_directory_path() / ("gyro_export_variant_" + std::to_string(::getpid()) + ".dat");
    std::ofstream(bad) << "0.001, шаг\nабв, не число\n";
    const Outcome o = runExport("orthodrome_sim --params " + bad.string());
    fs::remove(bad);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.empty());
    // The loader's message has two lines, and both must arrive whole behind a single program
    // prefix.
    EXPECT_EQ(o.err, "gyro_export: строка 2: 'абв' is not a valid floating point value\nСтрока 2: лишний знак «а»; "
                     "введите число, например 0.5 или 2e-5.\n");
}

TEST(GyroExport, HelpListsTheProgramsAndOptions)
{
    const Outcome o = runExport("--help");
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("pendulum_sim"), std::string::npos);
    EXPECT_NE(o.out.find("--variant"), std::string::npos);
    EXPECT_TRUE(o.err.empty());
}

// The help, like the CSV, is written whole or the failure is said with status 2.
TEST(GyroExport, HelpThatCannotBeWrittenFails)
{
    // /dev/full can be opened but refuses every write, and >&- starts the tool with no standard
    // output at all. Buffered output may fail only when it is flushed, so status 2 shows that the
    // result of the flush reaches the exit code.
    for (const char* redirect : {"--help >/dev/full", "--help >&-"}) {
        const std::string command = std::string(GYRO_EXPORT_PATH) + " " + redirect + " 2>/dev/null";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << redirect;
        EXPECT_EQ(WEXITSTATUS(raw), 2) << redirect;
    }
}

// A very long argument is named in the message, shortened.
TEST(GyroExport, LongArgumentsAreShortenedInMessages)
{
    // Linux allows 131072 bytes for one argument, and system() hands the shell the entire command
    // as one, so 120000 characters leave room for the paths and redirections.
    const std::string longName(120000, 'x');
    for (const std::string& args : {longName, "gimbal_sim " + longName, "--" + longName,
                                    "orthodrome_sim --variant " + longName}) {
        const Outcome o = runExport(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_LT(o.err.size(), 300u) << o.err.substr(0, 100);
        EXPECT_NE(o.err.find("xxxxx…"), std::string::npos) << o.err.substr(0, 100);
    }
    EXPECT_EQ(shownArgument("ёжик"), "ёжик");
    // Of 70 characters the first 60 are kept, 30 of each letter, and the ellipsis is added after
    // them.
    EXPECT_EQ(shownArgument(std::string(30, 'a') + std::string(40, 'b')), std::string(30, 'a') + std::string(30, 'b') + "…");
    // The byte 0xD0 opens a two-byte UTF-8 character, and none of these is completed. 60 of the
    // 122 bytes are kept all the same, so malformed text is shortened too.
    EXPECT_EQ(shownArgument(std::string(61 * 2, '\xd0')), std::string(61 * 2, '\xd0').substr(0, 60) + "…");
}

// The parameter is the argument line. The word BAD in it is replaced by the path of a file the
// test writes, since that path is known only at run time.
class GyroExportFailure : public testing::TestWithParam<const char*> {};

TEST_P(GyroExportFailure, PrintsOneLineAndExitsWithTwo)
{
    const fs::path bad = fs::temp_directory_path() / ("gyro_export_bad_" + std::to_string(::getpid()) + ".dat");
    std::ofstream(bad) << "0,\n0.01,\n1,\n";   // calcStep 0: a run that could never end
    std::string args = GetParam();
    const auto at = args.find("BAD");
    if (at != std::string::npos)
        args.replace(at, 3, bad.string());
    const Outcome o = runExport(args);
    fs::remove(bad);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_EQ(lines(o.err).size(), 1u) << o.err;
}

// The empty string is a run without arguments. /dev/zero has no end, so it must be refused without
// being read through, and /proc/self/mem can be opened although its first read fails.
INSTANTIATE_TEST_SUITE_P(Cases, GyroExportFailure,
                         testing::Values("", "no_such_program", "gyroaccel_sim --bogus", "gyroaccel_sim --params",
                                         "gyroaccel_sim --params /nonexistent/file.dat", "gyroaccel_sim --params BAD",
                                         "gyroaccel_sim extra", "gyroaccel_sim --variant with",
                                         "orthodrome_sim --variant both", "pendulum_sim --params /nonexistent",
                                         // a read that fails, a device, a folder: reported like a missing file
                                         "gyroaccel_sim --params /proc/self/mem", "pendulum_sim --params /proc/self/mem",
                                         "gimbal_sim --params /dev/zero", "orthodrome_sim --params /dev/zero",
                                         "dadidavi --params /tmp"),
                         textCaseName);

// A table file the scan would misread: nothing runs, and the one line on standard
// error names the file's line and why.
TEST(GyroExport, RefusesATableFileThatWouldShiftOrSpoilItsValuesNamingTheLine)
{
    const std::string shipped = kernel::readWholeFile(sourceFile("gimbal_sim/gimbal_sim.dat")).value();
    // Lines count from 1. The loop steps over line - 1 line breaks, then the text up to the next
    // break is replaced and the break itself kept, so the later lines keep their numbers. The line
    // asked for must exist: find would otherwise return npos, and npos + 1 wraps round to 0.
    auto withLine = [&](int line, const std::string& replacement) {
        std::string text = shipped;
        std::size_t from = 0;
        for (int i = 1; i < line; ++i)
            from = text.find('\n', from) + 1;
        text.replace(from, text.find('\n', from) - from, replacement);
        return text;
    };
    struct Case {
        std::string text;
        const char* said;
    };
    // To a scan that separates at commas, "0,5," is the two values 0 and 5, and each later
    // parameter would move down one place. 1e400 is beyond even a double.
    for (const Case& c : {Case{withLine(5, "0,5,"), "строка 5 «0,5,»: в строке два числа"},
                          Case{withLine(4, "nan,"), "строка 4 «nan,»: значение не конечное число"},
                          Case{withLine(6, "1e400,"), "строка 6 «1e400,»: значение не конечное число"},
                          Case{withLine(9, "абв,"), "строка 9 «абв,»: на месте числа стоит текст"}}) {
        const fs::path bad = fs::temp_directory_path() / ("gyro_export_shift_" + std::to_string(::getpid()) + ".dat");
        std::ofstream(bad, std::ios::binary) << c.text;
        const Outcome o = runExport("gimbal_sim --params " + bad.string());
        fs::remove(bad);
        EXPECT_EQ(o.status, 2) << c.said;
        EXPECT_TRUE(o.out.empty());
        ASSERT_EQ(lines(o.err).size(), 1u) << o.err;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    }
    // A byte-order mark before the file changes nothing.
    const fs::path marked = fs::temp_directory_path() / ("gyro_export_bom_" + std::to_string(::getpid()) + ".dat");
    std::ofstream(marked, std::ios::binary) << "\xEF\xBB\xBF" << shipped;
    const Outcome withMark = runExport("gimbal_sim --params " + marked.string());
    fs::remove(marked);
    EXPECT_EQ(withMark.status, 0);
    // The entire CSV is compared, so a first value misread because of the mark would show in the
    // samples.
    EXPECT_EQ(withMark.out, runExport("gimbal_sim --params " + sourceFile("gimbal_sim/gimbal_sim.dat")).out);
}

// Past a file-size limit the output cannot be written: said, with the reason, and
// exit 2, not the end of the process by a signal.
TEST(GyroExport, AWriteRefusedByAFileSizeLimitIsReported)
{
    const fs::path dir = fs::temp_directory_path();
    const fs::path out = dir / ("gyro_export_limited_" + std::to_string(::getpid()));
    const fs::path err = dir / ("gyro_export_limited_err_" + std::to_string(::getpid()));
    // exec puts the exporter in the place of the shell that set the limit. A write past the limit
    // raises SIGXFSZ, which ends a process by default; only if the signal is ignored or handled
    // does the write fail with an error that can be reported.
    const std::string command = "ulimit -f 8; exec " + std::string(GYRO_EXPORT_PATH) + " gyroaccel_sim >" +
                                out.string() + " 2>" + err.string();
    const int raw = std::system(("sh -c '" + command + "'").c_str());
    // An unreadable file becomes empty text here, so the check of the message below fails instead
    // of value() throwing.
    const std::string said = kernel::readWholeFile(err).value_or("");
    fs::remove(out);
    fs::remove(err);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(said.find("gyro_export: не удалось записать результат: файл слишком велик"), std::string::npos) << said;
}

TEST(ExportCsv, RowsAreTheRecordedSamplesAtTheTimesTheyWereRecordedAt)
{
    // The run is put together by hand, without a simulation, so each written number can be traced
    // to a line here.
    ExportRun run;
    const char* const names[] = {"a"};
    run.names = names;
    run.series = SeriesSet(1);
    // The series are allocated with other settings than the run gets below: the number of lines
    // has to come from rows, not from the room in the series.
    ASSERT_FALSE(run.series.allocate({0.01f, 0.01f, 0.03f}));
    run.series[0][0] = 1.5;
    run.series[0][1] = -2.0;
    run.settings = {0.001f, 0.015f, 0.03f};   // N = 15 steps of 0.001 between samples
    run.startTime = -1;
    run.rows = 2;
    std::string csv;
    EXPECT_TRUE(writeCsv(run, false, [&](std::string_view line) {
        csv += line;
        return true;
    }));
    // The second time is -1 + 15 * 0.001, about -0.985. It is computed, not spelled out, because
    // the float nearest 0.001 is not exactly 0.001, and all 17 digits are compared. The arithmetic
    // is in long double and rounded to double once.
    EXPECT_EQ(csv, "sample,t,a\n0,-1,1.5\n1," + formatSignificant17(static_cast<double>(-1 + 15 * static_cast<long double>(0.001f))) + ",-2\n");

    // A sink that refuses, or a stop between rows, ends the writing after whole lines.
    int lines = 0;
    // The sink accepts the header and refuses row 0, so a count of 2 also shows that it was not
    // called again after refusing.
    EXPECT_FALSE(writeCsv(run, false, [&](std::string_view) { return ++lines < 2; }));
    EXPECT_EQ(lines, 2);
    // The header takes 11 bytes and row 0 takes 9. The stop condition therefore first holds at 20
    // bytes, before row 1.
    std::string stopped;
    EXPECT_FALSE(writeCsv(run, false, [&](std::string_view line) {
        stopped += line;
        return true;
    }, [&] { return stopped.size() >= 20; }));
    EXPECT_EQ(stopped, "sample,t,a\n0,-1,1.5\n");
}

namespace {

// The caller removes the file. The path depends only on the name and the process number, so a
// second call with the same name overwrites the first file.
std::string writeParams(const std::string& name, const std::string& text)
{
    const fs::path file = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".dat");
    std::ofstream(file) << text;
    return file.string();
}

// The default file of a table program with its first three values replaced.
std::string tableParams(const char* program, const char* steps)
{
    std::ifstream in(sourceFile((std::string(program) + "/" + program + ".dat").c_str()));
    std::string line, text = steps;
    for (int i = 0; std::getline(in, line); ++i)
        if (i >= 3)
            text += line + "\n";
    return writeParams(program, text);
}

} // namespace

TEST(GyroExport, TimesFollowTheStepsBetweenRecordsAndOnlyRecordedRowsAreWritten)
{
    // printStep 1.5 calcStep: a record every step, 0.00001 s apart (not 0.000015).
    std::string file = tableParams("gyroaccel_sim", "0.00001,\n0.000015,\n0.0003,\n");
    Outcome o = runExport("gyroaccel_sim --params " + file);
    ASSERT_EQ(o.status, 0) << o.err;
    auto rows = lines(o.out);
    ASSERT_GT(rows.size(), 3u);
    // Sample 2 comes after two steps, at 0.00002 s; counted in print steps it would be at 0.00003
    // s.
    EXPECT_EQ(rows[3].rfind("2," + formatSignificant17(static_cast<double>(2 * static_cast<long double>(0.00001f))) + ",", 0), 0u) << rows[3];
    EXPECT_EQ(rows.size(), 1u + 31u);   // samples at 0 .. 30 steps, the last step's state never recorded

    // printStep calcStep / 2: every step records (sample 1 repeats the start); no row
    // beyond the recorded ones.
    file = tableParams("gyroaccel_sim", "0.00001,\n0.000005,\n0.0003,\n");
    o = runExport("gyroaccel_sim --params " + file);
    ASSERT_EQ(o.status, 0) << o.err;
    rows = lines(o.out);
    EXPECT_EQ(rows.size(), 1u + 32u);
    // The start is recorded twice, so sample 2 is only one step from it, at 0.00001 s and not
    // 0.00002 s. That repeated start is also the 32nd row.
    EXPECT_EQ(rows[3].rfind("2," + formatSignificant17(static_cast<double>(static_cast<long double>(0.00001f))) + ",", 0), 0u) << rows[3];
    fs::remove(file);

    // A direction gyro starting after its stop time records its start alone.
    std::ifstream in(sourceFile("orthodrome_sim/orthodrome_sim_n.dat"));
    std::string text, line;
    for (int i = 0; std::getline(in, line); ++i)
        text += (i == 17 ? std::string("20, начало") : line) + "\n";
    file = writeParams("orthodrome_late", text);
    o = runExport("orthodrome_sim --params " + file);
    fs::remove(file);
    ASSERT_EQ(o.status, 0) << o.err;
    rows = lines(o.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].rfind("0,20,", 0), 0u) << rows[1];
}

TEST(GyroExport, RefusalNamesAFileThatGaveTooFewValues)
{
    // With no values read all parameters are 0, the calculation step among them, and that zero is
    // what gets refused. The count in the message tells the user that the file is the cause.
    const std::string file = writeParams("empty", "");
    const Outcome o = runExport("dadidavi --params " + file);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "gyro_export: Шаг расчета должен быть положительным числом. В файле " +
                         fs::path(file).filename().string() + " прочитано 0 чисел из 30.\n");
    fs::remove(file);

    // A UTF-16 variant file: its NUL bytes are shown, with the line.
    const std::string utf16 = writeParams("utf16", std::string("0\0.\0" "1\0,\0\n\0", 10));
    // In little-endian UTF-16 a NUL follows each of these ASCII characters, so 0.1 arrives as six
    // bytes, and the message must show each NUL as \x00. The text above is given its length, 10,
    // because a C string would end at the first NUL. Its literal is split before the 1 because \01
    // would be read as a single octal escape.
    const Outcome variant = runExport("pendulum_sim --params " + utf16);
    fs::remove(utf16);
    EXPECT_EQ(variant.err, "gyro_export: строка 1: '0\\x00.\\x001\\x00' is not a valid floating point value\n"
                           "Строка 1: непечатаемый знак с кодом 0x00 — это не текст числа; введите число.\n");
}

TEST(GyroExport, ShortTableFileIsRunWithAWarningAndItsZeroMassStopsTheSolution)
{
    // The missing values are 0: the mass too, and the solution is not finite after
    // the first step. The finite samples are written, and the exit status says so.
    const std::string file = writeParams("short", "0.00001,\n0.00001,\n0.0001,\n");
    const Outcome o = runExport("gyroaccel_sim --params " + file);
    fs::remove(file);
    // The status differs from the 2 of a refusal because this run did start and leaves usable
    // output.
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.err, "gyro_export: предупреждение: в файле " + file +
                         " прочитано 3 числа из 38; остальные параметры равны 0\n"
                         "gyro_export: решение перестало быть конечным в момент t = 1E-5 с; записаны "
                         "точки до него\n");
    const auto rows = lines(o.out);
    ASSERT_EQ(rows.size(), 2u);   // the header and sample 0
    EXPECT_EQ(rows[1].find("nan"), std::string::npos);
}

namespace {

// gyro_export run with its standard output to `out` (or thrown away), optionally
// under a cap on its address space and with a signal sent after `signalAfter`.
struct Child {
    // The exit status, or the negated signal number when a signal ended the child: an abort gives
    // -6.
    int status = -1;
    std::string err;
};
// No shell stands between, so the arguments arrive unsplit and the signal goes to the exporter
// itself. An empty out discards the output, an address space of 0 sets no cap, and a negative
// delay sends no signal.
Child runChild(const std::vector<std::string>& args, const std::string& out, long long addressSpace = 0,
               int signalAfterMs = -1)
{
    const fs::path err = fs::temp_directory_path() / ("gyro_export_child_err_" + std::to_string(::getpid()));
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (addressSpace > 0) {
            // The limit is set after the fork, so the test process keeps its own, and it stays in
            // force across execv.
            const rlimit limit{static_cast<rlim_t>(addressSpace), static_cast<rlim_t>(addressSpace)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // Both streams are redirected before execv, which passes the open descriptors on to the
        // exporter.
        std::freopen(out.empty() ? "/dev/null" : out.c_str(), "w", stdout);
        std::freopen(err.c_str(), "w", stderr);
        std::vector<char*> argv{const_cast<char*>(GYRO_EXPORT_PATH)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv needs a null pointer at the end of the list and returns only when it fails. The
        // child then leaves through _exit, which skips the exit handlers and buffers copied from
        // the test process; 127 is the shell's status for a command that was not found.
        argv.push_back(nullptr);
        ::execv(GYRO_EXPORT_PATH, argv.data());
        ::_exit(127);
    }
    if (signalAfterMs >= 0) {
        ::usleep(static_cast<useconds_t>(signalAfterMs) * 1000);
        ::kill(pid, SIGINT);
    }
    // The error file is read only after the child has ended, when its text is complete. waitpid
    // also frees the ended child's entry in the process table.
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    Child c;
    c.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    c.err = text.str();
    fs::remove(err);
    return c;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;   // it reserves terabytes of address space
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

} // namespace

TEST(GyroExport, StreamsLongRunsInTheMemoryOfTheSeriesAndReportsAllocationFailure)
{
    if (kUnderAddressSanitizer)
        GTEST_SKIP() << "address-space limits do not apply under AddressSanitizer";
    // 1 000 001 samples: 40 MB of series, 120 MB of CSV text, within 200 MB.
    const std::string file = tableParams("gyroaccel_sim", "0.00001,\n0.00001,\n10,\n");
    // 1 000 001 samples of five doubles are 40 MB, and 200ll << 20 is 209 715 200 bytes. The cap
    // counts all mapped memory, the program and its libraries included, not just the series.
    const Child streamed = runChild({"gyroaccel_sim", "--params", file}, "", 200ll << 20);
    EXPECT_EQ(streamed.status, 0) << streamed.err;
    // The series alone need 400 MB: refused with the message, not an abort.
    const std::string large = tableParams("gyroaccel_sim", "0.00001,\n0.00001,\n100,\n");
    const Child refused = runChild({"gyroaccel_sim", "--params", large}, "", 200ll << 20);
    fs::remove(file);
    fs::remove(large);
    EXPECT_EQ(refused.status, 2);
    // An allocation exception that nobody caught would abort the process, and runChild would
    // report -6 instead of 2.
    EXPECT_EQ(refused.err, "gyro_export: Недостаточно памяти для результатов расчета.\n");
}

TEST(GyroExport, InterruptEndsBetweenTwoRows)
{
    // 30 s at 0.00001 s are three million steps, to keep the exporter busy when the signal comes
    // 1.5 s after the fork.
    const std::string file = tableParams("gyroaccel_sim", "0.00001,\n0.00001,\n30,\n");
    const std::string out = fs::temp_directory_path() / ("gyro_export_interrupted_" + std::to_string(::getpid()));
    const Child child = runChild({"gyroaccel_sim", "--params", file}, out, 0, 1500);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(file);
    fs::remove(out);
    // 130 is 128 + 2, the shell's convention for SIGINT. The tool exits with it by itself: had the
    // signal killed it, the status here would be -2.
    EXPECT_EQ(child.status, 130);
    EXPECT_EQ(child.err, "gyro_export: прервано\n");
    const std::string csv = text.str();
    // The signal may come while the run is still being calculated; then nothing has been written,
    // and empty output is right.
    if (!csv.empty()) {
        EXPECT_EQ(csv.back(), '\n');
        // Sample number, time and five series need six commas, so a row cut short would be
        // noticed.
        for (const std::string& row : lines(csv))
            EXPECT_EQ(std::count(row.begin(), row.end(), ','), 6) << row;
    }
}

TEST(GyroExport, AStepPastTheStabilityOfADampedModeIsWarnedAboutBeforeTheRun)
{
    // dadidavi's comb has a mode of |λ| = 7.3e5 1/s, stable for RK4 only up to
    // 2.785/|λ| = 3.98e-6 s: at 5e-6 s the run diverges at t = 0.00012 s.
    const std::string file = tableParams("dadidavi", "5e-6,\n3e-5,\n0.119,\n");
    // Here |λ|h = 7.3e5 * 5e-6 = 3.65, past the limit of 2.785. The exit status is left unchecked,
    // as this test is about the warning.
    const Outcome o = runExport("dadidavi --params " + file);
    fs::remove(file);
    EXPECT_EQ(o.err.rfind("gyro_export: предупреждение: Шаг расчета 5E-6 с велик", 0), 0u) << o.err;
    EXPECT_NE(o.err.find("При шаге больше 3,98E-6 с метод Рунге — Кутты для него неустойчив"), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("Рекомендуемый шаг расчета — не больше 2E-6 с"), std::string::npos) << o.err;
}

TEST(GyroExport, AStepTooLargeForTheFastestOscillationIsWarnedAbout)
{
    // ω·h = 6920 · 0.0002 = 1.4 (the model's own damped mode, close to √(k/m) = 6943):
    // the run goes on, and stderr says why it may mislead.
    const std::string file = tableParams("gyroaccel_sim", "0.0002,\n0.0002,\n0.002,\n");
    const Outcome o = runExport("gyroaccel_sim --params " + file);
    fs::remove(file);
    // On an undamped oscillation RK4 stays stable up to ω·h of about 2.83. At 1.4 the run
    // therefore finishes normally, but it is inaccurate, hence a warning and not a refusal.
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err.rfind("gyro_export: предупреждение: Шаг расчета 0,0002 с велик для собственной частоты "
                          "«Колебания ЧЭ по X и Y» ω = 6916,9 1/с",
                          0),
              0u)
        << o.err;
    // 0.002 / 0.0002 gives ten steps, and with the start there are eleven samples below the
    // header.
    EXPECT_EQ(lines(o.out).size(), 1u + 11u);
}

TEST(GyroExport, ExcelWritesWhatARussianSpreadsheetOpensWithTheDriftInPercent)
{
    const std::string file = tableParams("gyroaccel_sim", "0.00001,\n0.00001,\n0.0001,\n");
    const Outcome o = runExport("gyroaccel_sim --excel --params " + file);
    const Outcome plain = runExport("gyroaccel_sim --params " + file);
    fs::remove(file);
    ASSERT_EQ(o.status, 0) << o.err;
    // The byte-order mark lets a spreadsheet recognise UTF-8. Semicolons separate the fields
    // because the comma is the decimal mark.
    EXPECT_EQ(o.out.rfind("\xEF\xBB\xBFТочка;t, с;Y, мкм;X, мкм;Y с точкой, мкм/с;X с точкой, мкм/с;"
                          "OMEGA Дрейф, % от OM\r\n",
                          0),
              0u)
        << o.out.substr(0, 200);
    // The same numbers as the plain CSV, field by field.
    std::string converted = o.out.substr(o.out.find('\n') + 1);
    std::erase(converted, '\r');
    // The commas must go first: "1,5;2" becomes "1.5;2" and then "1.5,2". In the other order the
    // field separators would turn into points as well.
    std::replace(converted.begin(), converted.end(), ',', '.');
    std::replace(converted.begin(), converted.end(), ';', ',');
    // The first line of each output is left out, since the two headers differ by design.
    EXPECT_EQ(converted, plain.out.substr(plain.out.find('\n') + 1));
}

TEST(GyroExport, ListsTheParametersAStudyMayNameWithTheirCaptionsAndValues)
{
    const Outcome o = runExport("orthodrome_sim --parameters");
    EXPECT_EQ(o.status, 0) << o.err;
    // The leading line break in the searched text makes sure that the name stands at the start of
    // its line.
    EXPECT_NE(o.out.find("\nunbalanceFactor1  0.05  Масса несбалансированной части ротора (первый множитель момента "
                         "небаланса), кг\n"),
              std::string::npos)
        << o.out;
    EXPECT_EQ(lines(o.out).size(), 22u);   // the without-gimbal variant's lines
    // The variant with the gimbal lists four lines more.
    EXPECT_EQ(lines(runExport("orthodrome_sim --variant with --parameters").out).size(), 26u);
}

TEST(GyroExport, AStudyOfNamesTheProgramHasNotWritesNothingAndListsTheNames)
{
    struct Case {
        const char* args;
        const char* said;
    };
    // Each case has one thing wrong: the parameter, the series, or an option that does not go with
    // a study. Only the start of the message is compared, so the rest of the listed names is not
    // fixed here.
    for (const Case& c :
         {Case{"gimbal_sim --study nope=0:1:2 --measure Beta:amplitude",
               "gyro_export: у программы gimbal_sim нет параметра nope; есть calcStep, printStep, stopTime, "},
          Case{"gimbal_sim --study baseRate=0:1:2 --measure Nope:amplitude",
               "gyro_export: у программы gimbal_sim нет ряда Nope; есть «Beta», «Alfa»"},
          Case{"gimbal_sim --study baseRate=0:1:2 --measure Beta:amplitude --excel",
               "gyro_export: --excel не применяется к исследованию"}}) {
        const Outcome o = runExport(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(o.out, "") << c.args;
        EXPECT_EQ(o.err.rfind(c.said, 0), 0u) << o.err;
    }
}
