/*
 * Reads the study options of the command line and checks them against the chosen program before a
 * point is computed. The two parsers look at the text alone and each fill their own part of a
 * request, in either order. studyRequestFor comes after them: it adds the program and its files,
 * then looks up the parameter and the series by name. All three return nothing on success and a
 * message for the user otherwise.
 */
#include "tools/gyro_export/study.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "common/kernel/number_format.h"

using namespace kernel;

namespace gyro_export {

namespace {

// A number with a decimal point, whatever the C library's locale.
std::optional<double> number(std::string_view text)
{
    try {
        const double v = parseNumber(text, englishSeparators());
        // Infinity and NaN are turned down like unreadable text, so a range always has finite
        // ends.
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

} // namespace

// For "OM=0:2:11" the name is "OM" and the range "0:2:11" has its colons at 1 and 3, giving 0, 2
// and 11 points. The request is written only after every check, so a bad text leaves it as it was.
// `from` may exceed `to`.
std::optional<std::string> parseStudyRange(std::string_view text, StudyRequest& request)
{
    const std::string usage = "--study ждет ИМЯ=ОТ:ДО:ТОЧЕК, например OM=0:2:11, а не " + shownArgument(text);
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return usage;
    const std::string_view range = text.substr(equals + 1);
    // Without a first colon c2 takes over its npos, so the one test below covers both.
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
    // The last colon, so a series name may itself contain colons. An empty name is refused; an
    // unknown one is found in studyRequestFor.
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
    // A geometric progression multiplies by a constant ratio, so it can neither start from 0 nor
    // cross it.
    if (request.logarithmic && !(request.from > 0 && request.to > 0))
        return std::string("--log: границы диапазона должны быть больше 0");
    // The names checked before any point runs, so that nothing is written for a study
    // that cannot be made.
    std::vector<ProgramParameter> parameters;
    if (auto error = request.program->parameters(request.files, parameters))
        return error;
    if (std::ranges::none_of(parameters, [&](const ProgramParameter& p) { return p.identifier == request.parameter; })) {
        std::string names;
        for (const ProgramParameter& p : parameters)
            names += (names.empty() ? "" : ", ") + p.identifier;
        return "у программы " + std::string(request.program->name) + " нет параметра " +
               shownArgument(request.parameter) + "; есть " + names + " (их подписи и значения: gyro_export " +
               request.program->name + " --parameters)";
    }
    for (const MeasureSpec& spec : request.measures)
        if (std::ranges::none_of(request.program->seriesNames, [&](const char* n) { return spec.series == n; })) {
            std::string names;
            for (const char* n : request.program->seriesNames)
                names += (names.empty() ? "«" : ", «") + std::string(n) + "»";
            return "у программы " + std::string(request.program->name) + " нет ряда " + shownArgument(spec.series) +
                   "; есть " + names;
        }
    return std::nullopt;
}

std::string parameterList(const std::vector<ProgramParameter>& parameters)
{
    // The longest identifier sets the column: with names of 2 and 5 bytes the padding below is 5
    // and 2 spaces.
    std::size_t width = 0;
    for (const ProgramParameter& p : parameters)
        width = std::max(width, p.identifier.size());
    std::string text;
    for (const ProgramParameter& p : parameters) {
        // The values are single precision: the shortest text that reads back as the same float.
        char value[32];
        // As a double, a float 0.1 would print as 0.10000000149011612; the cast gives "0.1".
        // to_chars writes no final zero, so `end` marks where the text stops.
        const auto end = std::to_chars(value, value + sizeof value, static_cast<float>(p.value)).ptr;
        text += p.identifier + std::string(width + 2 - p.identifier.size(), ' ') + std::string(value, end) + "  " +
                p.caption + "\n";
    }
    return text;
}

} // namespace gyro_export
