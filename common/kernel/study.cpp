/*
 * Runs one program over a grid of parameter values on several threads, then words the outcome as
 * notes and CSV. The study sizes every result vector before the threads start; workers draw point
 * indices from an atomic counter, run and measure each point without the lock, and store it under
 * the mutex. A shared stop flag ends the work after a failure or a refusal from a callback. The
 * notes and the CSV look only at points marked done, so they are meant for a result the study has
 * already filled.
 */
#include "common/kernel/study.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <mutex>
#include <thread>

#include "common/kernel/number_format.h"
#include "common/kernel/text_io.h"

namespace kernel {

namespace {

// A curve with no frequency gives NaN, which the CSV later shows as an empty field.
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

// The first of the run's recorded samples that the measures look at.
int firstMeasured(const StudyRequest& request, const ProgramRun& run, int rows)
{
    // With 1001 rows and a fraction of 0.2 this is 201 samples, so measuring starts at row 800.
    int count = static_cast<int>(std::ceil(rows * request.lastFraction));
    if (request.lastSeconds) {
        // Ten intervals have eleven ends, hence the added 1: 0.01 s at 0.001f gives 9.9999995, the
        // 1e-6 lifts it past 10, floor makes it 10 and the count is 11. A spacing that is not
        // positive selects the whole run.
        const double spacing = sampleSpacing(run.settings);
        // The sample N seconds before the end is in: the steps are floats a little
        // off their decimal values, and 0.01 s at 0.001f s a sample is 9.9999995 of them.
        count = spacing > 0 ? static_cast<int>(std::floor(*request.lastSeconds / spacing + 1e-6)) + 1 : rows;
    }
    // At least two samples are asked for and at most all rows. The inner max keeps the clamp
    // bounds in order when rows is below 2, and the outer one then holds the start at 0.
    return std::max(0, rows - std::clamp(count, 2, std::max(rows, 2)));
}

// One point: the program's run with the value, and its measures. `goOn` is asked
// during the run; a run it stops leaves `stopped` set and nothing measured. A run
// whose solution stopped being finite is measured as NaN: the end of a run cut
// short is not the end of the run asked for.
std::optional<std::string> runPoint(const StudyRequest& request, double value, std::vector<double>& measured,
                                    const std::function<bool()>& goOn, bool& stopped,
                                    std::optional<double>& divergedAt, std::optional<double>& unstableBelow)
{
    ProgramRunRequest files = request.files;
    // Replaces whatever overrides came with the request, so the studied parameter is the only one
    // set.
    files.overrides = {{request.parameter, value}};
    ProgramRun run;
    if (auto error = request.program->run(files, run, [&goOn](double) { return goOn(); }))
        return error;
    // An interrupted run returns no error, so the caller has to look at `stopped` before it treats
    // the point as measured.
    stopped = run.interrupted;
    if (stopped)
        return std::nullopt;
    divergedAt = run.divergedAt;
    // A step past the limit does not fail the point: it is still measured, and the limit is kept
    // for unstableStepNote to report.
    if (const double limit = stableStepLimit(run.dynamics); run.settings.calcStep > limit)
        unstableBelow = limit;
    const double spacing = sampleSpacing(run.settings);
    const int rows = std::min(run.rows, run.series.capacity());
    const int from = firstMeasured(request, run, rows);
    // Values are appended in the order of the request, which is what lines them up with the CSV
    // columns.
    for (const MeasureSpec& spec : request.measures) {
        // Compares text, not pointers, since spec.series is a std::string. The position found in
        // names is also the index of the series.
        const auto name = std::find_if(run.names.begin(), run.names.end(),
                                       [&spec](const char* s) { return spec.series == s; });
        if (name == run.names.end())
            return "нет ряда " + spec.series;
        const double* values = run.series[static_cast<int>(name - run.names.begin())];
        // A diverged run still adds one NaN per measure, so its row keeps the same number of
        // columns.
        measured.push_back(run.divergedAt ? std::nan("")
                                          : pick(measureCurve({values + from, values + rows}, spacing), spec.what));
    }
    return std::nullopt;
}

} // namespace

const char* measureName(Measure what)
{
    switch (what) {
    case Measure::amplitude: return "amplitude";
    case Measure::mean: return "mean";
    case Measure::min: return "min";
    case Measure::max: return "max";
    case Measure::final: return "final";
    case Measure::frequency: return "frequency";
    }
    return "";
}

std::vector<double> studyValues(const StudyRequest& r)
{
    std::vector<double> values;
    for (int k = 0; k < r.points; ++k) {
        // f goes from 0 to 1, both ends included; a single point takes f = 0 and so the value
        // `from`. From 1 to 100 in three points gives 1, 50.5, 100 equally spaced and about 1, 10,
        // 100 logarithmically. The logarithmic form needs both ends above 0, which runStudy checks
        // before calling.
        const double f = r.points > 1 ? static_cast<double>(k) / (r.points - 1) : 0.0;
        values.push_back(r.logarithmic ? r.from * std::pow(r.to / r.from, f) : r.from + f * (r.to - r.from));
    }
    return values;
}

std::optional<std::string> runStudy(const StudyRequest& request, StudyResult& result,
                                    const std::function<bool(int)>& goOn, const std::function<bool()>& keepRunning)
{
    if (!request.program)
        return std::string("не выбрана программа");
    if (request.logarithmic && !(request.from > 0 && request.to > 0))
        return std::string("в логарифмическом масштабе границы диапазона должны быть больше 0");
    if (request.measures.empty())
        return std::string("не выбрано, что измерять");
    // The file read once: an edit saved while the study runs changes none of its points.
    StudyRequest fixed = request;
    // Lives until the function returns, after all workers are joined, so the text outlasts every
    // run even if parameterText only refers to it. When the read fails parameterText stays unset
    // and the runs receive the path alone.
    std::string bytes;
    if (fixed.files.parameterFile && !fixed.files.parameterText)
        if (std::optional<std::string> read = readWholeFile(*fixed.files.parameterFile)) {
            bytes = std::move(*read);
            fixed.files.parameterText = bytes;
        }
    result.values = studyValues(request);
    const std::size_t n = result.values.size();
    result.measured.assign(n, {});
    // vector<bool> packs several flags into one word, so even writes to different points must be
    // made under the mutex.
    result.done.assign(n, false);
    result.divergedAt.assign(n, std::nullopt);
    result.unstableBelow.assign(n, std::nullopt);

    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;   // guards the failure, the results and the progress call
    std::optional<std::string> failure;
    int finished = 0;
    auto worker = [&] {
        // The atomic increment gives each index to one worker only. Points are therefore begun in
        // order but may finish in another.
        for (std::size_t k = next++; k < n && !stop; k = next++) {
            std::vector<double> measured;
            bool stopped = false;
            std::optional<double> divergedAt, unstableBelow;
            // Runs outside the lock, or the points would go one at a time. The callback reads the
            // stop flag first, so a worker that sets it also ends runs in flight on the others
            // when they next ask. keepRunning can be called from several threads at once.
            const std::optional<std::string> error =
                runPoint(fixed, result.values[k], measured, [&] { return !stop && (!keepRunning || keepRunning()); },
                         stopped, divergedAt, unstableBelow);
            // Held to the end of the iteration, goOn included, so progress calls never overlap and
            // their counts rise by one each time.
            const std::lock_guard lock(mutex);
            if (stopped) {   // cancelled in the middle: not a finished point
                stop = true;
                continue;
            }
            if (error) {
                // Keeps the first failure to be reported, which with several workers need not be
                // the one with the lowest value.
                if (!failure)
                    failure = request.parameter + " = " + significantDigits(result.values[k], 6) + ": " + *error;
                stop = true;
                continue;
            }
            result.measured[k] = std::move(measured);
            result.divergedAt[k] = divergedAt;
            result.unstableBelow[k] = unstableBelow;
            result.done[k] = true;
            // The point is stored and marked done before goOn is asked, so a refusal does not lose
            // it.
            ++finished;
            if (goOn && !goOn(finished))
                stop = true;
        }
    };
    std::vector<std::thread> threads;
    // Eight jobs for three points become three. The inner max keeps the upper bound at 1 when
    // there are no points.
    const int jobs = std::clamp(request.jobs, 1, std::max(1, static_cast<int>(n)));
    for (int j = 1; j < jobs; ++j)
        threads.emplace_back(worker);
    // The calling thread is one of the jobs, which is why the loop above starts at 1.
    worker();
    // The workers hold references to locals of this function, so they must end before it returns;
    // after the joins `failure` can be read without the lock.
    for (std::thread& t : threads)
        t.join();
    return failure;
}

std::optional<std::string> divergenceNote(const StudyRequest& request, const StudyResult& result)
{
    int count = 0;
    std::size_t first = 0;
    // The increment is reached only when the other conditions hold, so `first` is the lowest such
    // index whatever order the threads finished in.
    for (std::size_t k = 0; k < result.divergedAt.size(); ++k)
        if (result.done[k] && result.divergedAt[k] && count++ == 0)
            first = k;
    if (count == 0)
        return std::nullopt;
    return "в " + countOf(count, "точке", "точках", "точках") + " решение перестало быть конечным (первая: " +
           request.parameter + " = " + significantDigits(result.values[first], 6) + ", t = " +
           significantDigits(*result.divergedAt[first], 6) + " с); их меры не определены";
}

std::optional<std::string> unstableStepNote(const StudyRequest& request, const StudyResult& result)
{
    int count = 0;
    std::size_t first = 0;
    // Diverged points are left out here, so no point is counted in both notes.
    for (std::size_t k = 0; k < result.unstableBelow.size(); ++k)
        if (result.done[k] && !result.divergedAt[k] && result.unstableBelow[k] && count++ == 0)
            first = k;
    if (count == 0)
        return std::nullopt;
    return "в " + countOf(count, "точке", "точках", "точках") +
           " шаг расчета больше того, при котором метод Рунге — Кутты устойчив для собственных движений "
           "прибора (первая: " + request.parameter + " = " + significantDigits(result.values[first], 6) +
           ", устойчив до " + significantDigits(*result.unstableBelow[first], 4) +
           " с); их меры могут быть ошибкой метода: уменьшите шаг расчета";
}

std::string studyCsv(const StudyRequest& request, const StudyResult& result, const CsvStyle& style,
                     const std::vector<std::string>& headers)
{
    std::vector<std::string> names = headers;
    // Given headers replace the whole row, so they must include one for the parameter column as
    // well.
    if (names.empty()) {
        names.push_back(request.parameter);
        for (const MeasureSpec& spec : request.measures)
            names.push_back(spec.series + ':' + measureName(spec.what));
    }
    auto number = [&style](double v) {
        std::string text = std::isnan(v) ? std::string() : formatSignificant17(v);
        std::replace(text.begin(), text.end(), '.', style.decimalPoint);
        return text;
    };
    // The parameter as the run took it, a single-precision value: its shortest text
    // (0.3, not the 0.30000000000000004 of the grid's arithmetic).
    auto parameter = [&style](double v) {
        // The shortest text of a float fits easily in 32 characters, so the error code is not
        // looked at. to_chars writes no terminating zero, hence the string built from two
        // pointers.
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v)).ptr;
        std::string text(buffer, end);
        std::replace(text.begin(), text.end(), '.', style.decimalPoint);
        return text;
    };
    std::string csv = style.byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < names.size(); ++i)
        csv += (i ? std::string(1, style.separator) : std::string()) + names[i];
    csv += style.lineEnd;
    for (std::size_t k = 0; k < result.values.size(); ++k) {
        // Points that were stopped, failed or never begun leave no row at all, while a diverged
        // one has a row with empty measures.
        if (!result.done[k])
            continue;
        csv += parameter(result.values[k]);
        for (const double v : result.measured[k])
            csv += style.separator + number(v);
        csv += style.lineEnd;
    }
    return csv;
}

} // namespace kernel
