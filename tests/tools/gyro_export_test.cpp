#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"

#include "export_csv.h"
#include "number_format.h"
#include "series.h"

using namespace kernel;

namespace fs = std::filesystem;

namespace {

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
    const std::string command = std::string(GYRO_EXPORT_PATH) + " " + args + " >" + out.string() + " 2>" + err.string();
    Outcome o;
    const int raw = std::system(command.c_str());
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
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

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        result.push_back(line);
    return result;
}

std::string sourceFile(const char* relative)
{
    return std::string(GYRO_SOURCE_DIR) + "/" + relative;
}

} // namespace

TEST(GyroExport, WritesEverySampleWithTheChooserNames)
{
    const Outcome o = runExport("gimbal_sim --params " + sourceFile("gimbal_sim/gimbal_sim.dat"));
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.err.empty());
    const auto rows = lines(o.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "sample,t,Beta,Alfa,Beta с точкой,Alfa с точкой,OMEGA Дрейф");
    // Samples 0 .. sampleCount - 1: float(0.3999) / float(0.0001) lies just below 3999.
    EXPECT_EQ(rows.size(), 1u + static_cast<unsigned>(sampleCountFor(0.3999f, 0.0001f)));
    EXPECT_EQ(sampleCountFor(0.3999f, 0.0001f), 3998);
    EXPECT_EQ(rows[1], "0,0,0,0,0,0,0");
    EXPECT_EQ(rows[2].rfind("1,9.9999997473787516e-05,", 0), 0u) << rows[2];   // t = 1 * float(0.0001)
    // Values read back exactly from their 17 significant digits.
    std::stringstream fields(rows.back());
    std::string field;
    int columns = 0;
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
    EXPECT_EQ(o.err, "gyro_export: 'абв' is not a valid floating point value\n");
}

TEST(GyroExport, HelpListsTheProgramsAndOptions)
{
    const Outcome o = runExport("--help");
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("pendulum_sim"), std::string::npos);
    EXPECT_NE(o.out.find("--variant"), std::string::npos);
    EXPECT_TRUE(o.err.empty());
}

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

TEST(ExportCsv, OnlyTheRequestedRowsAreWritten)
{
    SeriesSet series(1);
    ASSERT_FALSE(series.allocate(0.03f, 0.01f));
    series[0][0] = 1.5;
    series[0][1] = -2.0;
    const char* const names[] = {"a"};
    EXPECT_EQ(formatSeriesCsv(names, series, 0.01f, 2, false), "sample,t,a\n0,0,1.5\n1,0.0099999997764825821,-2\n");
}
