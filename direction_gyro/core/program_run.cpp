/*
 * Turns a tool's request into one model run, or into a list of the parameters a variant's file
 * holds. Both entry points read their values through the same loading step. The run then lays the
 * request's overrides over them, checks the settings, works out the modes for its warnings,
 * allocates the series and integrates. A step that fails returns its message at once, so the
 * output may then be only partly filled.
 */
#include "direction_gyro/core/program_run.h"

#include <algorithm>
#include <iterator>

#include "common/kernel/run_messages.h"
#include "common/kernel/text_io.h"
#include "direction_gyro/core/oscillations.h"

using namespace kernel;

namespace direction_gyro {

namespace {

// The request's variant and file read into `params` (and `captions`): nothing, or a message.
std::optional<std::string> load(const DirectionGyroProgram& program, const ProgramRunRequest& request,
                                DirectionGyroParams& params, ValueCaptions* captions = nullptr)
{
    // A request that names no variant runs without the gimbal; a word other than the two known
    // ones is refused, not taken as the default.
    GimbalVariant variant = GimbalVariant::without;
    if (request.variant && *request.variant == "with")
        variant = GimbalVariant::with;
    else if (request.variant && *request.variant != "without")
        return "вариант должен быть without или with, а не " + *request.variant;

    // By default the program's own variant file, as if the tool bore its name.
    const std::filesystem::path path =
        request.parameterFile ? *request.parameterFile
                              : variantFilePath(request.defaultFolder / (std::string(program.program) + ".exe"),
                                                program, variant);
    int badLine = -1;
    // Text in the request wins over a file: nothing is loaded from the path then, and the parser
    // gets it only as text.
    auto error = request.parameterText ? parseParameters(*request.parameterText, pathText(path), variant,
                                                         params, &badLine, captions)
                                       : loadParameters(path, program, variant, params, &badLine, captions);
    if (error)
        return errorOnLine(badLine, *error);
    return std::nullopt;
}

} // namespace

std::optional<std::string> runFromFiles(const DirectionGyroProgram& program, ModelRun run,
                                        const ProgramRunRequest& request, ProgramRun& out,
                                        const FractionProgress& progress)
{
    DirectionGyroParams params;
    if (auto error = load(program, request, params))
        return error;

    // The overrides come after the file so that they replace its values, and before the settings
    // and modes are derived so that both see the new ones.
    for (const auto& [name, value] : request.overrides) {
        const std::string& identifier = name;   // a lambda may not capture a binding in C++20
        const auto* found = std::find_if(std::begin(valueIdentifiers), std::end(valueIdentifiers),
                                         [&identifier](const char* id) { return identifier == id; });
        if (found == std::end(valueIdentifiers))
            return "у программы " + std::string(program.program) + " нет параметра " + identifier;
        // The identifiers list the 21 values of P first and then those of I, so position 20 is
        // P[20] and position 21 is I[0].
        const auto v = static_cast<std::size_t>(found - std::begin(valueIdentifiers));
        (v < paramCount ? params.P[v] : params.I[v - paramCount]) = static_cast<float>(value);
    }
    out.names = seriesNames;
    out.units = seriesUnits;
    out.settings = runSettingsOf(params);
    out.startTime = params.I[time0];
    if (auto refusal = checkRunSettings(out.settings, out.startTime))
        return messageOf(*refusal);
    out.dynamics = program.dynamics(params);
    // Neither this warning nor the note after it stops the run; they travel with the results.
    if (auto warning = stepTooLargeWarning(out.settings.calcStep, out.dynamics, out.settings.stopTime - out.startTime))
        out.warnings.push_back(messageOf(*warning));
    if (auto note = forcedResponseNote(out.settings.calcStep, out.dynamics))
        out.warnings.push_back(messageOf(*note));
    out.series = SeriesSet(seriesCount);
    if (auto refusal = out.series.allocate(out.settings, out.startTime))
        return messageOf(*refusal);
    runge rk(ModelBase::stateSize);
    // The model reports whole percents and the caller gets a fraction, 45 becoming 0.45. With no
    // callback the answer is true, which lets the run go on.
    const DirectionGyroRun result = run(params, rk, out.series, [&](int percent) {
        return !progress || progress(percent / 100.0);
    });
    if (result.error)
        return messageOf(*result.error);
    // An interrupted or diverged run is not an error here: the function still returns nothing, and
    // the caller must look at these fields to tell.
    out.rows = result.report.recorded;
    out.interrupted = result.report.interrupted;
    out.divergedAt = result.report.divergedAt;
    return std::nullopt;
}

std::optional<std::string> parametersFromFiles(const DirectionGyroProgram& program, const ProgramRunRequest& request,
                                               std::vector<ProgramParameter>& out)
{
    DirectionGyroParams params;
    ValueCaptions captions;
    if (auto error = load(program, request, params, &captions))
        return error;
    // Cleared only once the load has succeeded, so a failed read leaves the caller's list as it
    // was. The request's overrides are not applied to this list.
    out.clear();
    const auto values = allValues(params);
    for (int v = 0; v < valueCount; ++v)
        if (!captions[v].empty())   // a value the variant's file has no line for is none of the student's
            out.push_back({valueIdentifiers[v], captions[v], static_cast<double>(values[v])});
    return std::nullopt;
}

} // namespace direction_gyro
