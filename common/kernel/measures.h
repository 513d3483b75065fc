// What a student reads off a curve over a stretch of its samples: extremes,
// amplitude, mean, the final value and the dominant frequency.
#pragma once

#include <optional>
#include <span>

namespace kernel {

struct CurveMeasures {
    double min = 0, max = 0;
    double amplitude = 0;   // (max − min) / 2
    double mean = 0;        // over the samples, equally spaced in time
    double final = 0;       // the last sample
    // From the crossings of the mean level: the crossings upward, each timed by
    // linear interpolation, over the whole periods between the first and the last.
    // A crossing counts only after the curve has gone a tenth of the amplitude
    // beyond the mean on the other side, so that noise and a slow drift around
    // the mean do not add crossings. None with fewer than two upward crossings (less
    // than a period shown) or a flat curve.
    std::optional<double> frequencyHz;
};

// Measures `values`, sampled `spacing` seconds apart. Cheap and exact for one
// dominant oscillation; with two comparable ones it reports the faster's rate of
// mean crossings, which is what the eye counts on the plot too.
CurveMeasures measureCurve(std::span<const double> values, double spacing);

} // namespace kernel
