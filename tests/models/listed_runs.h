// Each way each program of the list can be run from its shipped file: the program and
// one of its variants.
#pragma once

#include <vector>

#include "common/kernel/program.h"

struct ListedRun {
    const kernel::ProgramDescription* program;
    kernel::ProgramVariant variant;
};

inline std::vector<ListedRun> listedRuns()
{
    std::vector<ListedRun> runs;
    for (const kernel::ProgramDescription* program : kernel::programs())
        for (const kernel::ProgramVariant& variant : program->variants)
            runs.push_back({program, variant});
    return runs;
}
