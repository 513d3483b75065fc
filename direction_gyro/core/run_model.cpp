/*
 * Adapts one direction-gyro program to the run controller, which holds the values as a flat list
 * of floats in file order. Calls that need a parameter set rebuild it from that list, and whatever
 * is read from a file or a shipped text goes back as such a list with a label for each value. The
 * object keeps no values or results between calls, so the controller passes them in each time.
 */
#include "direction_gyro/core/run_model.h"

#include <algorithm>

#include "common/kernel/text_io.h"
#include "direction_gyro/core/oscillations.h"

using namespace kernel;

namespace direction_gyro {

namespace {

// A number other than that of the gimbal variant counts as without, so an unexpected index still
// gives a valid variant.
GimbalVariant variantOf(int variant)
{
    return variant == static_cast<int>(GimbalVariant::with) ? GimbalVariant::with : GimbalVariant::without;
}

// Each value by its line's caption, or by its identifier where the file has no line
// for it.
HeldValues heldOf(const DirectionGyroParams& params, const ValueCaptions* captions)
{
    const auto values = allValues(params);
    HeldValues held{.values = {values.begin(), values.end()}, .captions = {}};
    for (int v = 0; v < valueCount; ++v)
        held.captions.emplace_back(captions && !(*captions)[v].empty() ? (*captions)[v] : valueIdentifiers[v]);
    return held;
}

} // namespace

// The span must hold at least 26 values, since the copies do not check its length: indices 0 to 20
// go to P and 21 to 25 to I.
DirectionGyroParams paramsOf(std::span<const float> values)
{
    DirectionGyroParams params;
    std::copy_n(values.begin(), paramCount, params.P.begin());
    std::copy_n(values.begin() + paramCount, initialCount, params.I.begin());
    return params;
}

// The program is kept by reference and the description by pointer, so both must outlive this
// object; the path is its own.
DirectionGyroRunModel::DirectionGyroRunModel(const DirectionGyroProgram& program, ModelRun run,
                                             const ProgramDescription* description, std::filesystem::path executable)
    : program_(program), run_(run), description_(description), executable_(std::move(executable))
{
}

HeldValues DirectionGyroRunModel::initialValues() const
{
    return heldOf(DirectionGyroParams{}, nullptr);
}

std::filesystem::path DirectionGyroRunModel::parameterFile(int variant) const
{
    return variantFilePath(executable_, program_, variantOf(variant));
}

ParameterRead DirectionGyroRunModel::read(int variant, HeldValues& held) const
{
    // All 26 values or none.
    DirectionGyroParams params = paramsOf(held.values);
    ValueCaptions captions;
    const std::filesystem::path path = parameterFile(variant);
    ParameterRead read{.opened = true, .error = std::nullopt, .fileName = pathText(path.filename()),
                       .valuesRead = valueCount, .valuesNeeded = valueCount};
    // The load fills a separate set, so a failure halfway leaves the held values and captions
    // untouched. Only the error tells failure from success, as the counts are preset.
    read.error = loadParameters(path, program_, variantOf(variant), params, nullptr, &captions);
    if (!read.error)
        held = heldOf(params, &captions);
    return read;
}

RunSettings DirectionGyroRunModel::settings(std::span<const float> values) const
{
    return {values[calcStep], values[printStep], values[stopTime]};
}

double DirectionGyroRunModel::startTime(std::span<const float> values) const
{
    return values[int{paramCount} + int{time0}];
}

Dynamics DirectionGyroRunModel::dynamics(std::span<const float> values) const
{
    return program_.dynamics ? program_.dynamics(paramsOf(values)) : Dynamics{};
}

RunReport DirectionGyroRunModel::run(std::vector<float>& values, runge& rk, SeriesSet& out,
                                     const PercentProgress& progress) const
{
    return run_(paramsOf(values), rk, out, progress).report;
}

// The shipped text is looked up by the program's own name, so a renamed executable still finds it.
// A missing description, a missing text or a parse error all give no values.
std::optional<HeldValues> DirectionGyroRunModel::nominal(int variant) const
{
    const std::string name = std::string(program_.program) + program_.suffix(variantOf(variant));
    const auto shipped = description_ ? description_->shipped(name) : std::nullopt;
    DirectionGyroParams nominal;
    if (!shipped || parseParameters(*shipped, name, variantOf(variant), nominal))
        return std::nullopt;
    return heldOf(nominal, nullptr);
}

// The file is always named outright, so a run from this request does not fall back to the default
// folder.
ProgramRunRequest DirectionGyroRunModel::request(int variant) const
{
    return {.parameterFile = parameterFile(variant),
            .variant = variantOf(variant) == GimbalVariant::with ? "with" : "without"};
}

bool DirectionGyroRunModel::hasLine(int variant, std::size_t index) const
{
    // Without the gimbal the file has no lines for the frames' four inertias.
    return variantOf(variant) == GimbalVariant::with || index < gimbalLine8 || index > outerFrameInertia;
}

} // namespace direction_gyro
