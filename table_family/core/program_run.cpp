/*
 * Runs a table instrument with no window: a request becomes a held set of floats, overrides go on
 * top, and the settings and dynamics taken from that set drive the integration into the caller's
 * result. Both public functions read through the same helper, so a variant, an unopened file or a
 * flawed line is refused alike; an empty optional means success. Held values carry their row's
 * scale, while callers give and get values in the file's units. The order matters: overrides must
 * be in before settings are derived, and the series allocated before the run records into them.
 */
#include "table_family/core/program_run.h"

#include <algorithm>

#include "common/kernel/number_format.h"
#include "common/kernel/run_messages.h"
#include "common/kernel/text_io.h"
#include "table_family/core/parameter_file.h"

using namespace kernel;

namespace table_family {

namespace {

// A path in the request is taken as it stands; the default folder is joined only to the
// instrument's own file name.
std::filesystem::path fileOf(const InstrumentDescription& instrument, const ProgramRunRequest& request)
{
    return request.parameterFile ? *request.parameterFile : request.defaultFolder / instrument.parameterFile;
}

// The request's set: its text when given, else its file; each row's scale applied.
// A message when the request names a variant or the file cannot be read.
std::optional<std::string> readRequested(const InstrumentDescription& instrument, const ProgramRunRequest& request,
                                         const std::filesystem::path& path, ParameterSet& held, ParameterFileRead& read)
{
    if (request.variant)
        return std::string("у программы ") + instrument.program + " нет вариантов";
    // Zeroed first because the loader leaves unsupplied values alone: with 10 rows and 7 numbers
    // in the file, the last three stay 0.
    held.assign(instrument.rows.size(), 0.0f);
    read = request.parameterText ? parseParameterSet(*request.parameterText, instrument.rows, held)
                                 : loadParameterSet(path, instrument.rows, held);
    if (!read.opened)
        return "не удается открыть файл " + pathText(path) + ": " + read.reason;
    // A request that brought its own text names the instrument's file here, since nothing was read
    // from the path.
    if (read.flaw)
        return "файл " + (request.parameterText ? std::string(instrument.parameterFile) : pathText(path)) +
               " не прочитан: " + *read.flaw;
    return std::nullopt;
}

// A scale of 0 means none, so 1 stands in and callers can multiply or divide without a test. With
// a scale of 0.001, an override of 5 is held as 0.005 and listed again as 5.
long double scaleOf(const ParameterRow& row)
{
    return row.scale != 0.0L ? row.scale : 1.0L;
}

} // namespace

// The result is filled step by step, so after a refusal `out` may already hold warnings, names or
// settings; it is complete only when nothing is returned.
std::optional<std::string> runFromFiles(const InstrumentDescription& instrument, const ProgramRunRequest& request,
                                        ProgramRun& out, const FractionProgress& progress)
{
    const std::filesystem::path path = fileOf(instrument, request);
    ParameterSet held;
    ParameterFileRead read;
    if (auto error = readRequested(instrument, request, path, held, read))
        return error;
    if (read.valuesRead < static_cast<int>(instrument.rows.size()))
        out.warnings.push_back("в файле " + pathText(path) + " прочитано " +
                               countOf(read.valuesRead, "число", "числа", "чисел") + " из " +
                               std::to_string(instrument.rows.size()) +
                               "; остальные параметры равны 0");

    for (const auto& [name, value] : request.overrides) {
        const std::string& identifier = name;   // a lambda may not capture a binding in C++20
        const auto row = std::ranges::find_if(instrument.rows, [&identifier](const ParameterRow& r) {
            return identifier == r.identifier;
        });
        if (row == instrument.rows.end())
            return "у программы " + std::string(instrument.program) + " нет параметра " + identifier;
        // The product is formed in long double and narrowed to float once, at the end.
        held[static_cast<std::size_t>(row - instrument.rows.begin())] = static_cast<float>(value * scaleOf(*row));
    }
    out.names = instrument.seriesNames;
    out.units = instrument.seriesUnits;
    out.settings = runSettingsOf(held);
    if (auto refusal = checkRunSettings(out.settings)) {
        // A setting may be refused only because the file ended before it and left it 0, so the
        // file's name and both counts travel with the refusal.
        refusal->shortFile = ShortFile{pathText(path.filename()), read.valuesRead,
                                       static_cast<int>(instrument.rows.size())};
        return messageOf(*refusal);
    }
    out.dynamics = dynamicsOf(instrument, held);
    // This and the next note are advice: they join the warnings and the run goes on.
    if (auto warning = stepTooLargeWarning(out.settings.calcStep, out.dynamics, out.settings.stopTime))
        out.warnings.push_back(messageOf(*warning));
    if (auto note = forcedResponseNote(out.settings.calcStep, out.dynamics))
        out.warnings.push_back(messageOf(*note));
    out.series = SeriesSet(static_cast<int>(instrument.seriesNames.size()));
    if (auto refusal = out.series.allocate(out.settings))
        return messageOf(*refusal);
    runge rk(instrument.stateSize);
    const double stopTime = out.settings.stopTime;
    // The callback returns true to continue, also when no progress was given. Time is passed on as
    // a fraction, 2.5 of 10 as 0.25; a stop time of 0 reports 1 instead of dividing.
    const InstrumentRun result = runInstrument(instrument, held, rk, out.series, [&](double t) {
        return !progress || progress(stopTime > 0 ? t / stopTime : 1.0);
    });
    if (result.error)
        return messageOf(*result.error);
    // An interrupted or diverged run is still a success here: the caller learns of it from these
    // fields, not from a message.
    out.rows = result.report.recorded;
    out.interrupted = result.report.interrupted;
    out.divergedAt = result.report.divergedAt;
    return std::nullopt;
}

std::optional<std::string> parametersFromFiles(const InstrumentDescription& instrument,
                                               const ProgramRunRequest& request, std::vector<ProgramParameter>& out)
{
    ParameterSet held;
    ParameterFileRead read;
    if (auto error = readRequested(instrument, request, fileOf(instrument, request), held, read))
        return error;
    // Cleared only after a successful read, so a refusal leaves the caller's list untouched.
    out.clear();
    for (std::size_t i = 0; i < instrument.rows.size(); ++i) {
        const ParameterRow& row = instrument.rows[i];
        // The window's caption already names the unit, in Russian.
        out.push_back({row.identifier, row.label, static_cast<double>(held[i] / scaleOf(row))});
    }
    return std::nullopt;
}

} // namespace table_family
