// The run as a main window asks for it, without a window: what the student is told
// or asked before a run, and how the run ends, for both families.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/run_controller.h"
#include "common/kernel/run_messages.h"
#include "dadidavi/description.h"
#include "dadidavi/model.h"
#include "dadidavi/parameters.h"
#include "direction_gyro/core/run_model.h"
#include "gyroaccel_sim/description.h"
#include "gyroaccel_sim/model.h"
#include "orthodrome_sim/description.h"
#include "orthodrome_sim/model.h"
#include "table_family/core/parameter_file.h"
#include "table_family/core/run_model.h"

using namespace kernel;
namespace fs = std::filesystem;

namespace {

// A temporary directory that lives as long as the object. Tests edit, delete and spoil parameter
// files in it, and the shipped ones stay as they are.
class Folder {
public:
    Folder()
    {
        // The counter separates folders within one process and the process id separates test
        // processes running at the same time. An id can come round again, hence the removal of
        // leftovers before the folder is created.
        static int n = 0;
        path_ = fs::temp_directory_path() / ("gyro_controller_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Runs also when a failed ASSERT returns from the test early, so failures leave no folders
    // behind.
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Shipped files are read or copied from here; the edited versions go into a Folder.
const fs::path sourceDir = GYRO_SOURCE_DIR;

// gyroaccel_sim's controller over a folder with its shipped file, edited.
struct TableRun {
    // Must stay declared before controller: members are initialised in this order and the
    // controller's initialiser already uses the path. Destruction runs in reverse, so the
    // controller is gone before its directory is removed.
    Folder folder;
    RunController controller{std::make_unique<table_family::TableRunModel>(
        gyroaccel::instrument(), gyroaccel::description(), folder.path())};

    // The name has to be the one the controller looks for in its folder, which is also the one it
    // reports when the file is missing.
    fs::path file() const { return folder.path() / "gyroaccel_sim.dat"; }
    // Starts from the shipped values on every call, so edits do not add up: a test that writes
    // twice must repeat the short stop time in the second edit. Only the file changes; the
    // controller learns of it at the next loadParameters or prepareRun(RunSource::file).
    void write(const std::function<void(std::vector<float>&)>& edit) const
    {
        std::vector<float> values(gyroaccel::parameterCount);
        table_family::readParameterFile(sourceDir / "gyroaccel_sim" / "gyroaccel_sim.dat", values);
        edit(values);
        table_family::writeParameterFile(file(), gyroaccel::parameterRows, values);
    }
};

// The kind of each notice, in order: "refusal", "note" or "question".
std::vector<std::string> kinds(const std::vector<RunNotice>& notices)
{
    std::vector<std::string> list;
    // Whatever is neither a refusal nor a spacing note counts as a question, so a new kind of
    // notice would need its own branch here.
    for (const RunNotice& n : notices)
        list.push_back(std::holds_alternative<RunRefusal>(n)  ? "refusal"
                       : std::holds_alternative<SpacingNote>(n) ? "note"
                                                                : "question");
    return list;
}

// Returns the text of the first refusal, or an empty string when there is none, which is what the
// cases without a refusal expect.
std::string refusalText(const std::vector<RunNotice>& notices)
{
    for (const RunNotice& n : notices)
        if (const auto* r = std::get_if<RunRefusal>(&n))
            return messageOf(*r);
    return {};
}

// One edit of the shipped file and the notices it must bring. An empty kinds list means the run
// starts without a word.
struct NoticeCase {
    const char* name;
    std::function<void(std::vector<float>&)> edit;
    // Compared as a whole vector, so order and number count as well as the kinds.
    std::vector<std::string> kinds;
    std::string refusal;   // its text, when one is expected
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

using namespace gyroaccel;

const NoticeCase noticeCases[] = {
    {"Shipped", [](auto&) {}, {}, ""},
    {"StepNotPositive", [](auto& v) { v[calcStep] = 0; }, {"refusal"}, "Шаг расчета должен быть положительным числом."},
    // Series come first: a print step of 0 gives none, before anything else is said.
    {"PrintStepZero", [](auto& v) { v[printStep] = 0; }, {"refusal"}, "Шаг печати должен быть положительным числом."},
    {"NotAMultiple", [](auto& v) { v[calcStep] = 2e-5f; v[printStep] = 5e-5f; v[stopTime] = 0.01f; }, {"note"}, ""},
    {"StepTooLarge", [](auto& v) { v[calcStep] = 2e-4f; v[printStep] = 2e-4f; }, {"question"}, ""},
    // A note and the question about the step; the series take every sample the run
    // records at its own spacing.
    {"LongStepNoMultiple", [](auto& v) { v[calcStep] = 0.7f; v[printStep] = 1.0f; v[stopTime] = 1000.0f; },
     {"note", "question"}, ""},
};

} // namespace

class RunNotices : public testing::TestWithParam<NoticeCase> {};

// Each case gets its own TableRun because the controller remembers which notes it has said and
// which warnings were agreed to; a shared one would drop notices that a later case expects.
TEST_P(RunNotices, AreListedInTheOrderTheWindowShowsThem)
{
    const NoticeCase& c = GetParam();
    TableRun run;
    run.write(c.edit);
    ASSERT_TRUE(run.controller.loadParameters().ok());
    ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
    const std::vector<RunNotice> notices = run.controller.notices();
    EXPECT_EQ(kinds(notices), c.kinds);
    EXPECT_EQ(refusalText(notices), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunNotices, testing::ValuesIn(noticeCases),
                         [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST(RunController, AsksAboutAStepPastTheStabilityOfTheCombsDampedMode)
{
    // dadidavi at 5e-6 s: stable for its oscillations, not for the mode of |λ| = 7.3e5
    // 1/s, whose limit is 3.98e-6 s; the run would diverge at t = 0.00012 s.
    Folder folder;
    std::vector<float> values(dadidavi::parameterCount);
    table_family::readParameterFile(sourceDir / "dadidavi" / "dadidavi.dat", values);
    // Entry 0 is the calculation step. At 5e-6 it lies about 1.26 times above the limit of 3.98e-6
    // expected below.
    values[0] = 5e-6f;
    table_family::writeParameterFile(folder.path() / "dadidavi.dat", dadidavi::parameterRows, values);
    RunController controller{std::make_unique<table_family::TableRunModel>(dadidavi::instrument(),
                                                                            dadidavi::description(), folder.path())};
    ASSERT_TRUE(controller.loadParameters().ok());
    ASSERT_TRUE(controller.prepareRun(RunSource::file).ok());
    const std::vector<RunNotice> notices = controller.notices();
    ASSERT_EQ(kinds(notices), std::vector<std::string>{"question"});
    // std::get throws if the notice is of another kind; the assertion on the kinds above rules
    // that out.
    const StepWarning& warning = std::get<StepWarning>(notices[0]);
    EXPECT_TRUE(warning.unstable);
    EXPECT_NEAR(warning.limit, 3.98e-6, 0.01e-6);
    // A suggestion at or above the limit would only lead the student to the same question again.
    EXPECT_LT(warning.suggestedStep, warning.limit);
}

// Follows one controller through a refusal to go on, an agreement and a changed file. What it
// remembers lasts across prepareRun calls, which is why the same object is used throughout.
TEST(RunController, SaysANoteOnceAndAsksAgainOnlyForAnotherWarning)
{
    TableRun run;
    // 5e-4 / 2e-4 = 2.5 brings the note, and the step of 2e-4 itself brings the question.
    run.write([](auto& v) { v[calcStep] = 2e-4f; v[printStep] = 5e-4f; v[stopTime] = 0.01f; });
    ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
    std::vector<RunNotice> notices = run.controller.notices();
    ASSERT_EQ(kinds(notices), (std::vector<std::string>{"note", "question"}));
    // Answered no: nothing runs, and the question comes again; the note does not.
    ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
    EXPECT_EQ(kinds(run.controller.notices()), std::vector<std::string>{"question"});
    // The warning comes from the first list, yet it settles the question for the run prepared
    // again from the same file: agreement goes by what the warning says, not by which preparation
    // raised it.
    run.controller.agree(std::get<StepWarning>(notices[1]));
    ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
    EXPECT_TRUE(run.controller.notices().empty());
    EXPECT_TRUE(run.controller.runModel().completed);
    // A larger step is another warning.
    run.write([](auto& v) { v[calcStep] = 5e-4f; v[printStep] = 5e-4f; v[stopTime] = 0.01f; });
    // Both steps are now 5e-4, so no note is due, and the earlier agreement for 2e-4 does not
    // cover the larger step.
    ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
    EXPECT_EQ(kinds(run.controller.notices()), std::vector<std::string>{"question"});
}

TEST(RunController, NamesAShortFileWithItsRefusal)
{
    TableRun run;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // controller reads it. The first number, 0, is the step that gets refused.
    std::ofstream(run.file()) << "0,\n0.001,\n";
    // A file that is too short still reads as ok; the shortage only shows as a sentence added to
    // the refusal.
    ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
    EXPECT_EQ(refusalText(run.controller.notices()),
              "Шаг расчета должен быть положительным числом. В файле gyroaccel_sim.dat прочитано 2 числа из 38.");
}

TEST(RunController, RefusesNothingToReadAndGivesUpTheResults)
{
    TableRun run;
    run.write([](auto& v) { v[stopTime] = 0.01f; });
    ASSERT_TRUE(run.controller.loadParameters().ok());
    // There must be results first, or the last check would hold without anything having been given
    // up.
    ASSERT_TRUE(run.controller.runModel().completed);
    fs::remove(run.file());
    const ParameterRead read = run.controller.prepareRun(RunSource::file);
    EXPECT_FALSE(read.opened);
    EXPECT_EQ(read.fileName, "gyroaccel_sim.dat");
    // A failed read also drops the earlier results, so they cannot be taken for those of the file
    // just asked for.
    EXPECT_FALSE(run.controller.computed());
}

// Three runs on one controller: OM = 1 completes, OM = 2 is cancelled, then OM = 2 completes. The
// cancelled one must leave no trace in the held values, the series, the run count or the
// comparison.
TEST(RunController, KeepsTheCurrentResultsWhenARunIsCancelledAndComparesCompletedOnes)
{
    TableRun run;
    run.write([](auto& v) { v[stopTime] = 0.01f; v[OM] = 1; });
    ASSERT_TRUE(run.controller.loadParameters().ok());
    ASSERT_FALSE(run.controller.allocateSeries());
    // The first run goes into the held series.
    ASSERT_TRUE(run.controller.prepareRun(RunSource::held).ok());
    const RunResult first = run.controller.runModel();
    ASSERT_TRUE(first.completed);
    EXPECT_FALSE(run.controller.comparedRun().series);   // nothing before it
    // The last recorded sample of series 0 serves as a fingerprint of the first run and is
    // compared again after the cancellation.
    const double lastY = run.controller.series()[0][run.controller.series().recorded - 1];

    run.write([](auto& v) { v[stopTime] = 0.01f; v[OM] = 2; });
    ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
    int told = 0;
    // The callback returns true while the run may go on. It answers true to calls 1 and 2 and
    // false to call 3, so the run is stopped after it has begun.
    const RunResult cancelled = run.controller.runModel([&told](int) { return ++told < 3; });
    EXPECT_TRUE(cancelled.interrupted);
    EXPECT_FALSE(cancelled.completed);
    // The file already says 2, but the held values follow the results on show, which are still
    // those of OM = 1.
    EXPECT_EQ(run.controller.held()[OM], 1.0f);
    EXPECT_EQ(run.controller.series()[0][run.controller.series().recorded - 1], lastY);
    EXPECT_EQ(run.controller.runs(), 1);

    ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
    ASSERT_TRUE(run.controller.runModel().completed);
    const ComparedRun compared = run.controller.comparedRun();
    ASSERT_TRUE(compared.series);
    // Both completed runs stop at 0.01 s, so OM is the only difference. Had the cancelled run been
    // taken as the previous one, there would be none.
    ASSERT_EQ(compared.changes.size(), 1u);
    EXPECT_STREQ(compared.changes[0].identifier, gyroaccel::parameterRows[OM].label);
    EXPECT_EQ(compared.changes[0].before, 1.0f);
    EXPECT_EQ(compared.changes[0].after, 2.0f);
    // From the shipped file: the stop time and OM, in the file's units.
    std::vector<std::string> nominal;
    for (const ParameterChange& change : run.controller.nominalChanges())
        nominal.push_back(change.identifier);
    EXPECT_EQ(nominal, (std::vector<std::string>{parameterRows[stopTime].label, parameterRows[OM].label}));
}

TEST(RunController, ReportsWhereTheSolutionStoppedBeingFinite)
{
    TableRun run;
    // The addition is set to zero along with the nominal mass; otherwise the element would keep a
    // mass and the run would not break down in this way.
    run.write([](auto& v) { v[massNom] = 0; v[massAdd] = 0; v[stopTime] = 0.01f; });
    ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
    run.controller.notices();
    const RunResult result = run.controller.runModel();
    // A diverged run counts as completed, not as interrupted or failed; divergedAt alone tells it
    // from an ordinary one.
    EXPECT_TRUE(result.completed);
    ASSERT_TRUE(result.divergedAt);
    const std::string message = divergenceMessage(*result.divergedAt, run.controller.model().divergenceCauses());
    // rfind with position 0 can match only at the start, so 0 means the message begins with this
    // text.
    EXPECT_EQ(message.rfind("Решение перестало быть конечным числом в момент t = ", 0), 0u);
    EXPECT_NE(message.find("нулевая масса"), std::string::npos) << message;
}

namespace {

// orthodrome_sim's controller over a folder with its shipped files.
struct DirectionRun {
    Folder folder;
    RunController controller{std::make_unique<direction_gyro::DirectionGyroRunModel>(
        orthodrome::program(), orthodrome::run, &orthodrome::description(), folder.path() / "orthodrome_sim.exe")};
    // The files are copied after the controller has been built, so building it must not depend on
    // their being there. One file is copied for each of the two variants.
    DirectionRun()
    {
        for (const char* name : {"orthodrome_sim_n.dat", "orthodrome_sim_k_n.dat"})
            fs::copy_file(sourceDir / "orthodrome_sim" / name, folder.path() / name);
    }
};

} // namespace

// A direction gyro has no mass or stiffness to blame: its divergence names what it has.
TEST(RunController, NamesTheDivergenceCausesTheInstrumentHas)
{
    DirectionRun run;
    // No run is needed: the causes come from the model, and 0.5 is just a time for the message to
    // carry.
    const std::string message = divergenceMessage(0.5, run.controller.model().divergenceCauses());
    EXPECT_NE(message.find("нулевой момент инерции ротора или рамок"), std::string::npos) << message;
    EXPECT_EQ(message.find("масса"), std::string::npos) << message;
    EXPECT_EQ(message.find("жесткость"), std::string::npos) << message;
}

TEST(RunController, KeepsEachVariantsPreviousRunAndNamesValuesByTheirLines)
{
    DirectionRun run;
    // Variant 0 comes last on purpose: the checks after the loop expect "without" as the current
    // variant and then switch away from it.
    for (int variant : {1, 0}) {
        run.controller.chooseVariant(variant);
        // The second pass has the first as its previous run. For variant 0 that must be its own
        // earlier run and not the last one of variant 1, which used a different file.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(run.controller.prepareRun(RunSource::file).ok());
            EXPECT_TRUE(run.controller.notices().empty());
            ASSERT_TRUE(run.controller.runModel().completed);
        }
        // The same file twice: a previous run, nothing changed.
        const ComparedRun compared = run.controller.comparedRun();
        EXPECT_TRUE(compared.series) << variant;
        EXPECT_TRUE(compared.changes.empty()) << variant;
        EXPECT_TRUE(run.controller.nominalChanges().empty()) << variant;
    }
    // Two runs for each of two variants: the count goes on across a change of variant.
    EXPECT_EQ(run.controller.runs(), 4);
    EXPECT_EQ(run.controller.studyRequest().variant, "without");
    // A variant chosen gives up the current results.
    run.controller.chooseVariant(1);
    EXPECT_FALSE(run.controller.computed());
    // A file that cannot be read is said with its line.
    std::ofstream(run.controller.parameterFile()) << "0.0001,\nx,\n";
    // Unlike a missing file, this one opens but holds "x" where a number is due, so the failure is
    // reported through error.
    const ParameterRead read = run.controller.prepareRun(RunSource::file);
    ASSERT_TRUE(read.error);
    EXPECT_FALSE(run.controller.computed());
}
