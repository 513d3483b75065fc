// The parameter set of the direction-gyro programs and their variant files: one
// number a line, a comma, a free comment; '.' always the decimal point.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/kernel/oscillations.h"
#include "common/kernel/sampled_run.h"

namespace direction_gyro {

// P0..P20, numbered as the lines of the with-gimbal file.
enum Param : int {
    calcStep, printStep, stopTime, unbalanceFactor1, dampCoefAlfa, dampCoefBeta, unbalanceFactor2,
    rotorInertia, gimbalLine8, gimbalLine9, gimbalLine10, outerFrameInertia, rotorMomentum, unbalanceArm,
    forcedAmpBeta, forcedFreqBeta, forcedAmpAlfa, forcedFreqAlfa, dampVarA, dampVarB, dampVarFreq,
    paramCount
};

// I0..I4: the start state of a run.
enum Initial : int { time0, alfaRate0, betaRate0, alfa0, beta0, initialCount };

struct DirectionGyroParams {
    std::array<float, paramCount> P{};
    std::array<float, initialCount> I{};
};

// The 26 values in one row, P0..P20 then I0..I4, with their identifiers (the names
// above), as a comparison of two runs lists them.
inline constexpr int valueCount = int{paramCount} + int{initialCount};
std::array<float, valueCount> allValues(const DirectionGyroParams& params);
extern const char* const valueIdentifiers[valueCount];

// The first radio button (checked at start) chooses the instrument without a gimbal.
enum class GimbalVariant { without, with };

// Which of P8, P9, P10 plays which role differs between the programs (the lines of
// the file are the same).
struct GimbalLineRoles {
    Param innerFrameInertia, sinInertia, cosInertia;
};

// What the two programs differ in, as data.
struct DirectionGyroProgram {
    const char* program;              // "orthodrome_sim"
    const char* caption;              // main window caption
    const char* withoutCaption;       // the first radio button
    const char* withCaption;          // the second
    const char* withoutSuffix;        // "_n.dat"
    const char* withSuffix;           // "_k_n.dat"
    GimbalLineRoles roles;
    // The instrument's modes at the start of a run of these values, and its drives.
    kernel::Dynamics (*dynamics)(const DirectionGyroParams& params) = nullptr;

    const char* suffix(GimbalVariant v) const { return v == GimbalVariant::with ? withSuffix : withoutSuffix; }
};

// Lines each variant's file must hold at least.
int requiredLines(GimbalVariant variant);

// Read-out labels of series 5 and 6 (the forcing moments), without their trailing
// blank, and the names of series 0 to 4 as the curve chooser offers them.
namespace series {
enum : int { alfaRate, betaRate, alfa, beta, damping, forceBeta, forceAlfa, count };
}
inline constexpr int seriesCount = series::count;
extern const char* const seriesNames[seriesCount];
// The unit of each series.
extern const char* const seriesUnits[seriesCount];

// The executable's file name up to its first "."; empty when it has none.
std::string exeBaseName(std::string_view fileName);

// Folder of the executable + exeBaseName + the variant's suffix; computed afresh on
// every call.
std::filesystem::path variantFilePath(const std::filesystem::path& executable, const DirectionGyroProgram& program,
                                      GimbalVariant variant);

// Splits text into lines at CR LF, LF or CR; a break at the very end makes no
// extra line.
std::vector<std::string> splitLines(std::string_view text);

// The value of one line: the text before its first comma, a decimal number with
// optional spaces around it. Nothing when that text is not a number or the line
// has no comma.
std::optional<double> lineValue(std::string_view line);
// A number written with a decimal comma at the start of a line ("0,8, Момент…"):
// that number's text, or nothing.
std::optional<std::string> decimalComma(std::string_view line);

// The caption of each value, as its line in the file gives it after the number
// ("Собственный кинетический момент ротора, кг*м^2/с"); empty for values the
// variant has no line for.
using ValueCaptions = std::array<std::string, valueCount>;

// Replaces all 26 values from the file, or none: on failure returns the message
// ("Cannot open file ...", "'...' is not a valid floating point value", or a
// short file's), sets `badLine` to the line (from 0) that did not convert when one
// did not, and leaves `params` as it was.
// With `captions`, their captions too.
std::optional<std::string> loadParameters(const std::filesystem::path& path, const DirectionGyroProgram& program,
                                          GimbalVariant variant, DirectionGyroParams& params, int* badLine = nullptr,
                                          ValueCaptions* captions = nullptr);
// The same for the text of a file, named `fileName` in its messages.
std::optional<std::string> parseParameters(std::string_view text, std::string_view fileName, GimbalVariant variant,
                                           DirectionGyroParams& params, int* badLine = nullptr,
                                           ValueCaptions* captions = nullptr);
// A reading error with the line it concerns said once: "строка 9: …", unless the
// error already begins with that line.
std::string errorOnLine(int badLine, const std::string& error);

// Text as a message can show it: characters that print stay, the others become
// escapes ("\uFEFF" for a byte-order mark, "\x00" for a NUL or a byte that is no
// UTF-8).
std::string visibleText(std::string_view text);

inline kernel::RunSettings runSettingsOf(const DirectionGyroParams& params)
{
    return {params.P[calcStep], params.P[printStep], params.P[stopTime]};
}

} // namespace direction_gyro
