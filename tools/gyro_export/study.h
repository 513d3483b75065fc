// The command line's parameter study: its arguments read into the study the
// programs share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/kernel/study.h"
#include "tools/gyro_export/export_csv.h"

namespace gyro_export {

using kernel::Measure;
using kernel::MeasureSpec;
using kernel::StudyRequest;
using kernel::StudyResult;
using kernel::divergenceNote;
using kernel::unstableStepNote;

// "OM=0:2:11" into the request's parameter and range; a message when it is no such text.
std::optional<std::string> parseStudyRange(std::string_view text, StudyRequest& request);
// "Y:amplitude"; a message when it is no such text.
std::optional<std::string> parseMeasure(std::string_view text, MeasureSpec& spec);

// The program and files of an export request, and the checks of the command line's
// study (a range, a measure, and positive bounds for --log); a message when any fails.
// The names are checked here too: a parameter or series the program has not is
// refused with the names it has.
std::optional<std::string> studyRequestFor(const ExportRequest& exported, StudyRequest& request);

// The values a run reads, a line each: the identifier --study and --params' files
// name it by, its value, and its caption with the unit.
std::string parameterList(const std::vector<kernel::ProgramParameter>& parameters);

} // namespace gyro_export
