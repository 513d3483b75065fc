/*
 * Checks saving two series to a CSV file against the text that the line writer produces in memory,
 * and what is left on disk when a save is cancelled or fails. The fixture gives each test an empty
 * folder and fills both series with known numbers. A test then calls save, or saveSeriesCsv
 * directly for another style, and looks at the result, the file's text and the number of entries
 * in the folder. Since fill sizes the series from settings_, a test that changes the settings has
 * to call it again before saving.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/system_reason.h"
#include "common/kernel/series_csv.h"
#include "common/kernel/text_io.h"

using namespace kernel;
namespace fs = std::filesystem;

namespace {

class CsvSave : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs running at the same time out of each other's
        // folder; remove_all clears what an earlier process with the same number may have left.
        dir_ = fs::temp_directory_path() / ("gyro_csv_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fill();
    }
    void fill()
    {
        series_ = SeriesSet{2};
        ASSERT_FALSE(series_.allocate(settings_));
        for (int j = 0; j < series_.capacity(); ++j) {
            // Many of these values have no short decimal form (row 2 of the second series is
            // -1/3), so the exact read-back below holds only if enough digits are written.
            series_[0][j] = 0.1 * j;
            series_[1][j] = -1.0 / (j + 1);
        }
        series_.recorded = series_.sampleCount;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string expectedCsv() const
    {
        std::string csv;
        writeSeriesCsv(names_, series_, settings_, 0.0, series_.recorded, [&csv](std::string_view line) {
            csv += line;
            return true;
        });
        return csv;
    }
    // goOn receives the row count so far and cancels the save by returning false; a test with
    // nothing to watch passes an empty function.
    SaveResult save(const fs::path& path, const std::function<bool(int)>& goOn, std::string* reason = nullptr)
    {
        return saveSeriesCsv(path, names_, series_, settings_, 0.0, series_.recorded, goOn, reason);
    }
    std::size_t filesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
    const char* const names_[2] = {"x", "y"};
    RunSettings settings_{0.001f, 0.001f, 5.0f};   // 5000 rows: several progress steps
    SeriesSet series_{2};
};

} // namespace

TEST_F(CsvSave, StreamsWhatTheTextWriterMakesAndReportsProgressByRows)
{
    std::vector<int> progress;
    ASSERT_EQ(save(dir_ / "out.csv", [&](int rows) { progress.push_back(rows); return true; }), SaveResult::saved);
    EXPECT_EQ(readWholeFile(dir_ / "out.csv").value_or("<none>"), expectedCsv());
    // One report per 1024 rows: the rows after 4096 do not fill another step and bring no report.
    EXPECT_EQ(progress, (std::vector<int>{1024, 2048, 3072, 4096}));
    EXPECT_EQ(filesInFolder(), 1u);   // no temporary left
}

TEST_F(CsvSave, ASaveOfSeveralMegabytesIsWrittenWhole)
{
    // 50 001 rows, about 2.3 MB: written in three pieces, each must land in order.
    settings_ = {0.0001f, 0.0001f, 5.0f};
    fill();
    ASSERT_EQ(save(dir_ / "long.csv", {}), SaveResult::saved);
    const std::string expected = expectedCsv();
    ASSERT_GT(expected.size(), 2u << 20);
    const std::string written = readWholeFile(dir_ / "long.csv").value_or("<none>");
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);   // not printed: megabytes
}

TEST_F(CsvSave, CancelledSaveLeavesNoFileAndKeepsAnOldOne)
{
    int asked = 0;
    // Says yes at 1024 rows and no at 2048, so the save is stopped midway, not before its first
    // rows.
    const auto cancelAtSecond = [&](int) { return ++asked < 2; };
    EXPECT_EQ(save(dir_ / "new.csv", cancelAtSecond), SaveResult::cancelled);
    EXPECT_EQ(filesInFolder(), 0u);

    std::ofstream(dir_ / "old.csv") << "old";
    // Without the reset the count would go on from 2 and this save would stop at its first
    // question.
    asked = 0;
    EXPECT_EQ(save(dir_ / "old.csv", cancelAtSecond), SaveResult::cancelled);
    EXPECT_EQ(readWholeFile(dir_ / "old.csv").value_or("<none>"), "old");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(CsvSave, FailureIsReportedWithItsReason)
{
    std::string reason;
    EXPECT_EQ(save(dir_ / "no_such_folder" / "out.csv", {}, &reason), SaveResult::failed);
    // Comparing through systemReason keeps the test independent of the system's wording for
    // ENOENT.
    EXPECT_EQ(reason, kernel::systemReason(ENOENT));
}

TEST_F(CsvSave, SpreadsheetStyleHasTheMarkSemicolonsCommasAndUnitsAndReadsBack)
{
    const char* const units[2] = {"мкм", "% от OM"};
    const fs::path path = dir_ / "excel.csv";
    ASSERT_EQ(saveSeriesCsv(path, names_, series_, settings_, 0.0, series_.recorded, {}, nullptr,
                            spreadsheetCsv(units)),
              SaveResult::saved);
    const std::string text = *readWholeFile(path);
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix: the UTF-8 byte order mark, then the whole heading line.
    ASSERT_EQ(text.rfind("\xEF\xBB\xBFТочка;t, с;x, мкм;y, % от OM\r\n", 0), 0u);
    // Every row reads back, with the comma made a point again, to the numbers written.
    std::istringstream rows(text.substr(text.find('\n') + 1));
    int j = 0;
    for (std::string row; std::getline(rows, row); ++j) {
        // getline cuts at the line feed, so the carriage return is still on the row and has to go
        // before the last field is read.
        ASSERT_EQ(row.back(), '\r');
        row.pop_back();
        std::replace(row.begin(), row.end(), ',', '.');
        std::istringstream fields(row);
        std::string sample, t, x, y;
        std::getline(fields, sample, ';');
        std::getline(fields, t, ';');
        std::getline(fields, x, ';');
        std::getline(fields, y, ';');
        ASSERT_EQ(std::stoi(sample), j);
        EXPECT_EQ(std::stod(x), series_[0][j]);
        EXPECT_EQ(std::stod(y), series_[1][j]);
        EXPECT_EQ(std::stod(t), static_cast<double>(sampleTime(settings_, 0.0, j)));
    }
    EXPECT_EQ(j, series_.recorded);
    EXPECT_EQ(text.find('.'), std::string::npos);   // no decimal point anywhere
}
