// One program of the suite as everything outside its windows sees it (gyro_export,
// the install rules, the tests): its name, family, title, shipped files, series,
// and how it reads its parameter file and runs.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/kernel/oscillations.h"
#include "common/kernel/sampled_run.h"
#include "common/kernel/series.h"

namespace kernel {

enum class ProgramFamily { table, directionGyro };

// A run from files.
struct ProgramRunRequest {
    std::optional<std::filesystem::path> parameterFile = {};   // none: the program's own in defaultFolder
    std::optional<std::string> variant = {};              // direction gyros: "without" (default) or "with"
    std::filesystem::path defaultFolder = {};
    // Values put in place of the file's, by the parameter's identifier ("OM",
    // "rotorMomentum"), in the file's units.
    std::vector<std::pair<std::string, double>> overrides = {};
    // The file's text, read in place of the file (a shipped file built in); the
    // file's name still names it in messages.
    std::optional<std::string_view> parameterText = {};
};

// A finished run as tools show it.
struct ProgramRun {
    std::span<const char* const> names;       // one per series
    std::span<const char* const> units;       // one per series
    SeriesSet series{1};
    RunSettings settings;
    double startTime = 0;                     // time0 of the direction gyros, else 0
    int rows = 0;                             // the samples the run recorded
    bool interrupted = false;                 // the progress callback stopped it
    std::optional<double> divergedAt;         // the solution stopped being finite then
    std::vector<std::string> warnings;        // worth saying; the run went on
    Dynamics dynamics;                        // the modes at the start, as the step check saw them
};

// A value a run reads from the program's files, as a study offers it.
struct ProgramParameter {
    std::string identifier;   // as overrides name it ("OM")
    std::string caption;      // as the parameter window or the file says it, with its unit
    double value;             // in the file's units
};

// Told the fraction of the run done at each recorded sample; returns false to stop.
using FractionProgress = std::function<bool(double fraction)>;

// A file shipped beside the executable, as the program was built with it.
struct ShippedFile {
    const char* name;
    std::string_view bytes;
};

// One way a program can be run: the variant (as --variant names it; none for a
// program without variants) and the parameter file it reads beside the executable.
struct ProgramVariant {
    const char* name;
    const char* file;
};

struct ProgramDescription {
    const char* name;                             // the executable, "gyroaccel_sim"
    ProgramFamily family;
    const char* title;                            // the main window's title
    std::span<const char* const> defaultFiles;    // shipped beside the executable
    std::span<const ProgramVariant> variants;     // the first is the default
    std::span<const char* const> seriesNames;
    std::span<const char* const> seriesUnits;     // one per series
    // Reads the parameters and runs: nothing, or a one-line message when the file or
    // the run settings are unusable.
    std::optional<std::string> (*run)(const ProgramRunRequest& request, ProgramRun& out,
                                      const FractionProgress& progress);
    // The values the run would read from the same files, in their order: nothing,
    // or the message the run would give about the file.
    std::optional<std::string> (*parameters)(const ProgramRunRequest& request, std::vector<ProgramParameter>& out);
    // The shipped files' bytes, by name.
    std::span<const ShippedFile> (*shippedFiles)() = nullptr;
    std::optional<std::string_view> shipped(std::string_view fileName) const
    {
        if (shippedFiles)
            for (const ShippedFile& f : shippedFiles())
                if (fileName == f.name)
                    return f.bytes;
        return std::nullopt;
    }
};

// The names of shipped files, in their order.
inline std::vector<const char*> shippedFileNames(std::span<const ShippedFile> files)
{
    std::vector<const char*> names;
    for (const ShippedFile& file : files)
        names.push_back(file.name);
    return names;
}

// The suite's programs, in the order of the list in CMakeLists.txt (the build makes
// this function from it).
std::span<const ProgramDescription* const> programs();

inline const ProgramDescription* findProgram(std::string_view name)
{
    for (const ProgramDescription* program : programs())
        if (name == program->name)
            return program;
    return nullptr;
}

} // namespace kernel
