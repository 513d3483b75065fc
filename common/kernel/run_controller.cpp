/*
 * Carries a run from parameters to current result through one pending_ record. prepareRun fills it
 * with a copy of the held values, notices checks it and may allocate its series, and runModel
 * consumes it. held_ and the history change only when a run completes, or when a load, a change of
 * variant or a failed file read asks for it, so a cancelled or refused run leaves the current
 * results alone. The comparison methods then read held_ against the previous run or the shipped
 * values.
 */
#include "common/kernel/run_controller.h"

#include <cstring>

namespace kernel {

namespace {

// A file that gave fewer values than the program reads, as a refusal names it.
std::optional<ShortFile> shortFileOf(const ParameterRead& read)
{
    // Extra values are no shortage: 20 read of 18 needed gives nothing, 18 of 20 gives a
    // ShortFile.
    if (read.valuesRead >= read.valuesNeeded)
        return std::nullopt;
    return ShortFile{read.fileName, read.valuesRead, read.valuesNeeded};
}

} // namespace

// The later initialisers call model_, so it must stay declared before them in the class.
RunController::RunController(std::unique_ptr<ProgramRunModel> model)
    : model_(std::move(model)),
      held_(model_->initialValues()),
      rk_(model_->stateSize()),
      history_(model_->seriesCount(), model_->variants())
{
}

void RunController::chooseVariant(int variant)
{
    variant_ = variant;
    // held_ is not reread here: it keeps the former variant's values until the next load or
    // completed run from the file.
    history_.retire();
}

ParameterRead RunController::loadParameters()
{
    const ParameterRead read = model_->read(variant_, held_);
    // After a failed read held_ is unchanged, so heldShort_ must go on describing the file it came
    // from.
    if (read.ok())
        heldShort_ = shortFileOf(read);
    return read;
}

std::optional<RunRefusal> RunController::allocateSeries()
{
    const RunSettings settings = runSettings();
    return history_.series().allocate(settings, startTime());
}

void RunController::freeSeries()
{
    history_.series().free();
}

ParameterRead RunController::prepareRun(RunSource source)
{
    pending_.reset();
    Pending pending{.held = held_, .shortFile = heldShort_, .series = history_.aside(), .inPlace = false};
    ParameterRead read;
    if (source == RunSource::file) {
        read = model_->read(variant_, pending.held);
        if (!read.ok()) {
            // Nothing to show for a file that cannot be read: the next run reads it again.
            history_.retire();
            return read;
        }
        pending.shortFile = shortFileOf(read);
    } else {
        // The first run goes into the held series; every later one is made aside.
        pending.inPlace = !history_.computed();
    }
    // Set only after a good read. Callers must look at ok() first, because runModel with nothing
    // pending prepares a run of the held values.
    pending_ = std::move(pending);
    return read;
}

std::optional<RunRefusal> RunController::allocatePending()
{
    Pending& p = *pending_;
    SeriesSet& out = p.inPlace ? history_.series() : p.series;
    // notices and runModel both come through here; the second call finds the series already made
    // and keeps them.
    if (out.allocated())
        return std::nullopt;
    const RunSettings settings = model_->settings(p.held.values);
    return out.allocate(settings, model_->startTime(p.held.values));
}

std::optional<RunRefusal> RunController::checkPending() const
{
    const Pending& p = *pending_;
    const SeriesSet& out = p.inPlace ? history_.series() : p.series;
    auto refusal = checkRun(model_->settings(p.held.values), model_->startTime(p.held.values), out);
    // A file short of values is the likely cause of any refusal, and is named.
    if (refusal)
        refusal->shortFile = p.shortFile;
    return refusal;
}

std::vector<RunNotice> RunController::notices()
{
    if (!pending_)
        return {};
    // Series first: a run that has none is refused before anything else is said.
    if (auto refusal = allocatePending())
        return {*refusal};
    const Pending& p = *pending_;
    const RunSettings settings = model_->settings(p.held.values);
    std::vector<RunNotice> list;
    // The spacing note counts as shown once it is listed, while a step warning is silenced only by
    // agree(). Either returns when its contents differ from the remembered one.
    if (const auto note = sampleSpacingNote(settings); note && note != noted_) {
        noted_ = note;
        list.emplace_back(*note);
    }
    const double duration = settings.stopTime - model_->startTime(p.held.values);
    if (const auto warning = stepTooLargeWarning(settings.calcStep, model_->dynamics(p.held.values), duration);
        warning && warning != agreed_)
        list.emplace_back(*warning);
    if (auto refusal = checkPending())
        list.emplace_back(*refusal);
    return list;
}

RunResult RunController::runModel(const PercentProgress& progress, const std::function<bool()>& wanted)
{
    if (!pending_)
        prepareRun(RunSource::held);
    RunResult result;
    // The checks are repeated because runModel may be called without notices. checkPending runs
    // only when allocation gave no refusal.
    if ((result.refusal = allocatePending()) || (result.refusal = checkPending())) {
        pending_.reset();
        return result;
    }
    Pending& p = *pending_;
    SeriesSet& out = p.inPlace ? history_.series() : p.series;
    const RunReport report = model_->run(p.held.values, rk_, out, progress);
    result.interrupted = report.interrupted;
    result.divergedAt = report.divergedAt;
    // A diverged run still completes; only an interruption or a false answer from wanted, asked
    // after the run ends, discards it.
    if (!report.interrupted && (!wanted || wanted())) {
        // held_ must be replaced before the history is told, since runSettings() reads it. The
        // values moved include those the model derived and wrote back during the run.
        held_ = std::move(p.held);
        heldShort_ = p.shortFile;
        if (p.inPlace)
            history_.completedInPlace(held_.values, runSettings(), variant_);
        else
            history_.completed(held_.values, runSettings(), std::move(p.series), variant_);
        result.completed = true;
    }
    // Dropped whether or not the run was kept, so each run starts from a fresh preparation.
    pending_.reset();
    return result;
}

std::optional<ForcedResponseNote> RunController::forcedResponseNote() const
{
    if (!computed() || held_.values.empty())
        return std::nullopt;
    // The qualifier is needed: the member of the same name would otherwise hide the free function.
    return kernel::forcedResponseNote(runSettings().calcStep, model_->dynamics(held_.values));
}

const char* RunController::caption(std::size_t i) const
{
    // The pointer leads into held_.captions, so a change list holding it must be used before a
    // load or run replaces held_.
    return i < held_.captions.size() ? held_.captions[i].c_str() : "";
}

ComparedRun RunController::comparedRun() const
{
    ComparedRun compared = history_.compared(variant_, [this](std::size_t i) { return caption(i); });
    model_->asInTheFile(compared.changes);
    return compared;
}

std::vector<ParameterChange> RunController::nominalChanges() const
{
    const auto nominal = model_->nominal(variant_);
    if (!nominal || held_.values.empty())
        return {};
    std::vector<ParameterChange> changes =
        parameterChanges(nominal->values, held_.values, [this](std::size_t i) { return caption(i); });
    model_->asInTheFile(changes);
    return changes;
}

std::vector<RunController::ParameterLine> RunController::parameterLines() const
{
    const auto nominal = model_->nominal(variant_);
    std::vector<ParameterChange> all;
    for (std::size_t i = 0; i < held_.values.size(); ++i) {
        // Without a shipped value the held one fills both places, so that the conversion has a
        // pair to work on; the line's nominal is left empty further down. With 20 shipped values
        // and 22 held, the last two lines have none.
        const bool known = nominal && i < nominal->values.size();
        all.push_back({caption(i), known ? nominal->values[i] : held_.values[i], held_.values[i], i});
    }
    model_->asInTheFile(all);   // the file's units; derived values gone
    std::vector<ParameterLine> lines;
    for (const ParameterChange& v : all) {
        // An empty caption marks a value the student has no name for, and caption() gives one for
        // an index past the captions.
        if (!*v.identifier || !model_->hasLine(variant_, v.index))
            continue;
        const bool known = nominal && v.index < nominal->values.size();
        // differs compares the stored floats, not the converted ones, so a change of units cannot
        // hide or create a difference.
        lines.push_back({v.identifier, v.after, known ? std::optional<float>(v.before) : std::nullopt,
                         known && std::memcmp(&nominal->values[v.index], &held_.values[v.index], sizeof(float)) != 0});
    }
    return lines;
}

} // namespace kernel
