/*
 * Decides whether a text is a parameter set of the chosen variant and words the refusal when it is
 * not. The number of lines separates the two gimbal variants, and the captions separate programs
 * whose sets have equally many lines. All parsing is left to parseParameters, with results going
 * to local objects, so no caller's parameters change here. In these functions an empty optional
 * means acceptance or nothing to report, and a filled one carries the message.
 */
#include "direction_gyro/core/parameter_sets.h"

#include <algorithm>
#include <vector>

#include "common/kernel/number_format.h"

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
    // An empty result means that the text does read. badLine stays -1 when the file is merely too
    // short, and errorOnLine then leaves the message unchanged.
    DirectionGyroParams params;
    int badLine = -1;
    if (auto error = parseParameters(text, fileName, variant, params, &badLine))
        return errorOnLine(badLine, *error);
    // parseParameters asks only for a minimum, so a 26-line file with gimbal values would also
    // parse as the 22-line variant. Requiring the exact number keeps its frame inertias from being
    // taken for the values that follow.
    if (linesOf(text) != requiredLines(variant))
        return "в нем " + kernel::countOf(linesOf(text), "строка", "строки", "строк") + ", а в наборе этого варианта " +
               std::to_string(requiredLines(variant));
    return std::nullopt;
}

// The captions of the set's lines, in their order; empty when it does not read.
std::vector<std::string> captionsOf(std::string_view text, GimbalVariant variant)
{
    // The parsed numbers are discarded; only the captions are wanted, indexed by value rather than
    // by line.
    DirectionGyroParams params;
    ValueCaptions captions;
    if (parseParameters(text, "", variant, params, nullptr, &captions))
        return {};
    return {captions.begin(), captions.end()};
}

// The first line (from 1) whose caption differs, with both captions; nothing when
// all agree.
struct CaptionDifference {
    int line;
    std::string found, expected;
};
std::optional<CaptionDifference> firstDifference(std::string_view text, std::string_view reference,
                                                 GimbalVariant variant)
{
    // A text that does not parse yields no captions, so the loop has nothing to compare and
    // reports no difference. The caller therefore has to establish first that `text` reads.
    const std::vector<std::string> found = captionsOf(text, variant), expected = captionsOf(reference, variant);
    int line = 0;
    for (std::size_t v = 0; v < found.size() && v < expected.size(); ++v) {
        if (expected[v].empty() && found[v].empty())
            continue;   // a value this variant has no line for
        ++line;
        if (found[v] != expected[v])
            return CaptionDifference{line, found[v], expected[v]};
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> setRefusal(std::string_view text, std::string_view fileName,
                                      const DirectionGyroProgram& program, GimbalVariant variant,
                                      std::span<const KnownSet> known)
{
    // Three outcomes follow in order: the text reads as the chosen variant and only its captions
    // remain to be checked, it reads as the other variant, or it reads as neither.
    const auto error = readsAs(text, fileName, variant);
    const std::string name = "Файл «" + std::string(fileName) + "»";
    auto caption = [&program](GimbalVariant v) {
        return std::string(v == GimbalVariant::with ? program.withCaption : program.withoutCaption);
    };
    if (!error) {
        const auto own = std::ranges::find_if(known, [&](const KnownSet& k) {
            return k.program == program.program && k.variant == variant;
        });
        // Without a reference set for this program and variant there are no captions to compare
        // with, and reading correctly is enough.
        if (own == known.end())
            return std::nullopt;
        const auto difference = firstDifference(text, own->text, variant);
        if (!difference)
            return std::nullopt;
        // Another program is named only when the file agrees with its set on all compared
        // captions; a partial match falls through to the general message below.
        for (const KnownSet& other : known)
            if (other.program != program.program && other.variant == variant &&
                !firstDifference(text, other.text, variant))
                return name + " — набор параметров программы " + other.program +
                       (variant == GimbalVariant::with ? " с кардановым подвесом" : " без карданова подвеса") +
                       ": в нем строка " + std::to_string(difference->line) + " — «" +
                       difference->found + "», а у " + program.program + " — «" + difference->expected +
                       "». Откройте его в программе " + other.program + ".";
        return name + " — не набор параметров варианта «" + caption(variant) + "»: в строке " +
               std::to_string(difference->line) + " — «" + difference->found + "», а в наборе этого варианта — «" +
               difference->expected + "».";
    }
    // Reached only when the chosen variant failed. Trying the other one lets the message tell the
    // user to switch variants instead of reporting a bad line or count.
    const GimbalVariant other = variant == GimbalVariant::with ? GimbalVariant::without : GimbalVariant::with;
    if (!readsAs(text, fileName, other))
        return name + " — набор параметров варианта «" + caption(other) + "», а выбран вариант «" + caption(variant) +
               "». Выберите этот вариант в главном окне и откройте файл снова.";
    // The reason may end its own sentence: one full stop, not two.
    std::string reason = *error;
    while (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    return name + " — не набор параметров варианта «" + caption(variant) + "»: " + reason + ".";
}

std::optional<std::string> acceptRefusal(std::string_view text, GimbalVariant variant)
{
    // More lenient than setRefusal: extra lines are accepted as long as they read, and captions
    // are not compared.
    DirectionGyroParams params;
    int badLine = -1;
    const auto error = parseParameters(text, "", variant, params, &badLine);
    if (!error)
        return std::nullopt;
    std::string message = "Текст не записан: ";
    // badLine is set for a line that cannot be read or is out of range. The one failure that
    // leaves it at -1 is too few lines, which the other branch reports.
    if (badLine >= 0) {
        const std::vector<std::string> lines = splitLines(text);
        // visibleText makes characters that would not show, such as a byte-order mark on the first
        // line, appear as escapes in the quoted line.
        const std::string shown = static_cast<std::size_t>(badLine) < lines.size()
                                      ? visibleText(lines[static_cast<std::size_t>(badLine)])
                                      : std::string();
        message += "строка " + std::to_string(badLine + 1) + " «" + shown + "» не читается.\n" + *error +
                   "\nВ начале строки должно стоять число с точкой (0.16, 2e-5), за ним запятая.";
    } else {
        message += "в тексте " + kernel::countOf(static_cast<long long>(splitLines(text).size()), "строка", "строки", "строк") +
                   ", а в наборе этого варианта их не меньше " + std::to_string(requiredLines(variant)) + ".";
    }
    return message + "\nИсправьте текст и нажмите «Принять» снова или «Отмена»; файл не изменен.";
}

// Looks only at the start of the file name, with the underscore included so that a program whose
// name merely begins the same way does not match. The text is not examined, so the message's
// statement about equal lines relies on setRefusal having accepted it beforehand.
std::optional<std::string> readAsOwnNote(std::string_view fileName, const DirectionGyroProgram& program,
                                         GimbalVariant variant, std::span<const KnownSet> known)
{
    for (const KnownSet& other : known)
        if (other.program != program.program && other.variant == variant && fileName.starts_with(other.program + "_"))
            return "Файл «" + std::string(fileName) + "» назван как набор программы " + other.program + ". Его строки — те же, что в наборе " +
                   program.program + (variant == GimbalVariant::with ? " с кардановым подвесом" : " без карданова подвеса") +
                   ", и он прочитан как набор " + program.program + ": проверьте значения перед «Принять».";
    return std::nullopt;
}

} // namespace direction_gyro
