#include "direction_gyro/core/parameter_sets.h"

#include <vector>

namespace direction_gyro {

namespace {

// The file's lines without blank ones at its end.
int linesOf(std::string_view text)
{
    std::vector<std::string> lines = splitLines(text);
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
        lines.pop_back();
    return static_cast<int>(lines.size());
}

// Whether the text reads as the variant's set: its own number of lines, each value read.
std::optional<std::string> readsAs(std::string_view text, std::string_view fileName, GimbalVariant variant)
{
    DirectionGyroParams params;
    int badLine = -1;
    if (auto error = parseParameters(text, fileName, variant, params, &badLine))
        return badLine >= 0 ? "строка " + std::to_string(badLine + 1) + ": " + *error : *error;
    if (linesOf(text) != requiredLines(variant))
        return "в нем " + std::to_string(linesOf(text)) + " строк, а в наборе этого варианта " +
               std::to_string(requiredLines(variant));
    return std::nullopt;
}

} // namespace

std::optional<std::string> setRefusal(std::string_view text, std::string_view fileName,
                                      const DirectionGyroProgram& program, GimbalVariant variant)
{
    const auto error = readsAs(text, fileName, variant);
    if (!error)
        return std::nullopt;
    const std::string name = "Файл «" + std::string(fileName) + "»";
    const GimbalVariant other = variant == GimbalVariant::with ? GimbalVariant::without : GimbalVariant::with;
    auto caption = [&program](GimbalVariant v) {
        return std::string(v == GimbalVariant::with ? program.withCaption : program.withoutCaption);
    };
    if (!readsAs(text, fileName, other))
        return name + " — набор параметров варианта «" + caption(other) + "», а выбран вариант «" + caption(variant) +
               "». Выберите этот вариант в главном окне и откройте файл снова.";
    return name + " — не набор параметров варианта «" + caption(variant) + "»: " + *error + ".";
}

} // namespace direction_gyro
