// A parameter study: one parameter stepped over a range, a run for each value, and
// chosen measures of chosen series over the last part of each run. The runs are
// independent and share nothing: they go in parallel, each the same run a single
// run of the program from its files makes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/kernel/measures.h"
#include "common/kernel/program.h"
#include "common/kernel/series_csv.h"

namespace kernel {

enum class Measure { amplitude, mean, min, max, final, frequency };

// The measure's name in CSV headers and on the command line ("amplitude").
const char* measureName(Measure what);
inline constexpr Measure kMeasures[] = {Measure::amplitude, Measure::mean,  Measure::min,
                                        Measure::max,       Measure::final, Measure::frequency};

struct MeasureSpec {
    std::string series;   // as the run names it ("Y", "Угол Бета")
    Measure what;
    bool operator==(const MeasureSpec&) const = default;
};

struct StudyRequest {
    const ProgramDescription* program = nullptr;
    ProgramRunRequest files;   // the program's file and variant; overrides are the study's
    std::string parameter;     // its identifier ("OM"), in the file's units
    double from = 0, to = 0;
    int points = 0;
    bool logarithmic = false;
    std::vector<MeasureSpec> measures;
    double lastFraction = 0.2;           // the part of each run measured, from its end...
    std::optional<double> lastSeconds;   // ...or this many seconds of it, when given
    int jobs = 1;
};

// The parameter's values: `points` from `from` to `to`, equally or logarithmically spaced.
std::vector<double> studyValues(const StudyRequest& request);

struct StudyResult {
    std::vector<double> values;                  // the parameter's, in order
    std::vector<std::vector<double>> measured;   // per value, one per measure (NaN: none)
    std::vector<bool> done;                      // per value: its run completed
    std::vector<std::optional<double>> divergedAt;   // per value: when its solution stopped being finite
    // Per value: the largest step RK4 is stable at for the instrument's modes, when the
    // run's step is past it (its values may have grown from the method alone).
    std::vector<std::optional<double>> unstableBelow;
};

// Said when some points' solutions stopped being finite ("в 2 точках решение
// перестало быть конечным (первая: OM = 3, t = 0,01 с)…"); their measures are NaN.
std::optional<std::string> divergenceNote(const StudyRequest& request, const StudyResult& result);

// Said when some points ran at a step past RK4's stability for the instrument's
// modes with that value ("в 2 точках шаг расчета неустойчив…"), though their
// solutions stayed finite: their measures may be the method's, not the instrument's.
std::optional<std::string> unstableStepNote(const StudyRequest& request, const StudyResult& result);

// Runs the study. `goOn(pointsDone)` is asked after each point; false stops the
// points not yet begun, and the finished ones are kept. `keepRunning`, when given,
// is asked now and then during the runs, from any of their threads; false stops
// the runs in progress as well (their points are not kept). A message when a point
// could not run (its value named) or a measure names no series of the program.
std::optional<std::string> runStudy(const StudyRequest& request, StudyResult& result,
                                    const std::function<bool(int pointsDone)>& goOn = {},
                                    const std::function<bool()>& keepRunning = {});

// "OM,Y:amplitude,..." and a row per completed value, 17 significant digits; in
// another style (a spreadsheet's) with its separators, and `headers` in place of
// the names when given (one per column).
std::string studyCsv(const StudyRequest& request, const StudyResult& result, const CsvStyle& style = kPlainCsv,
                     const std::vector<std::string>& headers = {});

} // namespace kernel
