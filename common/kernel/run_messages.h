// The texts a student reads about a run: made here, and only here, from what the
// checks and the run return as data.
#pragma once

#include <string>

#include "common/kernel/oscillations.h"
#include "common/kernel/run_check.h"

namespace kernel {

// Why the run cannot go ahead, with the short file's note when there is one.
std::string messageOf(const RunRefusal& refusal);
// How far apart the samples lie when that is not printStep.
std::string messageOf(const SpacingNote& note);
// What the step does to the fastest oscillation, and the step that would do.
std::string messageOf(const StepWarning& warning);
// How much the step distorts the forced oscillations, and the step that would not.
std::string messageOf(const ForcedResponseNote& note);
// A run that stopped being finite at `t` (seconds), with the instrument's likely
// causes in its parameters.
std::string divergenceMessage(double t, const std::string& causes);

} // namespace kernel
