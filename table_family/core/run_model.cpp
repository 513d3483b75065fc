/*
 * Adapts an instrument's description to the interface through which the run controller reads,
 * checks and runs a program. It stores no parameter values: the set belongs to the caller and is
 * passed to each call, already scaled for the model. The way back to the file's units is taken
 * only when changes are listed. There is one parameter file, so the variant number has no effect.
 */
#include "table_family/core/run_model.h"

#include <algorithm>
#include <cmath>

#include "table_family/core/parameter_file.h"

using namespace kernel;

namespace table_family {

// The instrument and the program description are kept by reference and must outlive the model.
TableRunModel::TableRunModel(const InstrumentDescription& instrument, const ProgramDescription& core,
                             std::filesystem::path folder)
    : instrument_(instrument), core_(core), folder_(std::move(folder))
{
}

int TableRunModel::seriesCount() const
{
    return static_cast<int>(instrument_.seriesNames.size());
}

HeldValues TableRunModel::initialValues() const
{
    // Each value named by its row's caption, as the parameter window shows it.
    HeldValues held{.values = ParameterSet(instrument_.rows.size(), 0.0f), .captions = {}};
    for (const ParameterRow& row : instrument_.rows)
        held.captions.emplace_back(row.label);
    return held;
}

std::filesystem::path TableRunModel::parameterFile(int) const
{
    return folder_ / instrument_.parameterFile;
}

// Values the file does not supply keep what `held` had, so a short file shows only in the two
// counts. A flaw becomes an error text; a file that cannot be opened is told through `opened`.
ParameterRead TableRunModel::read(int variant, HeldValues& held) const
{
    const ParameterFileRead read = loadParameterSet(parameterFile(variant), instrument_.rows, held.values);
    return {.opened = read.opened,
            .error = read.flaw ? std::optional("Файл «" + std::string(instrument_.parameterFile) + "» не прочитан: " +
                                               *read.flaw + " Исправьте значение в окне «Параметры расчета».")
                               : std::nullopt,
            .fileName = instrument_.parameterFile,
            .valuesRead = read.valuesRead,
            .valuesNeeded = static_cast<int>(instrument_.rows.size())};
}

RunSettings TableRunModel::settings(std::span<const float> values) const
{
    // The instrument's first three rows must be the run settings, in the order RunSettings takes
    // them, and the span must hold at least those three.
    return {values[0], values[1], values[2]};
}

Dynamics TableRunModel::dynamics(std::span<const float> values) const
{
    return dynamicsOf(instrument_, ParameterSet(values.begin(), values.end()));
}

RunReport TableRunModel::run(std::vector<float>& values, runge& rk, SeriesSet& out,
                             const PercentProgress& progress) const
{
    // Taken before the run, which receives `values` by non-const reference and may write to them.
    const double stopTime = settings(values).stopTime;
    return instrument_.run(values, rk, out, [&progress, stopTime](double t) {
        // Rounded down, so 4.999 of 10 gives 49, and clamped, so a last step past the stop time
        // still gives 100.
        return !progress || progress(static_cast<int>(std::clamp(std::floor(t / stopTime * 100), 0.0, 100.0)));
    });
}

std::optional<HeldValues> TableRunModel::nominal(int) const
{
    const auto shipped = core_.shipped(instrument_.parameterFile);
    if (!shipped)
        return std::nullopt;
    HeldValues nominal = initialValues();
    // Parsed with the same row scales as the working file, so nominal and held values compare
    // directly.
    parseParameterSet(*shipped, instrument_.rows, nominal.values);
    return nominal;
}

void TableRunModel::asInTheFile(std::vector<ParameterChange>& changes) const
{
    // Values the model derives are no change the student made.
    std::erase_if(changes, [this](const ParameterChange& change) {
        return std::ranges::find(instrument_.derivedRows, static_cast<int>(change.index)) !=
               instrument_.derivedRows.end();
    });
    for (ParameterChange& change : changes) {
        // Undoes the factor applied on loading: with a scale of 0.001, a held change from 0.002 to
        // 0.003 is listed as 2 to 3. A scale of 0 means none and must not be divided by.
        const long double scale = instrument_.rows[change.index].scale;
        if (scale != 0.0L) {
            change.before = static_cast<float>(change.before / scale);
            change.after = static_cast<float>(change.after / scale);
        }
    }
}

ProgramRunRequest TableRunModel::request(int variant) const
{
    // Only the file is named, so a run from this request takes its values from disk, not from the
    // held set.
    return {.parameterFile = parameterFile(variant)};
}

} // namespace table_family
