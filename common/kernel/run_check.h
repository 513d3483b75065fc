// What is checked before a run, as data: a refusal with its reason and the setting
// it concerns, a note on the samples' spacing. The texts a student reads are made
// from these by run_messages.h; nothing here builds a sentence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/kernel/run_settings.h"

namespace kernel {

class SeriesSet;

// The setting a refusal concerns, where the student would correct it.
enum class RunField { none, calcStep, printStep, stopTime, startTime };

// A file that gave fewer values than the program reads: the likely cause of a
// refusal, said with it.
struct ShortFile {
    std::string fileName;
    int valuesRead = 0;
    int valuesNeeded = 0;

    bool operator==(const ShortFile&) const = default;
};

struct RunRefusal {
    enum class Reason {
        calcStepNotPositive,    // zero, negative or not a number
        printStepNotPositive,
        timeNotFinite,          // stopTime or the start time
        tooManySteps,           // the run would not end in reasonable time
        stopTimeNegative,       // no series length
        tooManySamples,         // more samples than the series may take in memory
        outOfMemory,            // the series could not be allocated
        seriesNotAllocated,     // a run without series
        startBeforeZero,        // records past the series' end from a start before 0
        printStepNotMultiple,   // records past the series' end at N calcStep apart
        printStepTooSmall,      // records past the series' end otherwise
    };
    Reason reason;
    RunField field = RunField::none;
    RunSettings settings{};
    double startTime = 0;
    std::int64_t samples = 0;          // the run would record (the last three reasons)
    int capacity = 0;                  // samples the series hold
    std::int64_t stepsPerRecord = 0;   // N
    std::optional<ShortFile> shortFile = {};

    bool operator==(const RunRefusal&) const = default;
};

// Refuses settings under which a run could never end or would take unreasonably
// many steps.
std::optional<RunRefusal> checkRunSettings(const RunSettings& s, double startTime = 0.0);

// Refuses a run from `start` that would record more samples than `capacity`,
// naming the cause (a start before 0, a print step that is no multiple of the step).
std::optional<RunRefusal> tooManySamples(const RunSettings& s, double start, int capacity);

// The one check before every run of every program: refuses a run from startTime
// into `out` whose settings checkRunSettings refuses, that has no series, or that
// would record past their end.
std::optional<RunRefusal> checkRun(const RunSettings& s, double startTime, const SeriesSet& out);

// The samples series need for a run with these settings from startTime: those it
// records, and two to spare for the rounding of the accumulated time. Where the step
// is unusable (the run will be refused for it) the length trunc(stopTime / printStep +
// 100) of a record every print step. Nothing when that is no usable number.
std::optional<std::int64_t> seriesLength(const RunSettings& s, double startTime);

// Refuses series of `seriesCount` for a run with these settings from startTime that
// cannot be made (SeriesSet::allocate gives the same refusal); nothing is allocated.
std::optional<RunRefusal> seriesLengthProblem(const RunSettings& s, double startTime, int seriesCount);

// Samples recorded N calcStep apart when that is not printStep: the student is
// told before the run, since the graphs' and files' times follow that spacing.
struct SpacingNote {
    float printStep = 0;
    float calcStep = 0;
    double spacing = 0;

    bool operator==(const SpacingNote&) const = default;
};
std::optional<SpacingNote> sampleSpacingNote(const RunSettings& s);

} // namespace kernel
