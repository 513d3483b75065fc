// The run of a program as its main window asks for it, without the window: the
// held parameters and their loading, the checks before a run with what the student
// must be told or asked, the run made aside with progress and cancel, the history of
// completed runs and what changed since the previous one and since the shipped file.
// The window shows what this returns and passes the student's answers back:
//
//   window ──prepareRun──▶ controller ──read──▶ the program's file
//          ◀─ notices ────            (refusal, spacing note, step question)
//          ──agree / runModel(progress)──▶ kernel::runSampled ──▶ series aside
//          ◀─ RunResult ──  the run completed becomes the current one
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/kernel/oscillations.h"
#include "common/kernel/program.h"
#include "common/kernel/run_check.h"
#include "common/kernel/run_history.h"
#include "common/kernel/runge.h"
#include "common/kernel/sampled_run.h"

namespace kernel {

// Told the percentage of the run done at every recorded sample; false stops it.
using PercentProgress = std::function<bool(int percent)>;

// A program's parameters as the controller holds them: every value in file order,
// single precision, with the caption the student reads for each.
struct HeldValues {
    std::vector<float> values;
    std::vector<std::string> captions;
};

// How a parameter file was read.
struct ParameterRead {
    bool opened = true;                  // false: the file could not be opened at all
    std::optional<std::string> error;    // it could not be read as a set: why
    std::string fileName;
    int valuesRead = 0;
    int valuesNeeded = 0;

    bool ok() const { return opened && !error; }
};

// What the controller needs of a program; each family implements it once.
class ProgramRunModel {
public:
    virtual ~ProgramRunModel() = default;
    virtual int seriesCount() const = 0;
    virtual int stateSize() const = 0;
    virtual int variants() const { return 1; }
    // The values before any file is read (zeros), with their captions.
    virtual HeldValues initialValues() const = 0;
    virtual std::filesystem::path parameterFile(int variant) const = 0;
    // The variant's file read into `held`; values the file does not supply keep
    // theirs, and a file that cannot be read changes nothing.
    virtual ParameterRead read(int variant, HeldValues& held) const = 0;
    virtual RunSettings settings(std::span<const float> values) const = 0;
    virtual double startTime(std::span<const float> values) const = 0;
    // The instrument's modes at the start and its drives, for the step check.
    virtual Dynamics dynamics(std::span<const float> values) const = 0;
    // The model's run on allocated series; a model may write the values it derives
    // back into `values`.
    virtual RunReport run(std::vector<float>& values, runge& rk, SeriesSet& out,
                          const PercentProgress& progress) const = 0;
    // The shipped file's values of the variant, read as its working file is.
    virtual std::optional<HeldValues> nominal(int variant) const = 0;
    // Changes as the student reads them in the file: values the model derives left
    // out, each in the file's units.
    virtual void asInTheFile(std::vector<ParameterChange>& changes) const = 0;
    // Whether the variant's file has a line for value `index` (a variant may hold
    // values it never reads).
    virtual bool hasLine(int, std::size_t) const { return true; }
    // A run of the variant's working file, as a study makes it.
    virtual ProgramRunRequest request(int variant) const = 0;
    // What in this instrument's parameters makes a solution stop being finite, said
    // when one does ("нулевая масса или нулевой момент инерции, слишком большая жесткость").
    virtual std::string divergenceCauses() const = 0;
};

// What the student is told or asked before a run, in the order the window shows it:
// a refusal ends the run there; a note is shown; a step warning asks whether to run
// anyway.
using RunNotice = std::variant<RunRefusal, SpacingNote, StepWarning>;

// Where a run's parameters come from: the held ones, or the working file read anew
// over them.
enum class RunSource { held, file };

struct RunResult {
    bool completed = false;            // the run is now the current one
    bool interrupted = false;          // the progress callback stopped it
    std::optional<RunRefusal> refusal;  // it did not start
    std::optional<double> divergedAt;   // completed, finite up to then
};

class RunController {
public:
    explicit RunController(std::unique_ptr<ProgramRunModel> model);

    const ProgramRunModel& model() const { return *model_; }

    // The current results and what they were made with.
    std::span<const float> held() const { return held_.values; }
    RunSettings runSettings() const { return model_->settings(held_.values); }
    double startTime() const { return model_->startTime(held_.values); }
    const SeriesSet& series() const { return history_.series(); }
    bool computed() const { return history_.computed(); }
    int runs() const { return history_.runs(); }
    // What the current run's step does to its forced oscillations, when it distorts
    // them (said beside the results, not asked before every run).
    std::optional<ForcedResponseNote> forcedResponseNote() const;

    // The variant the next load and run read; choosing one gives up the current
    // results (they stay as that variant's previous run).
    int variant() const { return variant_; }
    void chooseVariant(int variant);
    std::filesystem::path parameterFile() const { return model_->parameterFile(variant_); }
    ProgramRunRequest studyRequest() const { return model_->request(variant_); }

    // The held set read from the working file.
    ParameterRead loadParameters();
    // Series for the held set; sampleCount follows the held settings either way.
    std::optional<RunRefusal> allocateSeries();
    void freeSeries();

    // A run, in three steps. prepareRun takes the parameters (read anew from the file
    // or the held ones); on a failed read nothing is prepared and, from the file, the
    // current results are given up. notices() lists what to tell and ask before the
    // run (a note or warning already shown or agreed to for the same settings is not
    // repeated); agree() records a warning the student runs anyway. runModel() runs
    // into series of its own and, once complete, makes the run the current one unless
    // `wanted` says by then that it is not; a cancelled or refused run leaves the
    // current results as they were.
    ParameterRead prepareRun(RunSource source);
    std::vector<RunNotice> notices();
    void agree(const StepWarning& warning) { agreed_ = warning; }
    RunResult runModel(const PercentProgress& progress = {}, const std::function<bool()>& wanted = {});

    // The completed run before the current one and what changed since; the values of
    // the current run that differ from the shipped file's.
    ComparedRun comparedRun() const;
    std::vector<ParameterChange> nominalChanges() const;

    // Every value of the current run as the student reads it (caption, value in the
    // file's units) beside the shipped file's, for a report: values the model
    // derives and values the variant has no line for left out.
    struct ParameterLine {
        std::string caption;
        float value;
        std::optional<float> nominal;
        bool differs;   // from the shipped file's, bit for bit
    };
    std::vector<ParameterLine> parameterLines() const;

private:
    struct Pending {
        HeldValues held;
        std::optional<ShortFile> shortFile;
        SeriesSet series{0};
        bool inPlace = false;   // the first run goes into the held series
    };
    const char* caption(std::size_t i) const;
    // The pending run's series, allocated when they are not yet; the refusal when
    // they cannot be.
    std::optional<RunRefusal> allocatePending();
    std::optional<RunRefusal> checkPending() const;

    std::unique_ptr<ProgramRunModel> model_;
    HeldValues held_;
    std::optional<ShortFile> heldShort_;   // the held set's file, when it was short of values
    runge rk_;
    RunHistory history_;
    int variant_ = 0;
    std::optional<Pending> pending_;
    std::optional<SpacingNote> noted_;    // the last spacing note shown
    std::optional<StepWarning> agreed_;   // the last step warning run anyway
};

} // namespace kernel
