// gyro_export: runs one instrument without windows and writes its recorded series
// as CSV to standard output, for spreadsheets and scripts.
//
//   gyro_export PROGRAM [--variant without|with] [--params FILE] [--stats]
//   gyro_export PROGRAM --parameters      (what a study or a file may name)
//
// Any error: one line on standard error, exit status 2, nothing on standard output.
// The rows are written as they are formed, so memory stays that of the series. A
// long run shows its progress on standard error when that is a terminal; Ctrl+C
// ends the program between two rows (exit status 130). A run whose solution stops
// being finite writes the samples before that, says when on standard error and
// exits with status 3.
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

#include "common/kernel/number_format.h"
#include "common/kernel/system_reason.h"
#include "common/kernel/text_io.h"
#include "tools/gyro_export/export_csv.h"
#include "tools/gyro_export/study.h"

using namespace gyro_export;

namespace {

std::string usage()
{
    // Built from the kernel's list of programs, so the help names a new program without a change
    // here.
    std::string programs;
    for (const kernel::ProgramDescription* program : kernel::programs())
        programs += (programs.empty() ? "" : ", ") + std::string(program->name);
    return "использование: gyro_export ПРОГРАММА [--variant without|with] [--params ФАЙЛ] [--stats] [--excel]\n"
           "  ПРОГРАММА: " + programs + "\n"
           "  --parameters    вместо расчета: имена параметров, их значения и подписи\n"
           "  --params ФАЙЛ   файл параметров (по умолчанию файл программы рядом с gyro_export)\n"
           "  --variant       вариант гироскопа направления: without (по умолчанию) или with\n"
           "  --stats         вместо отсчетов: min, max и maxAbs каждого ряда\n"
           "  --excel         для Excel с русскими настройками: UTF-8 с BOM, \";\", десятичная запятая,\n"
           "                  заголовки с единицами\n"
           "исследование: gyro_export ПРОГРАММА --study ИМЯ=ОТ:ДО:ТОЧЕК [--log] --measure РЯД:МЕРА ...\n"
           "                  [--last ДОЛЯ] [--jobs N]\n"
           "  --study         параметр (его имя из --parameters, например OM) от ОТ до ДО в ТОЧЕК значениях\n"
           "  --log           значения в геометрической прогрессии\n"
           "  --measure       amplitude, mean, min, max, final или frequency (Гц) ряда; можно несколько\n"
           "  --last          доля конца каждого расчета, которую измеряют (по умолчанию 0.2)\n"
           "  --jobs          расчетов одновременно (по умолчанию по числу ядер)\n"
           "  таблица исследования — CSV с именами параметров и рядов, для программ; таблицу для Excel\n"
           "  с подписями сохраняет окно исследования\n";
}

// What the command line asked for. `study` is set as soon as one of the study's options appears,
// and its presence is what makes main() run a study and not a single export.
struct Options {
    std::string program;
    bool help = false;
    std::optional<std::string> paramsFile;
    std::optional<std::string> variant;
    bool stats = false;
    bool excel = false;
    bool parameters = false;
    std::optional<StudyRequest> study;
};

// Reads the arguments in one pass, in any order; nothing with `error` filled means the command
// line is unusable. A repeated option replaces the earlier value, except --measure, which adds one
// more measure. Whether the program and the names in a study exist is not checked here but by the
// functions that use them.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    // Makes the study on first use, so --log or --jobs may stand before --study. It also means
    // that --jobs alone starts a study, which studyRequestFor then refuses for want of a
    // parameter. hardware_concurrency() may return 0 when the number is unknown, hence at least 1.
    auto study = [&options]() -> StudyRequest& {
        if (!options.study) {
            options.study.emplace();
            options.study->jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        }
        return *options.study;
    };
    // Drops the program's own path. The min keeps the start within an empty list, which
    // utf8Arguments can return on Windows.
    const std::vector<std::string> args(arguments.begin() + std::min<std::size_t>(1, arguments.size()), arguments.end());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--excel") {
            options.excel = true;
        } else if (arg == "--parameters") {
            options.parameters = true;
        } else if (arg == "--log") {
            study().logarithmic = true;
        } else if (arg == "--study" || arg == "--measure" || arg == "--last" || arg == "--jobs") {
            if (i + 1 >= args.size()) {
                error = "после " + arg + " нужно значение";
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like and moves `i` past it, so a value
            // that begins with "-" is not read as an option.
            const std::string& value = args[++i];
            std::optional<std::string> wrong;
            if (arg == "--study") {
                wrong = parseStudyRange(value, study());
            } else if (arg == "--measure") {
                MeasureSpec spec;
                wrong = parseMeasure(value, spec);
                study().measures.push_back(spec);
            } else {
                double v = 0;
                try {
                    v = kernel::parseNumber(value, kernel::englishSeparators());
                } catch (const kernel::ConversionError&) {
                    // Outside both ranges below, so text that is no number gets the same message
                    // as a number out of range.
                    v = -1;
                }
                // For --last, 1 measures the whole run and 0 is refused. For --jobs, 2.5 lies in
                // the range but differs from its floor, 2, and is refused too.
                if (arg == "--last" && v > 0 && v <= 1)
                    study().lastFraction = v;
                else if (arg == "--jobs" && v >= 1 && v <= 256 && v == std::floor(v))
                    study().jobs = static_cast<int>(v);
                else
                    wrong = arg + (arg == "--last" ? " ждет долю больше 0 и не больше 1" : " ждет число от 1 до 256");
            }
            if (wrong) {
                error = *wrong;
                return std::nullopt;
            }
        } else if (arg == "--params" || arg == "--variant") {
            if (i + 1 >= args.size()) {
                error = "после " + shownArgument(arg) + " нужно значение";
                return std::nullopt;
            }
            (arg == "--params" ? options.paramsFile : options.variant) = args[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            error = "неизвестный параметр " + shownArgument(arg);
            return std::nullopt;
        } else if (options.program.empty()) {
            // The first argument without a dash is the program; a second one is an error, since
            // files are named only through --params.
            options.program = arg;
        } else {
            error = "лишний аргумент " + shownArgument(arg);
            return std::nullopt;
        }
    }
    // Help needs no program. --help does not end the loop, though, so an unknown option next to it
    // is still reported.
    if (options.program.empty() && !options.help) {
        error = "не указана программа; gyro_export --help перечисляет параметры";
        return std::nullopt;
    }
    // Checked after the loop, because the two options may come in either order.
    if (options.study && options.excel) {
        error = "--excel не применяется к исследованию: таблицу для Excel с подписями сохраняет окно исследования "
                "(«Сохранить» → «Данные для Excel…»)";
        return std::nullopt;
    }
    return options;
}

#ifdef _WIN32
bool standardErrorIsTerminal() { return ::_isatty(::_fileno(stderr)) != 0; }

// The arguments as UTF-8: Windows hands main() its arguments in the ANSI code page,
// which loses a Cyrillic file name; the wide command line has them whole.
std::vector<std::string> utf8Arguments(int, char**)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    // If the split fails, `wide` is null and the list stays empty; parseOptions then reports that
    // no program was named.
    for (int i = 0; wide && i < count; ++i)
        args.push_back(kernel::pathText(std::filesystem::path(wide[i])));
    ::LocalFree(wide);
    return args;
}
#else
bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }
std::vector<std::string> utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }
#endif

// The type the language lets a signal handler write. It is set once and never cleared; the
// progress report, the study's callback and the CSV writer's `stop` poll it, so the work ends at a
// point of their choosing.
volatile std::sig_atomic_t interruptRequested = 0;

// Only sets the flag: printing or freeing memory is not allowed in a signal handler, so the
// message is left to interrupted().
void onInterrupt(int)
{
    interruptRequested = 1;
}

// Progress on standard error once the run has taken a second, when a person
// watches it; false once Ctrl+C was pressed.
class ProgressReport {
public:
    ProgressReport() : shown_(standardErrorIsTerminal()), start_(std::chrono::steady_clock::now()) {}
    // Wipes the line if one was drawn. The 20 spaces cover the longest text, "расчет: 100 %",
    // which takes 13 columns.
    ~ProgressReport()
    {
        if (percent_ >= 0)
            std::fputs("\r                    \r", stderr);
    }
    bool operator()(double fraction)
    {
        // Asked before the display conditions, so Ctrl+C also stops a run in its first second or
        // one whose standard error is a file.
        if (interruptRequested)
            return false;
        if (!shown_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1))
            return true;
        // Cut to a whole percent: 0.4567 gives 45. The clamp keeps a fraction slightly past 1 at
        // 100.
        const int percent = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100);
        // Redraws only when the whole percent changes; a run reports at each recorded sample, far
        // more often than the text differs.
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
    // -1 means nothing drawn yet: the destructor then has nothing to wipe, and even 0 % counts as
    // a change.
    int percent_ = -1;
};

// Returns the exit status with the message, so that callers can end with `return fail(...)`.
int fail(const std::string& message)
{
    std::fprintf(stderr, "gyro_export: %s\n", message.c_str());
    return 2;
}

// Flushes the rows already formed before the message. 130 is the shell convention for an end by
// SIGINT: 128 + 2.
int interrupted()
{
    std::fflush(stdout);
    std::fputs("gyro_export: прервано\n", stderr);
    return 130;
}

// Completes and checks the request, runs the points, then writes notes to standard error and the
// table to standard output. A failure of the run is looked at only after the table is out, and it
// outranks an interruption: status 2, not 130.
int studyProgram(const Options& options)
{
    // A copy, because studyRequestFor fills in the program and its files while the options stay
    // constant.
    StudyRequest request = *options.study;
    const ExportRequest exported{options.program, options.paramsFile, options.variant, false,
                                 kernel::executableFolderPath()};
    if (auto wrong = studyRequestFor(exported, request))
        return fail(*wrong);
    StudyResult result;
    const bool shown = standardErrorIsTerminal();
    const auto failure = runStudy(request, result, [&](int done) {
        if (shown)
            std::fprintf(stderr, "\rисследование: %d из %d", done, request.points);
        return interruptRequested == 0;
    });
    if (shown)
        std::fputs("\r                              \r", stderr);
    for (const auto& note : {divergenceNote(request, result), unstableStepNote(request, result)})
        if (note)
            std::fprintf(stderr, "gyro_export: %s\n", note->c_str());
    const std::string csv = studyCsv(request, result);
    // Output is buffered, so a full disk may show only at the flush; both results have to be
    // checked.
    if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0)
        return fail("не удалось записать результат");
    if (failure)
        return fail(*failure);
    return interruptRequested ? interrupted() : 0;
}

// Lists the parameters without running the model. It goes through the same programRunRequest as a
// run, so --params and --variant count here as well.
int listParameters(const Options& options)
{
    const ExportRequest request{options.program, options.paramsFile, options.variant, false,
                                kernel::executableFolderPath()};
    const kernel::ProgramDescription* program = kernel::findProgram(options.program);
    if (!program)
        return fail("неизвестная программа " + shownArgument(options.program));
    std::vector<kernel::ProgramParameter> parameters;
    if (auto error = program->parameters(programRunRequest(request), parameters))
        return fail(*error);
    const std::string text = parameterList(parameters);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return fail("не удалось записать результат");
    return 0;
}

int exportProgram(const Options& options)
{
    const ExportRequest request{options.program, options.paramsFile, options.variant, options.stats,
                                kernel::executableFolderPath(), options.excel};
    ExportRun run;
    {
        // The inner block ends the report before the warnings are printed, so its progress line is
        // wiped first.
        ProgressReport progress;
        // By reference, since std::function would otherwise hold a copy: the percent drawn would
        // be remembered there, and each copy's destructor could wipe the line.
        if (auto failure = runForExport(request, run, std::ref(progress)))
            return fail(*failure);
    }
    for (const std::string& warning : run.warnings)
        std::fprintf(stderr, "gyro_export: предупреждение: %s\n", warning.c_str());
    // A run stopped halfway writes no rows at all, unlike an interruption during the writing
    // below.
    if (run.interrupted)
        return interrupted();
    errno = 0;   // what a failed write leaves there is said
    const bool written = writeCsv(
        run, options.stats,
        [](std::string_view line) { return std::fwrite(line.data(), 1, line.size(), stdout) == line.size(); },
        [] { return interruptRequested != 0; }, options.excel);
    // Before `written` is looked at: a stop also makes writeCsv return false, and Ctrl+C would be
    // reported as a failed write.
    if (interruptRequested)
        return interrupted();
    if (!written || std::fflush(stdout) != 0) {
        // Kept before the message is built, as those calls may change errno. When it is 0, the
        // message goes without a reason.
        const int error = errno;
        return fail("не удалось записать результат" + (error ? ": " + kernel::systemReason(error) : std::string()));
    }
    // Reached only once the rows are out, so status 3 tells a script that the CSV is there but
    // ends early, while 2 means failure.
    if (run.divergedAt) {
        std::fprintf(stderr, "gyro_export: решение перестало быть конечным в момент t = %s с; записаны точки до "
                             "него\n", kernel::significantDigits(*run.divergedAt, 6).c_str());
        return 3;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Installed before the arguments are read, so the flag works from the first step on.
    std::signal(SIGINT, onInterrupt);
#ifdef SIGXFSZ
    // Past a file-size limit a write then fails and is reported, instead of the
    // process being ended without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef _WIN32
    // The CSV byte for byte as on other systems: no CR added before each LF.
    ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
    try {
        std::string error;
        const auto options = parseOptions(utf8Arguments(argc, argv), error);
        if (!options)
            return fail(error);
        // Help comes before the other modes, and --parameters before a study or an export, so with
        // several given the earlier one here wins.
        if (options->help) {
            // Like the CSV, the help is written whole or the failure is said.
            const std::string text = usage();
            if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
                return fail("не удалось записать справку");
            return 0;
        }
        if (options->parameters)
            return listParameters(*options);
        return options->study ? studyProgram(*options) : exportProgram(*options);
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler has to stand first to give this
        // message and not the library's text.
        return fail("недостаточно памяти");
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
