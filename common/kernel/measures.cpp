#include "common/kernel/measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <Eigen/Dense>

namespace kernel {

namespace {

// A straight line through the samples, a + b·x with x the index counted from the
// middle sample.
struct Trend {
    long double a = 0, b = 0;
};

long double centred(std::size_t i, std::size_t count)
{
    return static_cast<long double>(i) - (static_cast<long double>(count) - 1) / 2;
}

double residual(std::span<const double> values, const Trend& trend, std::size_t i)
{
    return static_cast<double>(values[i] - trend.a - trend.b * centred(i, values.size()));
}

Trend leastSquaresLine(std::span<const double> values, long double mean)
{
    long double sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const long double x = centred(i, values.size());
        sxy += x * (values[i] - mean);
        sxx += x * x;
    }
    return {mean, sxx > 0 ? sxy / sxx : 0};
}

// The line fitted together with an oscillation of `perSample` radians a sample:
// a + b·x + c·sin + d·cos by least squares. Fitted alone, a line takes a slope from
// any oscillation that does not fill whole periods of the stretch, and the crossings
// of a tilted line drift along the oscillation; fitted with it, the line is the
// trend's.
Trend lineBesideAnOscillation(std::span<const double> values, double perSample, const Trend& fallback)
{
    Eigen::Matrix4d normal = Eigen::Matrix4d::Zero();
    Eigen::Vector4d right = Eigen::Vector4d::Zero();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = static_cast<double>(centred(i, values.size()));
        const Eigen::Vector4d basis(1, x, std::sin(perSample * x), std::cos(perSample * x));
        normal.noalias() += basis * basis.transpose();
        right += basis * values[i];
    }
    const Eigen::LDLT<Eigen::Matrix4d> solved(normal);
    if (solved.info() != Eigen::Success)
        return fallback;
    const Eigen::Vector4d c = solved.solve(right);
    if (!c.allFinite())
        return fallback;
    return {c[0], c[1]};
}

// The upward crossings of the trend, each timed by linear interpolation, armed once
// the curve has been `band` below it: the crossings a second over the whole periods
// between the first and the last, or none with fewer than two.
std::optional<double> crossingRate(std::span<const double> values, const Trend& trend, double band, double spacing)
{
    bool armed = false;
    int crossings = 0;
    double first = 0, last = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double a = residual(values, trend, i - 1), b = residual(values, trend, i);
        if (a < -band)
            armed = true;
        if (armed && a < 0 && b >= 0) {
            const double t = (static_cast<double>(i - 1) + a / (a - b)) * spacing;
            if (crossings == 0)
                first = t;
            last = t;
            ++crossings;
            armed = false;
        }
    }
    if (crossings >= 2 && last > first)
        return (crossings - 1) / (last - first);
    return std::nullopt;
}

} // namespace

CurveMeasures measureCurve(std::span<const double> values, double spacing)
{
    CurveMeasures m;
    if (values.empty()) {
        m.noFrequency = NoFrequency::flat;
        return m;
    }
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    m.min = *lo;
    m.max = *hi;
    m.amplitude = (m.max - m.min) / 2;
    long double sum = 0;
    for (const double v : values)
        sum += v;
    const long double mean = sum / static_cast<long double>(values.size());
    m.mean = static_cast<double>(mean);
    m.final = values.back();
    if (!(m.amplitude > 0)) {
        m.noFrequency = NoFrequency::flat;
        return m;
    }
    if (!(spacing > 0))
        return m;

    Trend trend = leastSquaresLine(values, mean);
    double lowest = 0, highest = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        lowest = std::min(lowest, residual(values, trend, i));
        highest = std::max(highest, residual(values, trend, i));
    }
    const double swing = (highest - lowest) / 2;
    // What is left of a straight line is its rounding.
    if (!(swing > 1e-9 * m.amplitude)) {
        m.noFrequency = NoFrequency::trendOnly;
        return m;
    }
    const double band = 0.1 * swing;
    m.frequencyHz = crossingRate(values, trend, band, spacing);
    // Twice: the line fitted beside the oscillation found, then the crossings of that
    // line. The first rate is within a fraction of a percent, the second within a
    // few parts per million.
    for (int pass = 0; pass < 2 && m.frequencyHz; ++pass) {
        trend = lineBesideAnOscillation(values, 2 * std::numbers::pi * *m.frequencyHz * spacing, trend);
        if (const auto better = crossingRate(values, trend, band, spacing))
            m.frequencyHz = better;
    }
    if (!m.frequencyHz)
        m.noFrequency = NoFrequency::lessThanAPeriod;
    return m;
}

} // namespace kernel
