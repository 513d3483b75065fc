// What a student reads off a curve over a stretch of its samples: extremes,
// amplitude, mean, the final value and the dominant frequency.
#pragma once

#include <optional>
#include <span>

namespace kernel {

// Why a curve has no frequency.
enum class NoFrequency {
    flat,              // it does not change
    trendOnly,         // a straight line: nothing oscillates about its trend
    lessThanAPeriod,   // what oscillates about the trend completes no period
};

struct CurveMeasures {
    double min = 0, max = 0;
    double amplitude = 0;   // (max − min) / 2
    double mean = 0;        // over the samples, equally spaced in time
    double final = 0;       // the last sample
    // Of what oscillates about the stretch's straight-line trend (least squares), so
    // that a precessing angle's nutation is timed and not the ramp under it: from the
    // upward crossings of the trend, each timed by linear interpolation, over the
    // whole periods between the first and the last. A crossing counts only after the
    // curve has gone a tenth of the oscillation's amplitude below the trend, so that
    // noise does not add crossings. None, with the reason, with fewer than two upward
    // crossings, a flat curve or a straight one.
    std::optional<double> frequencyHz;
    std::optional<NoFrequency> noFrequency;   // when there is no frequency
};

// Measures `values`, sampled `spacing` seconds apart. Cheap and exact for one
// dominant oscillation; with two comparable ones it reports the faster's rate of
// crossings, which is what the eye counts on the plot too.
CurveMeasures measureCurve(std::span<const double> values, double spacing);

} // namespace kernel
