#include <unistd.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/case_names.h"
#include "tests/line_breaks.h"
#ifndef _WIN32
#include "tests/file_size_limit.h"
#endif

#include "table_family/core/parameter_file.h"
#include "common/kernel/system_reason.h"
#include "common/kernel/text_io.h"

using namespace kernel;
using namespace table_family;

namespace fs = std::filesystem;

namespace {

class TempDir : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("gyro_param_test_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path file(const char* name) const { return dir_ / name; }
    static void writeText(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path dir_;
};

const ParameterRow rows[] = {
    {"calcStep", "", "s", "", 0.0L, "%8.5f,\n"},
    {"massAdd", "", "µg", "", 0.000001L, "%8.8f,\n"},
    {"By", "", "m/s²", "", 1000000.0L, "%5.5f,\n"},
    {"expansion", "", "1/°C", "", 0.0L, "%8.8e,\n"},
};

} // namespace

struct ScanCase {
    const char* text;
    int read;
    std::vector<float> values;   // NaN: left as it was
};

class CommaScan : public testing::TestWithParam<ScanCase> {};

TEST_P(CommaScan, ReadsLikeOneScanfOfCommaSeparatedFloats)
{
    const auto c = GetParam();
    std::vector<float> values(3, -7.0f);
    EXPECT_EQ(scanCommaSeparated(c.text, values), c.read);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(values[i], c.values[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommaScan,
    testing::Values(ScanCase{"1,\n2.5,\n-3e2,\n", 3, {1, 2.5f, -300}},
                    ScanCase{"1,2.5,-3e2", 3, {1, 2.5f, -300}},                  // one line, no final comma
                    ScanCase{" 1,\r\n\t2.5,\r\n  -3e2,\r\n", 3, {1, 2.5f, -300}},  // CR LF and blanks
                    ScanCase{"1,\n2,\n", 2, {1, 2, -7}},                           // short file
                    ScanCase{"1,\nx,\n3,\n", 1, {1, -7, -7}},                      // malformed field
                    ScanCase{"1 ,2,3", 1, {1, -7, -7}},                            // comma not directly after
                    ScanCase{"1.5e+3,.5,7junk", 3, {1500, 0.5f, 7}},
                    ScanCase{"1e,2,3", 1, {1, -7, -7}},
                    ScanCase{"", 0, {-7, -7, -7}},
                    ScanCase{"1e39,-1e-50,2", 3, {std::numeric_limits<float>::infinity(), -0.0f, 2}},
                    ScanCase{"1;2;3", 1, {1, -7, -7}},                             // only a comma separates
                    ScanCase{"0.00 001,\n2,\n3,\n", 1, {0, -7, -7}},                 // a blank ends the number
                    ScanCase{"\xEF\xBB\xBF" "1,\n2.5,\n-3e2,\n", 3, {1, 2.5f, -300}}),  // a byte-order mark is no text
    [](const testing::TestParamInfo<ScanCase>& info) { return caseName(info.index, info.param.text); });

// What the scan alone would misread, named by its line before anything runs; a file
// that merely ends early is no flaw (it is said as a short file).
TEST(FileFlaw, NamesTheLineThatWouldShiftOrSpoilTheValues)
{
    struct Case {
        const char* text;
        const char* flaw;   // empty: none
    };
    for (const Case& c : {
             Case{"1,\n2.5,\n-3e2,\n", ""},
             Case{"\xEF\xBB\xBF" "1,\r\n2.5,\r\n-3e2,\r\n", ""},
             Case{"1,\n2,\n", ""},
             Case{"1,\n0,5,\n3,\n", "строка 2 «0,5,»: в строке два числа"},
             Case{"1,\nnan,\n3,\n", "строка 2 «nan,»: значение не конечное число"},
             Case{"1,\n2,\n-1e400,\n", "строка 3 «-1e400,»: значение не конечное число"},
             Case{"1,\nx,\n3,\n", "строка 2 «x,»: на месте числа стоит текст"},
             Case{"1,\n2 ;\n3,\n", "строка 2 «2 ;»: после числа должна стоять запятая"},
             // A long line is cut between characters, never inside one.
             Case{"1,\nxабвгдежзийклмнопрстуфх,\n", "строка 2 «xабвгдежзийклмнопрст…»: на месте числа"},
         }) {
        const auto flaw = parameterFileFlaw(c.text, 3);
        if (*c.flaw == '\0')
            EXPECT_FALSE(flaw) << c.text << ": " << *flaw;
        else {
            ASSERT_TRUE(flaw) << c.text;
            EXPECT_TRUE(flaw->starts_with(c.flaw)) << *flaw;
        }
    }
}

TEST(RecordFormat, WritesLikePrintfWithAPoint)
{
    EXPECT_EQ(formatRecord("%8.5f,\n", 0.00001f), " 0.00001,\n");
    EXPECT_EQ(formatRecord("%10.5f,\n", 0.00001f), "   0.00001,\n");
    EXPECT_EQ(formatRecord("%5.5f,\n", -1.0f), "-1.00000,\n");
    EXPECT_EQ(formatRecord("%8.8f,\n", 394.384f), "394.38400269,\n");
    EXPECT_EQ(formatRecord("%6.6e,\n", 3e-6f), "3.000000e-06,\n");
    EXPECT_EQ(formatRecord("%8.8e,\n", 1.554e11f), "1.55399995e+11,\n");
    EXPECT_EQ(formatRecord("%5.5f,\n", 0.2000004f), "0.20000,\n");   // rounded to the format's decimals
}

TEST(RecordFormat, IgnoresTheCLocale)
{
    // Whatever locale the process runs in, the files keep the point.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "C"}) {
        std::setlocale(LC_NUMERIC, name);
        EXPECT_EQ(formatRecord("%5.5f,\n", 0.25f), "0.25000,\n");
        std::vector<float> v(1);
        EXPECT_EQ(scanCommaSeparated("0.25,", v), 1);
        EXPECT_EQ(v[0], 0.25f);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(TempDir, LoadScalesOnlyTheValuesTheFileSupplies)
{
    writeText(file("p.dat"), "0.00001,\n-1,\n");
    ParameterSet held = {9, 9, 9, 9};
    const auto read = loadParameterSet(file("p.dat"), rows, held);
    EXPECT_TRUE(read.opened);
    EXPECT_EQ(read.valuesRead, 2);
    EXPECT_EQ(held[0], 0.00001f);
    EXPECT_FLOAT_EQ(held[1], -0.000001f);
    EXPECT_EQ(held[2], 9.0f);   // not supplied: kept, not scaled again

    writeText(file("p.dat"), "0,\n0,\n10,\n0,\n");
    loadParameterSet(file("p.dat"), rows, held);
    EXPECT_EQ(held[2], 10000000.0f);
}

TEST_F(TempDir, MissingFileChangesNothing)
{
    ParameterSet held = {1, 2, 3, 4};
    EXPECT_FALSE(loadParameterSet(file("absent.dat"), rows, held).opened);
    EXPECT_EQ(held, (ParameterSet{1, 2, 3, 4}));
    EXPECT_FALSE(loadParameterSet(dir_, rows, held).opened);   // a folder is no file
}

TEST_F(TempDir, WrittenFileReadsBackWithinItsFormats)
{
    const std::vector<float> values = {0.00001f, -1.0f, 10.5f, 4.2e-6f};
    ASSERT_TRUE(writeParameterFile(file("p.dat"), rows, values));
    EXPECT_EQ(*readWholeFile(file("p.dat")), withSystemLineBreaks(" 0.00001,\n-1.00000000,\n10.50000,\n4.20000015e-06,\n"));
    std::vector<float> back(4);
    EXPECT_EQ(readParameterFile(file("p.dat"), back).valuesRead, 4);
    EXPECT_EQ(back, values);
}

TEST_F(TempDir, FolderWithoutRoomForATemporaryFileGetsTheFileRewrittenInPlace)
{
    writeText(file("p.dat"), "old contents, longer than the new ones");
    // The temporary file cannot be created where a folder of that name stands, as
    // in a read-only folder holding a writable file.
    fs::create_directory(file(("p.dat.tmp" + std::to_string(::getpid())).c_str()));
    std::string reason;
    ASSERT_TRUE(writeParameterFile(file("p.dat"), rows, std::vector<float>(4, 1.0f), &reason)) << reason;
    EXPECT_EQ(*readWholeFile(file("p.dat")), formatParameterFile(rows, std::vector<float>(4, 1.0f)));
}

TEST_F(TempDir, FileMadeReadOnlyIsRefusedAndKept)
{
    // Whoever runs the program (root too): the user's own protection holds.
    writeText(file("p.dat"), "old contents");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file("p.dat"), readOnly);
    std::string reason;
    bool installedCopy = true;
    EXPECT_FALSE(writeParameterFile(file("p.dat"), rows, std::vector<float>(4, 1.0f), &reason, &installedCopy));
    EXPECT_EQ(reason, kernel::systemReason(EACCES));
    EXPECT_FALSE(installedCopy);   // the folder is writable: the file alone is protected
    EXPECT_EQ(*readWholeFile(file("p.dat")), "old contents");
    EXPECT_EQ(fs::status(file("p.dat")).permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);   // no temporary left
    fs::permissions(file("p.dat"), fs::perms::owner_write, fs::perm_options::add);
}

// A process number no process has: a child that has ended, or on Windows one past
// the numbers the system hands out.
long long endedProcessId()
{
#ifdef _WIN32
    return 4294967292ll;
#else
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
#endif
}

TEST_F(TempDir, StaleTemporaryFilesOfEndedSaversAreRemovedAtTheNextSave)
{
    const std::string ended = std::to_string(endedProcessId()), living = std::to_string(::getpid());
    const std::vector<std::string> stale = {"p.dat.tmp" + ended, "out.csv.tmp" + ended, "graphs.png.tmp" + ended};
    const std::vector<std::string> kept = {"other.dat.tmp" + living,   // a save still going on
                                           "notes.txt.tmp" + ended,    // not a kind of file we save
                                           "p.dat.tmpx" + ended, "p.dat.tmp", "p.dat"};
    for (const auto& name : stale)
        writeText(dir_ / name, "sample,t,x\n0,0,");
    for (const auto& name : kept)
        writeText(dir_ / name, "kept");

    ASSERT_TRUE(writeParameterFile(file("p.dat"), rows, std::vector<float>(4, 1.0f)));
    for (const auto& name : stale)
        EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    EXPECT_EQ(*readWholeFile(file("p.dat")), formatParameterFile(rows, std::vector<float>(4, 1.0f)));
}

// Failures forced through a cap on file sizes, and symbolic links: POSIX.
#ifndef _WIN32
TEST_F(TempDir, FailedWriteKeepsTheOldFileAndSaysSo)
{
    writeText(file("p.dat"), "old contents");
    std::string reason;
    {
        const FileSizeLimit nothingFits(0);
        EXPECT_FALSE(writeParameterFile(file("p.dat"), rows, std::vector<float>(4, 1.0f), &reason));
    }
    EXPECT_EQ(reason, kernel::systemReason(EFBIG));
    EXPECT_EQ(*readWholeFile(file("p.dat")), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);   // no temporary left

    // In place, a write that breaks off gives the file its old bytes back.
    fs::create_directory(file(("p.dat.tmp" + std::to_string(::getpid())).c_str()));
    {
        const FileSizeLimit fiveBytes(5);
        EXPECT_FALSE(writeParameterFile(file("p.dat"), rows, std::vector<float>(4, 1.0f), &reason));
    }
    EXPECT_EQ(*readWholeFile(file("p.dat")), "old contents");

    EXPECT_FALSE(writeParameterFile(dir_ / "no_such_folder" / "p.dat", rows, std::vector<float>(4, 1.0f), &reason));
    EXPECT_EQ(reason, kernel::systemReason(ENOENT));
}

TEST_F(TempDir, SymbolicLinkIsWrittenThroughToItsTarget)
{
    fs::create_directory(dir_ / "shared");
    writeText(dir_ / "shared" / "p.dat", "old contents");
    fs::create_symlink("shared/p.dat", file("link.dat"));
    ASSERT_TRUE(writeParameterFile(file("link.dat"), rows, std::vector<float>(4, 2.0f)));
    EXPECT_TRUE(fs::is_symlink(file("link.dat")));
    EXPECT_EQ(*readWholeFile(dir_ / "shared" / "p.dat"), formatParameterFile(rows, std::vector<float>(4, 2.0f)));
}

#endif

TEST(NominalCaption, ReadsCommasRangesAndTheCyrillicExponent)
{
    EXPECT_EQ(nominalValue("0,01"), 0.01f);
    EXPECT_EQ(nominalValue("0.00001"), 0.00001f);
    EXPECT_EQ(nominalValue("6280-62800"), 6280.0f);
    EXPECT_EQ(nominalValue("-1"), -1.0f);
    EXPECT_EQ(nominalValue("951\u041515"), 951e15f);
    EXPECT_FALSE(nominalValue("abc"));
}

// Pipes and the files of /proc: POSIX.
#ifndef _WIN32
TEST(WholeFileRead, RefusesWhatIsNoSmallRegularFileWithItsReason)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("gyro_read_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string reason;

    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readWholeFile(fifo, &reason));   // at once: no writer is waited for
    EXPECT_EQ(reason, "это не обычный файл");

    const fs::path big = dir / "big.dat";
    std::ofstream(big) << std::string(kMaxReadBytes + 1, '1');
    EXPECT_FALSE(readWholeFile(big, &reason));
    EXPECT_EQ(reason, "файл больше 4 МБ");

    EXPECT_FALSE(readWholeFile("/proc/self/mem", &reason));
    EXPECT_EQ(reason, kernel::systemReason(EIO));
    EXPECT_FALSE(readWholeFile(dir, &reason));
    EXPECT_EQ(reason, kernel::systemReason(EISDIR));
    EXPECT_FALSE(readWholeFile(dir / "none", &reason));
    EXPECT_EQ(reason, kernel::systemReason(ENOENT));

    const fs::path fits = dir / "fits.dat";
    std::ofstream(fits) << std::string(kMaxReadBytes, '2');
    EXPECT_EQ(readWholeFile(fits, &reason)->size(), kMaxReadBytes);
    // A file of /proc says its size is 0 and is read to its end all the same.
    EXPECT_FALSE(readWholeFile("/proc/self/status", &reason)->empty());
    fs::remove_all(dir);
}
#endif

TEST(UnicodeFolder, ParameterFileInACyrillicFolderIsWrittenReplacedAndReadBack)
{
    // A student's folder on Windows: C:\Users\Иван\...
    const fs::path dir = fs::temp_directory_path() /
                         pathFromText("gyro_Иван_" + std::to_string(::getpid()) + " Папка");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / pathFromText("параметры.dat");
    EXPECT_EQ(pathText(file.filename()), "параметры.dat");
    const std::vector<float> first = {0.00001f, -1.0f, 10.5f, 4.2e-6f}, second = {0.00002f, 2.0f, 3.0f, 0.0f};
    ASSERT_TRUE(writeParameterFile(file, rows, first));
    ASSERT_TRUE(writeParameterFile(file, rows, second));   // replacing the file that is there
    std::vector<float> back(4);
    EXPECT_EQ(readParameterFile(file, back).valuesRead, 4);
    EXPECT_EQ(back, second);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);   // no temporary left
    fs::remove_all(dir);
}
