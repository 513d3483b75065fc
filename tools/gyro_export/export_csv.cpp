#include "export_csv.h"
#include "text_io.h"

#include "instrument.h"
#include "number_format.h"
#include "parameter_file.h"
#include "series_csv.h"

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

// Said after a refusal when the file gave fewer values than the program reads.
std::string shortFileNote(const std::string& fileName, const ParameterFileRead& read, std::size_t needed)
{
    if (read.valuesRead >= static_cast<int>(needed))
        return {};
    return " В файле " + fileName + " прочитано " + std::to_string(read.valuesRead) + " чисел из " +
           std::to_string(needed) + ".";
}

// The fraction of the run done at time t.
double fractionDone(const RunSettings& s, double start, double t)
{
    const double span = static_cast<double>(s.stopTime) - start;
    return span > 0 ? (t - start) / span : 1.0;
}

std::optional<std::string> runDirectionGyro(const ExportRequest& request, const direction_gyro::DirectionGyroProgram& program,
                                            direction_gyro::DirectionGyroRun (*run)(const direction_gyro::DirectionGyroParams&,
                                                                                    runge&, SeriesSet&,
                                                                                    const direction_gyro::ProgressCallback&),
                                            ExportRun& out, const std::function<bool(double)>& progress)
{
    using namespace direction_gyro;
    GimbalVariant variant = GimbalVariant::without;
    if (request.variant && *request.variant == "with")
        variant = GimbalVariant::with;
    else if (request.variant && *request.variant != "without")
        return "вариант должен быть without или with, а не " + *request.variant;

    // By default the program's own variant file, as if gyro_export bore its name.
    const std::filesystem::path path =
        request.paramsFile ? kernel::pathFromText(*request.paramsFile)
                           : variantFilePath(request.defaultFolder / (std::string(program.program) + ".exe"), program,
                                             variant);
    DirectionGyroParams params;
    int badLine = -1;
    if (auto error = loadParameters(path, program, variant, params, &badLine))
        return badLine >= 0 ? "строка " + std::to_string(badLine + 1) + ": " + *error : *error;

    out.names = seriesNames;
    out.settings = runSettingsOf(params);
    out.startTime = params.I[time0];
    if (auto error = checkRunSettings(out.settings, out.startTime))
        return *error;
    out.series = SeriesSet(seriesCount);
    if (auto error = out.series.allocate(out.settings.stopTime, out.settings.printStep))
        return *error;
    runge rk(ModelBase::stateSize);
    const DirectionGyroRun result = run(params, rk, out.series, [&](int percent) {
        return !progress || progress(percent / 100.0);
    });
    if (result.error)
        return *result.error;
    out.rows = result.report.recorded;
    out.interrupted = result.report.interrupted;
    return std::nullopt;
}

std::optional<std::string> runTable(const ExportRequest& request, const InstrumentDescription& instrument,
                                    ExportRun& out, const std::function<bool(double)>& progress)
{
    if (request.variant)
        return std::string("у программы ") + instrument.program + " нет вариантов";
    const std::filesystem::path path =
        request.paramsFile ? kernel::pathFromText(*request.paramsFile) : request.defaultFolder / instrument.parameterFile;
    ParameterSet held(instrument.rows.size(), 0.0f);
    const ParameterFileRead read = loadParameterSet(path, instrument.rows, held);
    if (!read.opened)
        return "не удается открыть файл " + kernel::pathText(path) + ": " + read.reason;
    if (read.valuesRead < static_cast<int>(instrument.rows.size()))
        out.warnings.push_back("в файле " + kernel::pathText(path) + " прочитано " + std::to_string(read.valuesRead) +
                               " чисел из " + std::to_string(instrument.rows.size()) +
                               "; остальные параметры равны 0");

    out.names = instrument.seriesNames;
    out.settings = runSettingsOf(held);
    if (auto error = checkRunSettings(out.settings))
        return *error + shortFileNote(kernel::pathText(path.filename()), read, instrument.rows.size());
    out.series = SeriesSet(static_cast<int>(instrument.seriesNames.size()));
    if (auto error = out.series.allocate(out.settings.stopTime, out.settings.printStep))
        return *error;
    runge rk(instrument.stateSize);
    const RunSettings settings = out.settings;
    const InstrumentRun result = runInstrument(instrument, held, rk, out.series, [&](double t) {
        return !progress || progress(fractionDone(settings, 0, t));
    });
    if (result.error)
        return *result.error;
    out.rows = result.report.recorded;
    out.interrupted = result.report.interrupted;
    return std::nullopt;
}

} // namespace

std::optional<std::string> runForExport(const ExportRequest& request, ExportRun& run,
                                        const std::function<bool(double)>& progress)
{
    if (request.program == orthodrome::program().program)
        return runDirectionGyro(request, orthodrome::program(), &orthodrome::run, run, progress);
    if (request.program == pendulum::program().program)
        return runDirectionGyro(request, pendulum::program(), &pendulum::run, run, progress);
    const InstrumentDescription* instrument = findTableInstrument(request.program);
    if (!instrument)
        return "неизвестная программа " + request.program;
    return runTable(request, *instrument, run, progress);
}

bool writeCsv(const ExportRun& run, bool stats, const std::function<bool(std::string_view)>& sink,
              const std::function<bool()>& stop)
{
    std::string line;
    if (stats) {
        for (std::size_t i = 0; i < run.names.size(); ++i) {
            line = run.names[i];
            for (float v : {run.series.stats[i].min, run.series.stats[i].max, run.series.stats[i].maxAbs})
                line += ',' + formatSignificant17(v);
            line += '\n';
            if (!sink(line))
                return false;
        }
        return true;
    }
    return kernel::writeSeriesCsv(run.names, run.series, run.settings, run.startTime, run.rows, sink, stop);
}

std::optional<std::string> exportCsv(const ExportRequest& request, std::string& csv)
{
    csv.clear();
    ExportRun run;
    if (auto error = runForExport(request, run))
        return error;
    writeCsv(run, request.stats, [&csv](std::string_view line) {
        csv += line;
        return true;
    });
    return std::nullopt;
}
