// Time from starting a program to its first window shown, and its resident memory
// then, beside the plainest Qt Widgets program (startup_floor) started alternately
// in the same benchmark: `ratio` is our time over the floor's. Needs a display.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "common/kernel/program.h"


extern char** environ;

namespace {

// Set once in main, before the benchmarks run; start() looks there for each program it launches.
std::string binFolder;

// The outcome of one launch. When the pipe or the launch fails, or no report line comes, shown
// stays false and the figures stay zero.
struct Start {
    double seconds = 0;
    long residentKilobytes = 0;
    bool shown = false;
};

// Starts `program` from the benchmark's folder with the start-up probe on and
// waits for its report and its end.
Start start(const std::string& program)
{
    Start result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string path = binFolder + "/" + program;
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const auto began = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or fgets would wait forever on a program that
    // ends without reporting: the pipe reaches its end only when every writer has closed it.
    close(out[1]);
    if (failed == 0) {
        std::FILE* report = fdopen(out[0], "r");
        char line[128];
        if (report && std::fgets(line, sizeof line, report)) {
            // The clock stops when the report's first line arrives, so the program's own shutdown
            // is not counted.
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            result.shown = std::sscanf(line, "shown %ld", &result.residentKilobytes) == 1;
        }
        if (report)
            std::fclose(report);
        int status = 0;
        // Waiting for the end also reaps the child, and keeps its shutdown from overlapping the
        // next launch.
        waitpid(pid, &status, 0);
    } else {
        close(out[0]);
    }
    return result;
}

void startup(benchmark::State& state, const std::string& program)
{
    double ours = 0, floor = 0;
    long resident = 0;
    int runs = 0;
    for (auto _ : state) {
        // Both launches share an iteration, so a change in the machine's load touches the two sums
        // alike.
        const Start f = start("startup_floor");
        const Start s = start(program);
        if (!f.shown || !s.shown) {
            state.SkipWithError(("no window shown by " + (s.shown ? std::string("startup_floor") : program)).c_str());
            return;
        }
        // Only the program's own start is reported as the benchmark's time; the floor's goes into
        // the counters.
        state.SetIterationTime(s.seconds);
        ours += s.seconds;
        floor += f.seconds;
        resident = std::max(resident, s.residentKilobytes);
        ++runs;
    }
    // Over 12 runs, sums of 2.4 s for the floor and 3.6 s for ours give floor_ms 200 and ratio
    // 1.5.
    state.counters["floor_ms"] = 1000 * floor / runs;
    state.counters["ratio"] = ours / floor;
    state.counters["resident_MB"] = resident / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    binFolder = std::filesystem::absolute(argv[0]).parent_path().string();
    // The launched programs inherit this through environ, so it must be set before the benchmarks
    // run.
    setenv("GYRO_STARTUP_PROBE", "1", 1);
    // The floor is also measured against itself; its ratio should come out near 1, and the
    // distance from 1 shows the noise.
    std::vector<std::string> programs{"startup_floor"};
    for (const kernel::ProgramDescription* program : kernel::programs())
        programs.emplace_back(program->name);
    for (const std::string& program : programs)
        benchmark::RegisterBenchmark(("startup/" + program).c_str(),
                                     [p = program](benchmark::State& s) { startup(s, p); })
            ->UseManualTime()
            ->Iterations(12)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
