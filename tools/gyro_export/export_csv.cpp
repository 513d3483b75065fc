#include "export_csv.h"

#include "instrument.h"
#include "number_format.h"
#include "parameter_file.h"

#include "dadidavi/model.h"
#include "gimbal_sim/model.h"
#include "gyroaccel_sim/model.h"
#include "orthodrome_sim/model.h"
#include "pendulum_sim/model.h"

using namespace kernel;

namespace {

const InstrumentDescription* findTableInstrument(const std::string& program)
{
    for (const InstrumentDescription* instrument :
         {&gyroaccel::instrument(), &gimbal::instrument(), &dadidavi::instrument()})
        if (program == instrument->program)
            return instrument;
    return nullptr;
}

void appendNumber(std::string& out, double value)
{
    out += formatSignificant17(value);
}

void appendHeader(std::string& csv, std::span<const char* const> names)
{
    csv += "sample,t";
    for (const char* name : names) {
        csv += ',';
        csv += name;
    }
    csv += '\n';
}

} // namespace

std::string formatSeriesCsv(std::span<const char* const> names, const SeriesSet& series, float printStep,
                            int rows, bool stats, double startTime)
{
    std::string csv;
    if (stats) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            csv += names[i];
            for (float v : {series.stats[i].min, series.stats[i].max, series.stats[i].maxAbs}) {
                csv += ',';
                appendNumber(csv, v);
            }
            csv += '\n';
        }
        return csv;
    }
    appendHeader(csv, names);
    csv.reserve(csv.size() + static_cast<std::size_t>(rows) * (names.size() + 2) * 24);
    for (int j = 0; j < rows; ++j) {
        csv += std::to_string(j);
        csv += ',';
        appendNumber(csv, static_cast<double>(startTime + static_cast<long double>(j) * printStep));
        for (std::size_t i = 0; i < names.size(); ++i) {
            csv += ',';
            appendNumber(csv, series[static_cast<int>(i)][j]);
        }
        csv += '\n';
    }
    return csv;
}

namespace {

template <class Model>
std::optional<std::string> exportDirectionGyro(const ExportRequest& request,
                                               const direction_gyro::DirectionGyroProgram& program, std::string& csv)
{
    using namespace direction_gyro;
    GimbalVariant variant = GimbalVariant::without;
    if (request.variant && *request.variant == "with")
        variant = GimbalVariant::with;
    else if (request.variant && *request.variant != "without")
        return "вариант должен быть without или with, а не " + *request.variant;

    // By default the program's own variant file, as if gyro_export bore its name.
    const std::filesystem::path path =
        request.paramsFile ? std::filesystem::path(*request.paramsFile)
                           : variantFilePath(request.defaultFolder / (std::string(program.program) + ".exe"), program,
                                             variant);
    DirectionGyroParams params;
    if (auto error = loadParameters(path, program, variant, params))
        return *error;

    const RunSettings settings = runSettingsOf(params);
    if (auto error = checkRunSettings(settings, params.I[time0]))
        return *error;
    SeriesSet series(seriesCount);
    if (auto error = series.allocate(settings.stopTime, settings.printStep))
        return *error;
    runge rk(Model::stateSize);
    Model model(params);
    const DirectionGyroRun run = runDirectionGyro(model, rk, series, params);
    if (run.error)
        return *run.error;
    csv = formatSeriesCsv(seriesNames, series, settings.printStep, series.sampleCount, request.stats,
                          params.I[time0]);
    return std::nullopt;
}

} // namespace

std::optional<std::string> exportCsv(const ExportRequest& request, std::string& csv)
{
    csv.clear();
    if (request.program == orthodrome::program().program)
        return exportDirectionGyro<orthodrome::Model>(request, orthodrome::program(), csv);
    if (request.program == pendulum::program().program)
        return exportDirectionGyro<pendulum::Model>(request, pendulum::program(), csv);

    const InstrumentDescription* instrument = findTableInstrument(request.program);
    if (!instrument)
        return "неизвестная программа " + request.program;
    if (request.variant)
        return std::string("у программы ") + instrument->program + " нет вариантов";

    const std::filesystem::path path =
        request.paramsFile ? std::filesystem::path(*request.paramsFile)
                           : request.defaultFolder / instrument->parameterFile;
    ParameterSet held(instrument->rows.size(), 0.0f);
    const ParameterFileRead read = loadParameterSet(path, instrument->rows, held);
    if (!read.opened)
        return "не удается открыть файл " + path.string() + ": " + read.reason;

    SeriesSet series(static_cast<int>(instrument->seriesNames.size()));
    const RunSettings settings = runSettingsOf(held);
    if (auto error = checkRunSettings(settings))
        return *error;
    if (auto error = series.allocate(settings.stopTime, settings.printStep))
        return *error;
    runge rk(instrument->stateSize);
    const InstrumentRun result = runInstrument(*instrument, held, rk, series);
    if (result.error)
        return *result.error;

    csv = formatSeriesCsv(instrument->seriesNames, series, settings.printStep, series.sampleCount, request.stats);
    return std::nullopt;
}
