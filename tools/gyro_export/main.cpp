// gyro_export: runs one instrument without windows and writes its recorded series
// as CSV to standard output, for spreadsheets and scripts.
//
//   gyro_export PROGRAM [--variant without|with] [--params FILE] [--stats]
//
// Any error: one line on standard error, exit status 2, nothing on standard output.
#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (options && options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string output;
    if (options) {
        ExportRequest request{options->program, options->paramsFile, options->variant, options->stats,
                              kernel::executableFolderPath()};
        if (auto failure = exportCsv(request, output))
            error = *failure;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "gyro_export: %s\n", error.c_str());
        return 2;
    }
    if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "gyro_export: не удалось записать результат\n");
        return 2;
    }
    return 0;
}
