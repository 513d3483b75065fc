#include "tools/gyro_export/study.h"

#include <cmath>

#include "common/kernel/number_format.h"

using namespace kernel;

namespace gyro_export {

namespace {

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
        for (const Measure what : kMeasures)
            if (text.substr(colon + 1) == measureName(what)) {
                spec = {std::string(text.substr(0, colon)), what};
                return std::nullopt;
            }
    return "--measure ждет РЯД:amplitude|mean|min|max|final|frequency, а не " + shownArgument(text);
}

std::optional<std::string> studyRequestFor(const ExportRequest& exported, StudyRequest& request)
{
    request.program = findProgram(exported.program);
    if (!request.program)
        return "неизвестная программа " + shownArgument(exported.program);
    request.files = programRunRequest(exported);
    if (request.parameter.empty())
        return std::string("нужен --study ИМЯ=ОТ:ДО:ТОЧЕК");
    if (request.measures.empty())
        return std::string("нужен хотя бы один --measure");
    if (request.logarithmic && !(request.from > 0 && request.to > 0))
        return std::string("--log: границы диапазона должны быть больше 0");
    return std::nullopt;
}

} // namespace gyro_export
