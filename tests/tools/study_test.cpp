// Parameter studies, from the command line and in process: each point is the run a
// single export makes with that value, and the physics shows in the curves.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/measures.h"
#include "common/kernel/number_format.h"
#include "common/kernel/sampled_run.h"
#include "common/kernel/series_csv.h"
#include "tools/gyro_export/study.h"

using namespace gyro_export;
namespace fs = std::filesystem;

namespace {

// Runs the exporter through the shell and returns all it writes to standard output; its messages
// are thrown away. The shell splits args, so a caption with spaces has to arrive already quoted.
// The optional status gets the exit code, or -1 when the process did not exit normally.
std::string run(const std::string& args, int* status = nullptr)
{
    const std::string command = std::string(GYRO_EXPORT_PATH) + " " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // pclose returns a wait status, not an exit code, hence the macros. It comes after the loop
    // has read to the end, so the exporter can finish writing before it is waited for.
    const int code = ::pclose(pipe);
    if (status)
        *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    return out;
}

// Splits on line ends and commas alone, with no notion of quotes. Row 0 is the header, so point k
// of a study is row k + 1. An empty last field is dropped: "0," gives one field, not two.
std::vector<std::vector<std::string>> rows(const std::string& csv)
{
    std::vector<std::vector<std::string>> table;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream s(line);
        for (std::string f; std::getline(s, f, ',');)
            fields.push_back(f);
        table.push_back(fields);
    }
    return table;
}

// gyroaccel_sim's shipped file with some lines (from 0) replaced.
std::string gyroaccelFile(const std::vector<std::pair<int, std::string>>& lines)
{
    std::ifstream in(std::string(GYRO_SOURCE_DIR) + "/gyroaccel_sim/gyroaccel_sim.dat");
    std::string text, line;
    for (int i = 0; std::getline(in, line); ++i) {
        // The whole line is replaced, along with anything written after its value, and the comma
        // ending the value is put back. Counting is from 0, so {8, "1.5"} changes the ninth line.
        for (const auto& [at, value] : lines)
            if (at == i)
                line = value + ",";
        text += line + "\n";
    }
    // The process id keeps test programs running at once apart, and the number of replacements
    // separates calls within one process. Two files with equally many replacements would share a
    // path, so a caller removes its file before another such call.
    const fs::path file = fs::temp_directory_path() / ("study_" + std::to_string(::getpid()) + "_" +
                                                       std::to_string(lines.size()) + ".dat");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before a
    // caller hands the path to the exporter.
    std::ofstream(file) << text;
    return file.string();
}

// Pearson's coefficient from running sums. For x = 0, 1, 2 and y = 0, 2, 4 it is (3·10 − 3·6) /
// √((15 − 9)(60 − 36)) = 12 / 12 = 1. The vectors must be equally long; if one is constant the
// result is 0/0, not a number, and a greater-than check on it fails.
double correlation(const std::vector<double>& x, const std::vector<double>& y)
{
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i], sy += y[i], sxx += x[i] * x[i], syy += y[i] * y[i], sxy += x[i] * y[i];
    }
    return (n * sxy - sx * sy) / std::sqrt((n * sxx - sx * sx) * (n * syy - sy * sy));
}

} // namespace

TEST(Study, EachPointIsTheSingleRunWithThatValueAndTheSecondaryAmplitudeIsLinearInTheBaseRate)
{
    // Five points over 0 to 2 are 0.5 apart, both ends included: 0, 0.5, 1, 1.5, 2. The value 1.5
    // is therefore row 4 of the table, after the header.
    const std::string csv = run("gyroaccel_sim --study OM=0:2:5 --measure Y:amplitude --measure X:frequency --jobs 2");
    const auto table = rows(csv);
    ASSERT_EQ(table.size(), 6u) << csv;
    EXPECT_EQ(table[0], (std::vector<std::string>{"OM", "Y:amplitude", "X:frequency"}));

    // The point at OM = 1.5 against a single export of a file holding 1.5 (line 9).
    const std::string file = gyroaccelFile({{8, "1.5"}});
    const auto single = rows(run("gyroaccel_sim --params " + file));
    fs::remove(file);
    std::vector<double> y;
    for (std::size_t i = 1; i < single.size(); ++i)
        y.push_back(std::stod(single[i][2]));
    // With no --last given, the study is expected to measure the final fifth of the samples,
    // rounded up. For 1001 samples, ceil(200.2) = 201, so measuring starts at index 800.
    const int from = static_cast<int>(y.size()) - static_cast<int>(std::ceil(y.size() * 0.2));
    const double spacing = std::stod(single[2][1]) - std::stod(single[1][1]);
    const kernel::CurveMeasures m = kernel::measureCurve({y.data() + from, y.data() + y.size()}, spacing);
    EXPECT_EQ(table[4][0], "1.5");
    // Compared without a tolerance, so the test also relies on numbers surviving the trip through
    // CSV text and back.
    EXPECT_EQ(std::stod(table[4][1]), m.amplitude);

    // The secondary (Y) amplitude grows with the base rate, in proportion, from zero.
    std::vector<double> rates, amplitudes;
    for (std::size_t i = 1; i < table.size(); ++i) {
        rates.push_back(std::stod(table[i][0]));
        amplitudes.push_back(std::stod(table[i][1]));
    }
    // Exactly zero, not merely small: with no base rate nothing may leak into the secondary
    // motion. The correlation alone would not notice a constant offset.
    EXPECT_EQ(amplitudes[0], 0);
    EXPECT_GT(correlation(rates, amplitudes), 0.99999);
    EXPECT_GT(amplitudes[4], amplitudes[1]);
}

TEST(Study, DriveAmplitudePeaksWithinAGridStepOfTheNaturalFrequency)
{
    // No additions, no base motion: X resonates at √(394.384 / 0.00001) = 6280 1/s.
    const std::string file = gyroaccelFile({{8, "0"}, {9, "0"}, {10, "0"}, {11, "0"}, {20, "0"}, {2, "0.1"}});
    // 26 points over 5000 to 7500 make 25 steps of 100, which is the tolerance used below. The
    // grid point nearest to 6280 is 6300.
    const auto table = rows(run("gyroaccel_sim --params " + file + " --study forceFreq=5000:7500:26 --measure X:amplitude"));
    fs::remove(file);
    ASSERT_EQ(table.size(), 27u);
    // The search starts from row 1 because row 0 holds captions, which std::stod cannot read.
    std::size_t peak = 1;
    for (std::size_t i = 1; i < table.size(); ++i)
        if (std::stod(table[i][1]) > std::stod(table[peak][1]))
            peak = i;
    EXPECT_NEAR(std::stod(table[peak][0]), std::sqrt(394.384 / 0.00001), 100);
}

TEST(Study, CancellingKeepsExactlyTheFinishedPointsAndBadRequestsSaySo)
{
    StudyRequest request;
    request.program = kernel::findProgram("gimbal_sim");
    request.files.defaultFolder = fs::path(GYRO_SOURCE_DIR) / "gimbal_sim";
    // The parsers and runStudy return an error message or nothing, so a false result means success
    // throughout these tests.
    ASSERT_FALSE(parseStudyRange("baseRate=0.5:2:4", request));
    MeasureSpec spec;
    ASSERT_FALSE(parseMeasure("Beta:amplitude", spec));
    request.measures = {spec};
    // One job makes the points finish in order. With several, points other than the first two
    // could already be under way when the callback says stop.
    request.jobs = 1;
    StudyResult result;
    // The callback gets the number of finished points and returns whether to go on. It is true
    // after 1 and false after 2, so the study stops with two points kept. A cancelled study
    // returns no error.
    EXPECT_FALSE(runStudy(request, result, [](int done) { return done < 2; }));
    EXPECT_EQ(result.done, (std::vector<bool>{true, true, false, false}));
    const std::string csv = studyCsv(request, result);
    EXPECT_EQ(csv.rfind("baseRate,Beta:amplitude\n", 0), 0u);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);   // the header and the two finished points

    // Stopped in the middle of the first run: no point is finished, and that is no error.
    int asked = 0;
    // The second callback is asked during a run, not between points. It answers true 49 times and
    // false on the 50th, and the count below shows it is not asked again after that.
    EXPECT_FALSE(runStudy(request, result, {}, [&asked] { return ++asked < 50; }));
    // The result still held two finished points from the previous study, so this also checks that
    // runStudy starts it afresh.
    EXPECT_EQ(result.done, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(asked, 50);

    // The range parser accepts any parameter name, since it is runStudy that looks the name up in
    // the program. The text expected below is Russian for "there is no parameter noSuchThing".
    request.parameter = "noSuchThing";
    const auto unknown = runStudy(request, result);
    ASSERT_TRUE(unknown);
    EXPECT_NE(unknown->find("нет параметра noSuchThing"), std::string::npos) << *unknown;
    // Three refusals follow: a range with no point count, a range of a single point, and a measure
    // that does not exist.
    EXPECT_TRUE(parseStudyRange("OM=0:2", request));
    EXPECT_TRUE(parseStudyRange("OM=0:2:1", request));
    EXPECT_TRUE(parseMeasure("Y:loudness", spec));
    int status = 0;
    // Here the measure is valid but the curve is not, which shows only once the program is known;
    // the command line reports it with exit status 2.
    run("gyroaccel_sim --study OM=0:1:3 --measure Nothing:mean", &status);
    EXPECT_EQ(status, 2);
}

TEST(Study, DirectionGyroPrecessesAtTheUnbalanceMomentOverItsMomentum)
{
    // The shipped orthodrome_sim file: H = 0.4, g = 9.81, l = 0.04; the outer frame's
    // mean rate against the unbalanced mass has the slope g l / H.
    const auto table = rows(run("orthodrome_sim --study unbalanceFactor1=0.01:0.05:5 "
                                "--measure \"Угловая скорость по Альфа:mean\" --last 0.5"));
    ASSERT_EQ(table.size(), 6u);
    // The slope between the first and last points, rather than a ratio at one point, cancels any
    // part of the rate that does not depend on the unbalance. The expected value is 9.81 · 0.04 /
    // 0.4 = 0.981, with 1% allowed.
    const double slope = (std::stod(table[5][1]) - std::stod(table[1][1])) /
                         (std::stod(table[5][0]) - std::stod(table[1][0]));
    EXPECT_NEAR(slope, 9.81 * 0.04 / 0.4, 0.01 * 9.81 * 0.04 / 0.4);
}

TEST(Study, EveryProgramOffersItsValuesByCaptionAndThoseValuesRunAsTheFileDoes)
{
    for (const kernel::ProgramDescription* program : kernel::programs()) {
        SCOPED_TRACE(program->name);
        kernel::ProgramRunRequest files{.defaultFolder = fs::path(GYRO_SOURCE_DIR) / program->name};
        std::vector<kernel::ProgramParameter> offered;
        ASSERT_FALSE(program->parameters(files, offered));
        ASSERT_GT(offered.size(), 10u);
        for (const kernel::ProgramParameter& p : offered)
            EXPECT_FALSE(p.caption.empty()) << p.identifier;
        // The nominal files built in are the shipped ones, byte for byte, and read as
        // the files do.
        for (const char* name : program->defaultFiles) {
            // Binary mode keeps line ends untranslated, as the comparison is by bytes.
            std::ifstream in(fs::path(GYRO_SOURCE_DIR) / program->name / name, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(program->shipped(name), std::optional<std::string_view>(bytes)) << name;
        }
        kernel::ProgramRunRequest builtIn = files;
        // The parameter text is supplied directly while parameterFile carries only the bare file
        // name. The same request is later switched to the file on disk, so both readings go
        // through identical settings.
        builtIn.parameterText = program->shipped(program->defaultFiles[0]);
        builtIn.parameterFile = fs::path(program->defaultFiles[0]);
        // Programs of this family also need a variant, which is taken from whether the file name
        // contains "_k_".
        if (program->family == kernel::ProgramFamily::directionGyro)
            builtIn.variant = std::string(program->defaultFiles[0]).find("_k_") != std::string::npos ? "with" : "without";
        std::vector<kernel::ProgramParameter> fromText, fromFile;
        ASSERT_FALSE(program->parameters(builtIn, fromText));
        // The text has to be cleared, or the request would still carry the built-in values and the
        // comparison would not test the file.
        builtIn.parameterText.reset();
        builtIn.parameterFile = fs::path(GYRO_SOURCE_DIR) / program->name / program->defaultFiles[0];
        ASSERT_FALSE(program->parameters(builtIn, fromFile));
        ASSERT_EQ(fromText.size(), fromFile.size());
        // Matched by position, so both readings must list the parameters in the same order as well
        // as with equal values.
        for (std::size_t i = 0; i < fromText.size(); ++i)
            EXPECT_EQ(fromText[i].value, fromFile[i].value) << fromText[i].identifier;
        if (std::string(program->name) == "dadidavi")
            continue;   // its shipped run is long; the others show the rule
        // Every value put back in place of the file's: the same run, bit for bit.
        kernel::ProgramRun plain, overridden;
        ASSERT_FALSE(program->run(files, plain, {}));
        // The overrides are added only after the plain run, because both runs share this request.
        // Values go back under their identifiers, not their captions.
        for (const kernel::ProgramParameter& p : offered)
            files.overrides.emplace_back(p.identifier, p.value);
        ASSERT_FALSE(program->run(files, overridden, {}));
        ASSERT_EQ(plain.rows, overridden.rows);
        for (int s = 0; s < static_cast<int>(plain.names.size()); ++s)
            ASSERT_TRUE(std::equal(plain.series[s], plain.series[s] + plain.rows, overridden.series[s]));
    }
    std::vector<kernel::ProgramParameter> offered;
    kernel::findProgram("gyroaccel_sim")
        ->parameters({.defaultFolder = fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim"}, offered);
    const auto om = std::ranges::find(offered, std::string("OM"), &kernel::ProgramParameter::identifier);
    ASSERT_NE(om, offered.end());
    EXPECT_EQ(om->value, 1.0);
}

TEST(Study, AFileSavedWhileTheStudyRunsChangesNoneOfItsPoints)
{
    // With no replacements this is a plain copy of the shipped file, which the test can overwrite
    // without touching the source tree.
    const std::string file = gyroaccelFile({});
    StudyRequest request;
    request.program = kernel::findProgram("gyroaccel_sim");
    request.files.parameterFile = fs::path(file);
    ASSERT_FALSE(parseStudyRange("OM=0:2:3", request));
    request.measures = {{"Y", kernel::Measure::amplitude}};
    StudyResult untouched, edited;
    // The reference study has to come first, while the file still holds its original values.
    ASSERT_FALSE(runStudy(request, untouched));
    ASSERT_FALSE(runStudy(request, edited, [&](int done) {
        // Overwritten once the first point is done, leaving just three lines. A study that read
        // the file again for a later point would get different parameters and so different
        // measures.
        if (done == 1)   // the student saves another base rate and stop time meanwhile
            std::ofstream(file) << "0.00001,\n0.00001,\n0.01,\n";
        return true;
    }));
    fs::remove(file);
    EXPECT_EQ(edited.measured, untouched.measured);
}

TEST(Study, APointWhoseSolutionStopsBeingFiniteIsNotMeasuredAndIsNamed)
{
    // No mass: the first point's solution is no number after its first step.
    StudyRequest request;
    request.program = kernel::findProgram("gyroaccel_sim");
    request.files.defaultFolder = fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim";
    ASSERT_FALSE(parseStudyRange("massNom=0:0.00001:2", request));
    request.measures = {{"X", kernel::Measure::amplitude}};
    StudyResult result;
    ASSERT_FALSE(runStudy(request, result));
    // A diverged point still counts as done, and the study returns no error. Divergence is
    // recorded separately in divergedAt, and the measure becomes NaN.
    ASSERT_EQ(result.done, (std::vector<bool>{true, true}));
    EXPECT_TRUE(result.divergedAt[0]);
    EXPECT_TRUE(std::isnan(result.measured[0][0]));
    EXPECT_FALSE(result.divergedAt[1]);
    EXPECT_GT(result.measured[1][0], 0);
    const auto note = divergenceNote(request, result);
    ASSERT_TRUE(note);
    // Only the beginning is compared, so the time of divergence that follows "t = " is left open.
    // The Russian says that at 1 point the solution stopped being finite.
    EXPECT_EQ(note->rfind("в 1 точке решение перестало быть конечным (первая: massNom = 0, t = ", 0), 0u) << *note;
    // The header with its line end takes 20 characters and "0,\n" takes 3, which makes the 23
    // compared. The NaN is written as an empty field.
    EXPECT_EQ(studyCsv(request, result).substr(0, 23), "massNom,X:amplitude\n0,\n");   // an empty measure
}

TEST(Study, TheLastSecondsMeasuredBeginWithTheSampleThatManySecondsBeforeTheEnd)
{
    // orthodrome_sim records every 10 steps of 0.001f s, a little over 0.01 s apart:
    // the last 0.1 s are the last 11 samples, the one at t_end − 0.1 included.
    StudyRequest request;
    request.program = kernel::findProgram("orthodrome_sim");
    request.files.defaultFolder = fs::path(GYRO_SOURCE_DIR) / "orthodrome_sim";
    ASSERT_FALSE(parseStudyRange("unbalanceFactor1=0.05:0.06:2", request));
    ASSERT_FALSE(parseMeasure("Угол Альфа:mean", request.measures.emplace_back()));
    request.lastSeconds = 0.1;
    StudyResult result;
    ASSERT_FALSE(runStudy(request, result));

    kernel::ProgramRunRequest single = request.files;
    single.overrides = {{"unbalanceFactor1", 0.05}};
    kernel::ProgramRun run;
    ASSERT_FALSE(request.program->run(single, run, {}));
    // A caption that is not found gives names.size() as the index, which the assertion below turns
    // into a failure before the series is read.
    const int alfa = static_cast<int>(std::ranges::find(run.names, std::string("Угол Альфа")) - run.names.begin());
    ASSERT_LT(alfa, run.series.count());
    auto meanOfLast = [&run, alfa](int count) {
        const std::span<const double> last(&run.series[alfa][run.rows - count], static_cast<std::size_t>(count));
        return kernel::measureCurve(last, 0.01).mean;
    };
    // Eleven samples span ten intervals. As 0.001f is slightly more than 0.001, the eleventh from
    // the end lies about 0.1000000047 s back, so a strict cut at 0.1 s would lose it.
    EXPECT_EQ(result.measured[0][0], meanOfLast(11));
    // Shows that the check can tell the two windows apart: if both means were equal, the line
    // above would prove nothing.
    EXPECT_NE(result.measured[0][0], meanOfLast(10));
}

TEST(Study, TheDivergenceNoteNamesThePointThatDivergedWhereverItIsInTheRange)
{
    // The range reversed: the diverging point (no mass) comes last.
    StudyRequest request;
    request.program = kernel::findProgram("gyroaccel_sim");
    request.files.defaultFolder = fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim";
    // A range may run downwards. The note must therefore take its value from the point that
    // diverged, not from the first in the range.
    ASSERT_FALSE(parseStudyRange("massNom=0.00001:0:2", request));
    request.measures = {{"X", kernel::Measure::amplitude}};
    StudyResult result;
    ASSERT_FALSE(runStudy(request, result));
    ASSERT_EQ(result.divergedAt.size(), 2u);
    EXPECT_FALSE(result.divergedAt[0]);
    EXPECT_TRUE(result.divergedAt[1]);
    const auto note = divergenceNote(request, result);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->rfind("в 1 точке решение перестало быть конечным (первая: massNom = 0, t = ", 0), 0u) << *note;
}

TEST(Study, APointWhoseStepIsPastStabilityIsNamedThoughItStaysFinite)
{
    // dadidavi's comb at 350 µm half-width: its stiffest damped mode is past RK4's
    // stability at the shipped 3e-6 s, and the amplitude grows from the method alone
    // (64.7 against 19.94) without leaving the floats before the run ends.
    StudyRequest request;
    request.program = kernel::findProgram("dadidavi");
    request.files.defaultFolder = fs::path(GYRO_SOURCE_DIR) / "dadidavi";
    ASSERT_FALSE(parseStudyRange("halfWidth=350:500:2", request));
    request.measures = {{"X1", kernel::Measure::amplitude}};
    StudyResult result;
    ASSERT_FALSE(runStudy(request, result));
    ASSERT_FALSE(result.divergedAt[0]);
    // unstableBelow holds the largest step that is still stable, and is set only for a point whose
    // own step exceeds it. It is separate from divergedAt, since this run stays finite to the end.
    ASSERT_TRUE(result.unstableBelow[0]);
    EXPECT_LT(*result.unstableBelow[0], 3e-6);
    EXPECT_FALSE(result.unstableBelow[1]);
    const auto note = unstableStepNote(request, result);
    ASSERT_TRUE(note);
    // The Russian says that at 1 point the step is larger than the one at which the Runge–Kutta
    // method is stable for the device's own motions. The limit itself is not compared.
    EXPECT_EQ(note->rfind("в 1 точке шаг расчета больше того, при котором метод Рунге — Кутты устойчив для "
                          "собственных движений прибора (первая: halfWidth = 350, устойчив до ",
                          0),
              0u)
        << *note;
}

TEST(Study, AFailedPointIsNamedByItsValueAsTheWindowShowsNumbers)
{
    // -0.3 is -0.29999999999999999 to 17 digits: the message says -0,3.
    StudyRequest request;
    request.program = kernel::findProgram("gyroaccel_sim");
    request.files.defaultFolder = fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim";
    // The four points are -0.3, -0.1, 0.1 and 0.3. A negative stop time makes the run fail, and
    // unlike divergence that ends the study with an error naming the point.
    ASSERT_FALSE(parseStudyRange("stopTime=-0.3:0.3:4", request));
    request.measures = {{"X", kernel::Measure::amplitude}};
    StudyResult result;
    const auto failure = runStudy(request, result);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->rfind("stopTime = -0,3: ", 0), 0u) << *failure;
}

// A grid's arithmetic gives 0.30000000000000004; the run took the single-precision
// value, and both CSVs write it as typed.
TEST(Study, TheParameterColumnIsTheValueAsRunInItsShortestForm)
{
    StudyRequest request;
    request.program = kernel::findProgram("gimbal_sim");
    request.files.defaultFolder = fs::path(GYRO_SOURCE_DIR) / "gimbal_sim";
    ASSERT_FALSE(parseStudyRange("stopTime=0.1:0.3:3", request));
    MeasureSpec spec;
    ASSERT_FALSE(parseMeasure("Beta:max", spec));
    request.measures = {spec};
    StudyResult result;
    ASSERT_FALSE(runStudy(request, result));
    std::vector<std::string> column;
    std::stringstream rows(studyCsv(request, result));
    for (std::string line; std::getline(rows, line);)
        column.push_back(line.substr(0, line.find(',')));
    // Comparing text rather than numbers is the point here: 0.30000000000000004 or a widened
    // single-precision 0.3 would be nearly equal as a number but not as a string.
    EXPECT_EQ(column, (std::vector<std::string>{"stopTime", "0.1", "0.2", "0.3"}));
    const std::string spreadsheet = studyCsv(request, result, kernel::spreadsheetCsv({}), {"t", "Beta"});
    // The spreadsheet form uses a decimal comma and semicolons. The leading line end and the
    // closing semicolon pin the whole first field, so a longer number starting with 0,3 would not
    // match.
    EXPECT_NE(spreadsheet.find("\n0,3;"), std::string::npos) << spreadsheet;
}
