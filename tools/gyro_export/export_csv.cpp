#include "export_csv.h"

#include "instrument.h"
#include "number_format.h"
#include "parameter_file.h"

#include "dadidavi/model.h"
#include "gimbal_sim/model.h"
#include "gyroaccel_sim/model.h"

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
                            int rows, bool stats)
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
        appendNumber(csv, static_cast<double>(static_cast<long double>(j) * printStep));
        for (std::size_t i = 0; i < names.size(); ++i) {
            csv += ',';
            appendNumber(csv, series[static_cast<int>(i)][j]);
        }
        csv += '\n';
    }
    return csv;
}

std::optional<std::string> exportCsv(const ExportRequest& request, std::string& csv)
{
    csv.clear();
    const InstrumentDescription* instrument = findTableInstrument(request.program);
    if (!instrument)
        return "неизвестная программа " + request.program;
    if (request.variant)
        return std::string("у программы ") + instrument->program + " нет вариантов";

    const std::filesystem::path path =
        request.paramsFile ? std::filesystem::path(*request.paramsFile)
                           : request.defaultFolder / instrument->parameterFile;
    ParameterSet held(instrument->rows.size(), 0.0f);
    if (!loadParameterSet(path, instrument->rows, held).opened)
        return "не удается открыть файл " + path.string();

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
