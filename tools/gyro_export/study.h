// A parameter study: one parameter stepped over a range, a run for each value, and
// chosen measures of chosen series over the last part of each run. The runs are
// independent and share nothing: they go in parallel, each the same run a single
// export would make.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/kernel/measures.h"
#include "tools/gyro_export/export_csv.h"

namespace gyro_export {

enum class Measure { amplitude, mean, min, max, final, frequency };

struct MeasureSpec {
    std::string series;   // as the run names it ("Y", "Угол Бета")
    Measure what;
};

struct StudyRequest {
    ExportRequest base;   // the program, its file and variant
    std::string parameter;
    double from = 0, to = 0;
    int points = 0;
    bool logarithmic = false;
    std::vector<MeasureSpec> measures;
    double lastFraction = 0.2;   // the part of each run measured, from its end
    int jobs = 1;
};

// "OM=0:2:11" into the request's parameter and range; a message when it is no such text.
std::optional<std::string> parseStudyRange(std::string_view text, StudyRequest& request);
// "Y:amplitude"; a message when it is no such text.
std::optional<std::string> parseMeasure(std::string_view text, MeasureSpec& spec);

// The parameter's values: `points` from `from` to `to`, equally or logarithmically spaced.
std::vector<double> studyValues(const StudyRequest& request);

struct StudyResult {
    std::vector<double> values;                  // the parameter's, in order
    std::vector<std::vector<double>> measured;   // per value, one per measure
    std::vector<bool> done;                      // per value: its run completed
};

// Runs the study. `goOn(pointsDone)` is asked after each point; false stops the
// points not yet begun, and the finished ones are kept. A message when a point
// could not run (its value named) or a measure names no series of the program.
std::optional<std::string> runStudy(const StudyRequest& request, StudyResult& result,
                                    const std::function<bool(int pointsDone)>& goOn = {});

// "OM,Y:amplitude,..." and a row per completed value, 17 significant digits.
std::string studyCsv(const StudyRequest& request, const StudyResult& result);

} // namespace gyro_export
