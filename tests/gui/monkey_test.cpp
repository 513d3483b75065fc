// The seeded monkey in every program's real windows: a fixed list of seeds, a
// bounded number of events each. A case fails on any test failure, and the process
// on any sanitizer report; the event log (written before each event) is kept in
// monkey-logs/ of the build folder, and a case is replayed by its name:
//   monkey_tests --gtest_filter='*gyroaccel_sim_seed_3'
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "common/shell/windowed_program.h"
#include "direction_gyro/windows/main_window.h"
#include "direction_gyro/windows/startup.h"
#include "table_family/windows/main_window.h"
#include "table_family/windows/startup.h"
#include "tests/gui/gui_helpers.h"
#include "tests/gui/monkey.h"

namespace fs = std::filesystem;

namespace {

// Events per case: the sanitizer build runs about this many in half a minute.
constexpr int kEvents = 250;
constexpr int kSeeds = 2;

struct MonkeyCase {
    const shell::WindowedProgram* program;
    int seed;
};

std::string caseName(const MonkeyCase& c)
{
    return std::string(c.program->core.name) + "_seed_" + std::to_string(c.seed);
}

void PrintTo(const MonkeyCase& c, std::ostream* os) { *os << caseName(c); }

std::vector<MonkeyCase> cases()
{
    std::vector<MonkeyCase> all;
    for (const shell::WindowedProgram* program : shell::windowedPrograms())
        for (int seed = 1; seed <= kSeeds; ++seed)
            all.push_back({program, seed});
    return all;
}

// The program's shipped files, from its folder or its family's.
void copyShippedFiles(const shell::WindowedProgram& program, const fs::path& folder)
{
    for (const char* name : program.core.defaultFiles) {
        for (const char* home : {program.core.name, "direction_gyro"}) {
            const fs::path source = fs::path(GYRO_SOURCE_DIR) / home / name;
            if (fs::exists(source)) {
                fs::copy_file(source, folder / name);
                break;
            }
        }
    }
}

} // namespace

class MonkeyInTheWindows : public testing::TestWithParam<MonkeyCase> {};

TEST_P(MonkeyInTheWindows, NothingBreaks)
{
    const MonkeyCase& c = GetParam();
    const shell::WindowedProgram& program = *c.program;
    fs::create_directories("monkey-logs");
    const fs::path logPath = fs::absolute(fs::path("monkey-logs") / (caseName(c) + ".log"));
    std::ofstream log(logPath);
    std::cout << "event log: " << logPath << std::endl;
    log << "# " << caseName(c) << ", " << kEvents << " events" << std::endl;

    TempFolder folder;
    copyShippedFiles(program, folder.path());
    ++expectedModals();   // every modal window is the monkey's to handle
    int done = 0;
    if (program.table) {
        table_family::TableWindows windows = table_family::createTableWindows(*program.table, folder.path());
        windows.main->terminateProgram = [&] { log << "# the program would end here" << std::endl; };
        windows.main->show();
        done = Monkey(static_cast<std::uint64_t>(c.seed), kEvents, windows.main.get(), log).run();
    } else {
        direction_gyro::Windows windows =
            direction_gyro::createWindows(*program.directionGyro, folder.path() / (std::string(program.core.name) + ".exe"));
        windows.main->show();
        done = Monkey(static_cast<std::uint64_t>(c.seed), kEvents, windows.main.get(), log).run();
    }
    --expectedModals();
    EXPECT_GT(done, 0);
    if (HasFailure())
        std::cout << "replay: --gtest_filter='*" << caseName(c) << "', events in " << logPath << std::endl;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, MonkeyInTheWindows, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<MonkeyCase>& info) { return caseName(info.param); });
