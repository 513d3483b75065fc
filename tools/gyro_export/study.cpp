#include "tools/gyro_export/study.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "common/kernel/number_format.h"

using namespace kernel;

namespace gyro_export {

namespace {

constexpr std::pair<const char*, Measure> kMeasureNames[] = {
    {"amplitude", Measure::amplitude}, {"mean", Measure::mean},   {"min", Measure::min},
    {"max", Measure::max},             {"final", Measure::final}, {"frequency", Measure::frequency}};

// A number with a decimal point, whatever the C library's locale.
std::optional<double> number(std::string_view text)
{
    try {
        const double v = parseNumber(text, englishSeparators());
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

double pick(const CurveMeasures& m, Measure what)
{
    switch (what) {
    case Measure::amplitude: return m.amplitude;
    case Measure::mean: return m.mean;
    case Measure::min: return m.min;
    case Measure::max: return m.max;
    case Measure::final: return m.final;
    case Measure::frequency: return m.frequencyHz.value_or(std::nan(""));
    }
    return std::nan("");
}

} // namespace

std::optional<std::string> parseStudyRange(std::string_view text, StudyRequest& request)
{
    const std::string usage = "--study ждет ИМЯ=ОТ:ДО:ТОЧЕК, например OM=0:2:11, а не " + shownArgument(text);
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return usage;
    const std::string_view range = text.substr(equals + 1);
    const auto c1 = range.find(':'), c2 = c1 == std::string_view::npos ? c1 : range.find(':', c1 + 1);
    if (c2 == std::string_view::npos)
        return usage;
    const auto from = number(range.substr(0, c1)), to = number(range.substr(c1 + 1, c2 - c1 - 1));
    const auto points = number(range.substr(c2 + 1));
    if (!from || !to || !points || *points < 2 || *points > 10000 || *points != std::floor(*points))
        return usage + " (точек от 2 до 10000)";
    request.parameter = std::string(text.substr(0, equals));
    request.from = *from;
    request.to = *to;
    request.points = static_cast<int>(*points);
    return std::nullopt;
}

std::optional<std::string> parseMeasure(std::string_view text, MeasureSpec& spec)
{
    const auto colon = text.rfind(':');
    if (colon != std::string_view::npos && colon > 0)
        for (const auto& [name, what] : kMeasureNames)
            if (text.substr(colon + 1) == name) {
                spec = {std::string(text.substr(0, colon)), what};
                return std::nullopt;
            }
    return "--measure ждет РЯД:amplitude|mean|min|max|final|frequency, а не " + shownArgument(text);
}

std::vector<double> studyValues(const StudyRequest& r)
{
    std::vector<double> values;
    for (int k = 0; k < r.points; ++k) {
        const double f = r.points > 1 ? static_cast<double>(k) / (r.points - 1) : 0.0;
        values.push_back(r.logarithmic ? r.from * std::pow(r.to / r.from, f) : r.from + f * (r.to - r.from));
    }
    return values;
}

std::optional<std::string> runStudy(const StudyRequest& request, StudyResult& result,
                                    const std::function<bool(int)>& goOn)
{
    if (request.logarithmic && !(request.from > 0 && request.to > 0))
        return std::string("--log: границы диапазона должны быть больше 0");
    if (request.measures.empty())
        return std::string("нужен хотя бы один --measure");
    result.values = studyValues(request);
    const std::size_t n = result.values.size();
    result.measured.assign(n, {});
    result.done.assign(n, false);

    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;   // guards the failure and the progress call
    std::optional<std::string> failure;
    int finished = 0;
    auto worker = [&] {
        for (std::size_t k = next++; k < n && !stop; k = next++) {
            ExportRequest single = request.base;
            single.overrides = {{request.parameter, result.values[k]}};
            ExportRun run;
            std::optional<std::string> error = runForExport(single, run);
            std::vector<double> measured;
            if (!error) {
                const double spacing = sampleSpacing(run.settings);
                const int rows = std::min(run.rows, run.series.capacity());
                const int from = rows - std::max(2, static_cast<int>(std::ceil(rows * request.lastFraction)));
                for (const MeasureSpec& spec : request.measures) {
                    const auto name = std::find_if(run.names.begin(), run.names.end(),
                                                   [&](const char* s) { return spec.series == s; });
                    if (name == run.names.end()) {
                        error = "нет ряда " + spec.series;
                        break;
                    }
                    const double* values = run.series[static_cast<int>(name - run.names.begin())];
                    const int begin = std::max(from, 0);
                    measured.push_back(pick(measureCurve({values + begin, values + rows}, spacing), spec.what));
                }
            }
            const std::lock_guard lock(mutex);
            if (error) {
                if (!failure)
                    failure = request.parameter + " = " + formatSignificant17(result.values[k]) + ": " + *error;
                stop = true;
                continue;
            }
            result.measured[k] = std::move(measured);
            result.done[k] = true;
            ++finished;
            if (goOn && !goOn(finished))
                stop = true;
        }
    };
    std::vector<std::thread> threads;
    const int jobs = std::clamp(request.jobs, 1, static_cast<int>(n));
    for (int j = 1; j < jobs; ++j)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();
    return failure;
}

std::string studyCsv(const StudyRequest& request, const StudyResult& result)
{
    std::string csv = request.parameter;
    for (const MeasureSpec& spec : request.measures) {
        csv += ',' + spec.series + ':';
        for (const auto& [name, what] : kMeasureNames)
            if (what == spec.what)
                csv += name;
    }
    csv += '\n';
    for (std::size_t k = 0; k < result.values.size(); ++k) {
        if (!result.done[k])
            continue;
        csv += formatSignificant17(result.values[k]);
        for (const double v : result.measured[k])
            csv += ',' + (std::isnan(v) ? std::string() : formatSignificant17(v));
        csv += '\n';
    }
    return csv;
}

} // namespace gyro_export
