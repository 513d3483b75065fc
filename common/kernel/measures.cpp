#include "common/kernel/measures.h"

#include <algorithm>
#include <cmath>

namespace kernel {

CurveMeasures measureCurve(std::span<const double> values, double spacing)
{
    CurveMeasures m;
    if (values.empty())
        return m;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    m.min = *lo;
    m.max = *hi;
    m.amplitude = (m.max - m.min) / 2;
    long double sum = 0;
    for (const double v : values)
        sum += v;
    m.mean = static_cast<double>(sum / static_cast<long double>(values.size()));
    m.final = values.back();
    if (!(m.amplitude > 0) || !(spacing > 0))
        return m;

    // Upward crossings of the mean, armed once the curve has been a tenth of the
    // amplitude below it.
    const double band = 0.1 * m.amplitude;
    bool armed = false;
    int crossings = 0;
    double first = 0, last = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double a = values[i - 1] - m.mean, b = values[i] - m.mean;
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
        m.frequencyHz = (crossings - 1) / (last - first);
    return m;
}

} // namespace kernel
