/*
 * Turns an export request into a finished run, and the run into CSV text. The request is first
 * rewritten as the kernel's own run request, the named program then fills the run, and the text
 * goes out through a sink the caller supplies. Nothing here prints: an unusable request comes back
 * as a message, a write that ended early as false. exportCsv chains both steps with a string as
 * the sink.
 */
#include "tools/gyro_export/export_csv.h"

#include <algorithm>

#include "common/kernel/number_format.h"
#include "common/kernel/series_csv.h"
#include "common/kernel/text_io.h"

using namespace kernel;

namespace gyro_export {

std::string shownArgument(std::string_view argument)
{
    constexpr std::size_t kShown = 60;
    // Bytes and characters are counted apart: 60 Cyrillic letters take 120 bytes and still fit.
    std::size_t bytes = 0, characters = 0;
    while (bytes < argument.size() && characters < kShown) {
        ++bytes;   // to the end of this UTF-8 character
        // UTF-8 continuation bytes have the form 10xxxxxx; taking them with their lead byte keeps
        // the cut from splitting a character.
        while (bytes < argument.size() && (static_cast<unsigned char>(argument[bytes]) & 0xC0) == 0x80)
            ++bytes;
        ++characters;
    }
    // Tests bytes, not characters, so a text of exactly 60 characters comes back whole, without
    // the ellipsis.
    if (bytes >= argument.size())
        return std::string(argument);
    return std::string(argument.substr(0, bytes)) + "…";
}

ProgramRunRequest programRunRequest(const ExportRequest& request)
{
    ProgramRunRequest files{.parameterFile = std::nullopt, .variant = std::nullopt,
                            .defaultFolder = request.defaultFolder};
    if (request.variant)
        files.variant = shownArgument(*request.variant);   // a long one is no variant either
    if (request.paramsFile)
        files.parameterFile = kernel::pathFromText(*request.paramsFile);
    files.overrides = request.overrides;
    return files;
}

std::optional<std::string> runForExport(const ExportRequest& request, ExportRun& run,
                                        const std::function<bool(double)>& progress)
{
    const ProgramDescription* program = findProgram(request.program);
    if (!program)
        return "неизвестная программа " + shownArgument(request.program);
    return program->run(programRunRequest(request), run, progress);
}

bool writeCsv(const ExportRun& run, bool stats, const std::function<bool(std::string_view)>& sink,
              const std::function<bool()>& stop, bool excel)
{
    const CsvStyle style = excel ? spreadsheetCsv(run.units) : kPlainCsv;
    std::string line;
    // One line per series, so `stop` is not asked on this path; only the sink can end it.
    if (stats) {
        if (excel && !sink("\xEF\xBB\xBF"))
            return false;
        for (std::size_t i = 0; i < run.names.size(); ++i) {
            line = run.names[i];
            for (float v : {run.series.stats[i].min, run.series.stats[i].max, run.series.stats[i].maxAbs}) {
                std::string number = formatSignificant17(v);
                std::replace(number.begin(), number.end(), '.', style.decimalPoint);
                line += style.separator + number;
            }
            line += style.lineEnd;
            if (!sink(line))
                return false;
        }
        return true;
    }
    return kernel::writeSeriesCsv(run.names, run.series, run.settings, run.startTime, run.rows, sink, stop, style);
}

std::optional<std::string> exportCsv(const ExportRequest& request, std::string& csv)
{
    // Cleared before the run, so after an error the caller finds an empty text and not an earlier
    // CSV.
    csv.clear();
    ExportRun run;
    if (auto error = runForExport(request, run))
        return error;
    writeCsv(
        run, request.stats,
        [&csv](std::string_view line) {
            csv += line;
            return true;
        },
        {}, request.excel);
    return std::nullopt;
}

} // namespace gyro_export
