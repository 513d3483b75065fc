// The three settings every run reads first (calcStep, printStep, stopTime) and
// what follows from them: when samples are recorded and how many.
#pragma once

#include <cstdint>

namespace kernel {

struct RunSettings {
    float calcStep = 0.0f;
    float printStep = 0.0f;
    float stopTime = 0.0f;

    bool operator==(const RunSettings&) const = default;
};

// Steps between records: trunc(printStep * 1.0000001 / calcStep). The factor keeps
// N from falling one short when the single-precision quotient lands just below a
// whole number (1e-5 and 7e-4 give 70, not 69).
std::int64_t recordInterval(const RunSettings& s);

// Samples (sample 0 included) that a run from startTime records, one more step
// allowed for the rounding of the accumulated time.
std::int64_t expectedSamples(const RunSettings& s, double startTime);

// The time at which sample j is recorded: every N steps of calcStep from the start;
// with N = 0 every step records, sample 1 repeating the start.
long double sampleTime(const RunSettings& s, double startTime, std::int64_t j);

// The time between recorded samples, N calcStep (calcStep when every step records):
// printStep itself only when printStep is a whole multiple of calcStep.
double sampleSpacing(const RunSettings& s);

} // namespace kernel
