// gyro_export: runs one instrument without windows and writes its recorded series
// as CSV to standard output, for spreadsheets and scripts.
//
//   gyro_export PROGRAM [--variant without|with] [--params FILE] [--stats]
//
// Any error: one line on standard error, exit status 2, nothing on standard output.
// The rows are written as they are formed, so memory stays that of the series. A
// long run shows its progress on standard error when that is a terminal; Ctrl+C
// ends the program between two rows (exit status 130).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "export_csv.h"
#include "text_io.h"

namespace {

const char* const kUsage =
    "использование: gyro_export ПРОГРАММА [--variant without|with] [--params ФАЙЛ] [--stats]\n"
    "  ПРОГРАММА: gyroaccel_sim, gimbal_sim, dadidavi, orthodrome_sim, pendulum_sim\n"
    "  --params ФАЙЛ   файл параметров (по умолчанию файл программы рядом с gyro_export)\n"
    "  --variant       вариант гироскопа направления: without (по умолчанию) или with\n"
    "  --stats         вместо отсчетов: min, max и maxAbs каждого ряда\n";

struct Options {
    std::string program;
    bool help = false;
    std::optional<std::string> paramsFile;
    std::optional<std::string> variant;
    bool stats = false;
};

std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--params" || arg == "--variant") {
            if (i + 1 >= args.size()) {
                error = "после " + arg + " нужно значение";
                return std::nullopt;
            }
            (arg == "--params" ? options.paramsFile : options.variant) = args[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            error = "неизвестный параметр " + arg;
            return std::nullopt;
        } else if (options.program.empty()) {
            options.program = arg;
        } else {
            error = "лишний аргумент " + arg;
            return std::nullopt;
        }
    }
    if (options.program.empty() && !options.help) {
        error = "не указана программа; gyro_export --help перечисляет параметры";
        return std::nullopt;
    }
    return options;
}

volatile std::sig_atomic_t interruptRequested = 0;

void onInterrupt(int)
{
    interruptRequested = 1;
}

// Progress on standard error once the run has taken a second, when a person
// watches it; false once Ctrl+C was pressed.
class ProgressReport {
public:
    ProgressReport() : shown_(::isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}
    ~ProgressReport()
    {
        if (percent_ >= 0)
            std::fputs("\r                    \r", stderr);
    }
    bool operator()(double fraction)
    {
        if (interruptRequested)
            return false;
        if (!shown_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1))
            return true;
        const int percent = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100);
        if (percent != percent_) {
            percent_ = percent;
            std::fprintf(stderr, "\rрасчет: %d %%", percent);
            std::fflush(stderr);
        }
        return true;
    }

private:
    bool shown_;
    std::chrono::steady_clock::time_point start_;
    int percent_ = -1;
};

int fail(const std::string& message)
{
    std::fprintf(stderr, "gyro_export: %s\n", message.c_str());
    return 2;
}

int interrupted()
{
    std::fflush(stdout);
    std::fputs("gyro_export: прервано\n", stderr);
    return 130;
}

int exportProgram(const Options& options)
{
    const ExportRequest request{options.program, options.paramsFile, options.variant, options.stats,
                                kernel::executableFolderPath()};
    ExportRun run;
    {
        ProgressReport progress;
        if (auto failure = runForExport(request, run, std::ref(progress)))
            return fail(*failure);
    }
    for (const std::string& warning : run.warnings)
        std::fprintf(stderr, "gyro_export: предупреждение: %s\n", warning.c_str());
    if (run.interrupted)
        return interrupted();
    const bool written = writeCsv(
        run, options.stats,
        [](std::string_view line) { return std::fwrite(line.data(), 1, line.size(), stdout) == line.size(); },
        [] { return interruptRequested != 0; });
    if (interruptRequested)
        return interrupted();
    if (!written || std::fflush(stdout) != 0)
        return fail("не удалось записать результат");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGINT, onInterrupt);
    try {
        std::string error;
        const auto options = parseOptions(argc, argv, error);
        if (!options)
            return fail(error);
        if (options->help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        return exportProgram(*options);
    } catch (const std::bad_alloc&) {
        return fail("недостаточно памяти");
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
