// A direction-gyro program run from its variant file, as tools run it.
#pragma once

#include <string>
#include <vector>

#include "common/kernel/program.h"
#include "direction_gyro/core/model_base.h"

namespace direction_gyro {

// The model run of one program on allocated series.
using ModelRun = DirectionGyroRun (*)(const DirectionGyroParams& params, kernel::runge& rk, kernel::SeriesSet& out,
                                      const ProgressCallback& progress);

// Reads the request's file (or the program's own variant file in the default
// folder) and runs: nothing, or a one-line message naming the file's bad line.
std::optional<std::string> runFromFiles(const DirectionGyroProgram& program, ModelRun run,
                                        const kernel::ProgramRunRequest& request, kernel::ProgramRun& out,
                                        const kernel::FractionProgress& progress);

// The same as a program description's run, for `Program()` and its model run.
template <const DirectionGyroProgram& (*Program)(), ModelRun Run>
std::optional<std::string> runFromFilesOf(const kernel::ProgramRunRequest& request, kernel::ProgramRun& out,
                                          const kernel::FractionProgress& progress)
{
    return runFromFiles(Program(), Run, request, out, progress);
}

// A direction-gyro program as tools see it: its description and model run, with
// the shipped files the build made from its folder.
template <const DirectionGyroProgram& (*Program)(), ModelRun Run, std::span<const kernel::ShippedFile> (*Shipped)()>
const kernel::ProgramDescription& describedProgram();

std::optional<std::string> parametersFromFiles(const DirectionGyroProgram& program,
                                               const kernel::ProgramRunRequest& request,
                                               std::vector<kernel::ProgramParameter>& out);

template <const DirectionGyroProgram& (*Program)()>
std::optional<std::string> parametersFromFilesOf(const kernel::ProgramRunRequest& request,
                                                 std::vector<kernel::ProgramParameter>& out)
{
    return parametersFromFiles(Program(), request, out);
}

template <const DirectionGyroProgram& (*Program)(), ModelRun Run, std::span<const kernel::ShippedFile> (*Shipped)()>
const kernel::ProgramDescription& describedProgram()
{
    static const std::vector<const char*> files = kernel::shippedFileNames(Shipped());
    static const std::string without = std::string(Program().program) + Program().withoutSuffix;
    static const std::string with = std::string(Program().program) + Program().withSuffix;
    static const kernel::ProgramVariant variants[] = {{"without", without.c_str()}, {"with", with.c_str()}};
    static const kernel::ProgramDescription program{
        .name = Program().program,
        .family = kernel::ProgramFamily::directionGyro,
        .title = Program().caption,
        .defaultFiles = files,
        .variants = variants,
        .seriesNames = seriesNames,
        .seriesUnits = seriesUnits,
        .run = &runFromFilesOf<Program, Run>,
        .parameters = &parametersFromFilesOf<Program>,
        .shippedFiles = Shipped,
    };
    return program;
}

} // namespace direction_gyro
