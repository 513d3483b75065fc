/*
 * Turns recorded series and a view's description into drawing coordinates and texts, holding no
 * state between calls. sampleWindow picks the samples, scaleBounds gives each series its range and
 * layoutColumns settles the plot box; curvePoint, markerY and timeMarks then place things by those
 * results, and nearestSample goes back from a position to a sample. Curves, marks and lookups
 * agree only when given the same N, box and bounds. The phase functions stand apart and work in
 * pixels.
 */
#include "common/views/graph_math.h"

#include <algorithm>
#include <cmath>

using namespace kernel;

namespace views {

const Colour& curveColour(const ViewsDescription& views, int curve)
{
    // Curves beyond the palette start it again: with 6 colours, curve 7 takes colour 1. The
    // palette must not be empty, since the remainder divides by its size.
    const auto colours = views.layout.curveColours;
    return colours[static_cast<std::size_t>(curve) % colours.size()];
}

float halfWidth(int width, int height)
{
    // Makes a unit equally long both ways: 600 by 300 gives 210, and 600 / 420 equals 300 / 210.
    return height == 0 ? 105.0f * width : static_cast<float>(105.0 * width / height);
}

PlotBox plotBox(const ViewsDescription& views, float A)
{
    return PlotBox{views.layout.plotLeftMargin - A, A - views.layout.plotRightMargin};
}

std::vector<Bounds> scaleBounds(const ViewsDescription& views, const std::vector<SeriesStats>& stats, bool fixed)
{
    std::vector<Bounds> bounds(views.curveCount);
    for (int i = 0; i < views.curveCount; ++i)
        bounds[i] = fixed ? Bounds{views.fixedBounds[i].lower, views.fixedBounds[i].upper}
                          : Bounds{stats[i].min, stats[i].max};
    // Replaces the bounds set above, and takes the statistics even in fixed mode. A negative index
    // means no drift series. A minimum of -0.0004 becomes -0.001; a maximum of 2 becomes 3 in
    // fixed mode.
    if (views.driftSeries >= 0) {
        // The drift keeps at least +-0.001, and in fixed mode half again its range.
        const SeriesStats& s = stats[views.driftSeries];
        const float f = fixed ? 1.5f : 1.0f;
        bounds[views.driftSeries] = {std::fabs(s.min) > 0.001f ? f * s.min : -0.001f,
                                     std::fabs(s.max) > 0.001f ? f * s.max : 0.001f};
    }
    // Comes last, so that it joins final bounds; it needs at least four curves. Ranges -1..2 and
    // -3..1 both become -3..2.
    if (views.commonElementRanges && !fixed) {
        for (int first : {0, 2}) {
            const Bounds common{std::min(bounds[first].lower, bounds[first + 1].lower),
                                std::max(bounds[first].upper, bounds[first + 1].upper)};
            bounds[first] = bounds[first + 1] = common;
        }
    }
    return bounds;
}

float scaleFactor(const Bounds& b)
{
    return b.upper == b.lower ? 1.0f : 190.0f / (b.upper - b.lower);
}

bool hasScaleColumn(const ViewsDescription& views, int series)
{
    auto own = [&](int r) {
        return std::any_of(views.columns.begin(), views.columns.end(), [r](const ScaleColumn& c) { return c.series == r; });
    };
    if (own(series))
        return true;
    // The common ranges pair series 0 with 1 and 2 with 3.
    return views.commonElementRanges && series >= 0 && series < 4 && own(series ^ 1);
}

float columnValue(const Bounds& b, int k)
{
    return b.upper - k * (b.upper - b.lower) / 10;
}

// `widths` follows the order of views.columns, as does the returned x; the sorting touches only
// the index lists.
ColumnLayout layoutColumns(const ViewsDescription& views, float A, const std::vector<float>& widths, float gap)
{
    const auto& columns = views.columns;
    ColumnLayout layout{std::vector<float>(columns.size()), plotBox(views, A)};
    std::vector<std::size_t> left, right;
    for (std::size_t i = 0; i < columns.size(); ++i)
        (columns[i].right ? right : left).push_back(i);
    // Each side from the panel's edge inwards: smaller offsets lie nearer the edge.
    auto byOffset = [&](std::size_t a, std::size_t b) { return columns[a].offset < columns[b].offset; };
    std::sort(left.begin(), left.end(), byOffset);
    std::sort(right.begin(), right.end(), byOffset);
    float edge = -A;
    for (std::size_t i : left) {
        // A column keeps its own place unless the one before reaches into it. With A = 105, gap 2,
        // widths 12 and offsets 5 and 10, the first stands at -100 and the second moves from -95
        // to -86; the plot may then start no further left than -72.
        layout.x[i] = std::max(columns[i].offset - A, edge);
        edge = layout.x[i] + widths[i] + gap;
    }
    layout.box.x0 = std::max(layout.box.x0, edge);
    edge = A - gap / 2;
    for (std::size_t i : right) {
        // Offsets here run from the right edge to the left end of the text, so the width is
        // subtracted from the limit. With A = 105, gap 2, offset 10 and width 12, the text moves
        // from 95 to 92.
        layout.x[i] = std::min(A - columns[i].offset, edge - widths[i]);
        edge = layout.x[i] - gap;
    }
    layout.box.x1 = std::min(layout.box.x1, edge);
    return layout;
}

std::vector<std::string> columnTexts(const ScaleColumn& column, const Bounds& b, const NumberSeparators& separators)
{
    std::vector<std::string> texts(11);
    // A value a millionth of the range from zero is zero, not single precision's
    // residue of the subtraction (a drift scale from -0,001 to 3970 ends at 0).
    const float range = std::fabs(b.upper - b.lower);
    auto value = [&](int k) {
        const float v = columnValue(b, k);
        return std::fabs(v) < 1e-6f * range ? 0.0f : v;
    };
    // All eleven texts are rewritten on each pass, so they share one precision. At two decimals
    // 0.010 and 0.009 both read 0.01, and a third is tried. Comparing neighbours is enough because
    // the values run in one direction; equal values may read alike, so a range of zero width ends
    // at the first pass.
    for (int extra = 0;; ++extra) {
        for (int k = 0; k <= 10; ++k)
            texts[k] = formatNumber(value(k), column.format, column.precision + extra, column.digits + extra, separators);
        bool alike = false;
        for (int k = 1; k <= 10 && !alike; ++k)
            alike = texts[k] == texts[k - 1] && value(k) != value(k - 1);
        // Nine more digits tell apart any two single-precision values.
        if (!alike || extra == 9)
            return texts;
    }
}

std::string timeLabelText(int k, double T, const NumberSeparators& separators)
{
    return formatNumber(k * T / 10, FloatFormat::general, 5, 0, separators);
}

std::string timeLabelText(int k, double t0, double T, const NumberSeparators& separators)
{
    return formatNumber(t0 + k * (T - t0) / 10, FloatFormat::general, 5, 0, separators);
}

// For t0 = 1, T = 3, spacing 0.25, one repeated sample and 100 available: s0 = 4, N = 8, first = 5
// and end = 13, which are places 0 to 7.
SampleWindow sampleWindow(double t0, double T, double spacing, int repeated, int available)
{
    SampleWindow w;
    w.repeated = repeated;
    if (!(spacing > 0))
        return w;
    // A thousandth of a place spares the spacing's single-precision rounding.
    const double start = std::ceil(std::max(t0, 0.0) / spacing - 1e-3);
    // Capped before the cast, as converting a double outside the int range is undefined.
    w.s0 = start < 1e9 ? static_cast<int>(start) : 1000000000;
    w.N = T / spacing - w.s0;
    w.first = std::min(w.indexAt(0), std::max(available, 0));
    // From the start, the repeated sample shares place 0 with sample 0.
    const int extra = w.s0 == 0 ? repeated : 0;
    // With N = 8 and one repeated sample, a window from the start draws 9 samples on 8 places. The
    // outer limit holds the end to what is recorded.
    w.end = std::min(w.first + curvePointCount(w.N, std::max(available - w.first - extra, 0)) + extra,
                     std::max(available, 0));
    return w;
}

namespace {

// Whether v written with `digits` significant digits is v itself.
bool shortNumber(double v, int digits)
{
    if (v == 0)
        return true;
    // Scales v so that its wanted digits stand before the point; zero went out earlier because it
    // has no logarithm. For three digits 12.5 becomes 125 and passes, while 1.234 becomes 123.4
    // and fails.
    const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(v))));
    return std::fabs(std::round(v * scale) - v * scale) < 1e-6;
}

} // namespace

std::vector<TimeMark> timeMarks(const SampleWindow& window, double spacing, double T, const PlotBox& box,
                                const NumberSeparators& separators)
{
    std::vector<TimeMark> marks;
    const double t0 = window.s0 * spacing;
    bool shortLabels = window.s0 == 0;
    for (int k = 0; k <= 10 && shortLabels; ++k)
        shortLabels = shortNumber(k * T / 10, 3);
    // The divisions also serve windows of one place or fewer, where the round marks below would
    // divide by N - 1.
    const bool divisions = shortLabels || !(window.N > 1) || !(spacing > 0);
    if (divisions) {
        for (int k = 0; k <= 10; ++k)
            marks.push_back({t0 + k * (T - t0) / 10, box.x0 + k * box.width() / 10.0, timeLabelText(k, t0, T, separators)});
        return marks;
    }
    // Where the curves put a time: sample place t / spacing − s0 over N − 1 places.
    const double last = t0 + (window.N - 1) * spacing;
    for (double t : roundTicks(t0, std::min(T, last), 8))
        marks.push_back({t, box.x0 + (t / spacing - window.s0) * box.width() / (window.N - 1),
                         formatNumber(t, FloatFormat::general, 10, 0, separators)});
    return marks;
}

int curvePointCount(double N, int sampleCount)
{
    if (!(N > 0))
        return 0;
    const double count = std::ceil(N);   // i = 0, 1, ... while i < N
    // The smaller is taken in double, so a huge or infinite N never reaches the cast. N = 7.2
    // allows 8 points, i = 0 to 7.
    return static_cast<int>(std::min<double>(count, sampleCount));
}

std::pair<double, double> curvePoint(int i, double N, const PlotBox& box, const Bounds& b, double value)
{
    // Sample 0 is set apart because N = 1 would give 0 / 0. In a box from -80 to 80 with N = 9,
    // point 2 lies at -40. Values below the lower bound are held on the bottom line; those above
    // the upper bound are not held.
    const double x = i == 0 ? box.x0 : box.x0 + i * box.width() / (N - 1);
    return {x, -90 + scaleFactor(b) * std::max(0.0, value - b.lower)};
}

int nearestSample(double x, double N, const PlotBox& box, int count)
{
    if (count < 1 || !(x >= box.x0 && x <= box.x1))
        return -1;
    if (!(N > 1) || !std::isfinite(N))
        return 0;   // every point drawn at x0
    // In a box from -80 to 80 with N = 9, x = -35 gives 2.25 and so sample 2. The clamp matters
    // when fewer samples are drawn than the span has places.
    const double i = std::round((x - box.x0) * (N - 1) / box.width());
    return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(count - 1)));
}

std::vector<int> markerSamples(double N, int sampleCount)
{
    std::vector<int> samples;
    if (!(N > 0))
        return samples;
    // The spacing is formed in double: for a span beyond the int range (a huge time
    // typed) it lies past the last point and no sample is marked.
    const double spacing = std::floor(N / 10) + 1;
    const int end = curvePointCount(N, sampleCount);
    if (!(spacing < end))
        return samples;
    const int m = static_cast<int>(spacing);
    for (int i = m; i < end; i += m)
        samples.push_back(i);
    return samples;
}

double markerY(const Bounds& b, double value)
{
    return -87 + scaleFactor(b) * (value - b.lower);
}

std::optional<PhaseScale> phaseScale(const SeriesStats& horizontal, const SeriesStats& vertical, const PhaseArea& area)
{
    // Widened before subtracting, so the difference of two large floats does not overflow. The
    // finite check below also turns away NaN.
    const double rangeX = static_cast<double>(horizontal.max) - horizontal.min;
    const double rangeY = static_cast<double>(vertical.max) - vertical.min;
    if (rangeX == 0 || rangeY == 0 || !std::isfinite(rangeX) || !std::isfinite(rangeY))
        return std::nullopt;
    return PhaseScale{area.width / rangeX, area.height / rangeY};
}

std::pair<double, double> phasePoint(double p, double q, const SeriesStats& horizontal, const SeriesStats& vertical,
                                     const PhaseScale& scale, const PhaseArea& area)
{
    // Pixel rows grow downwards, so the vertical value is taken from the bottom edge: the minimum
    // lies there and the maximum at area.top.
    return {area.left + (p - horizontal.min) * scale.kx, area.top + area.height - (q - vertical.min) * scale.ky};
}

std::vector<double> roundTicks(double lower, double upper, int about)
{
    if (!(upper > lower) || !std::isfinite(upper - lower) || about < 1)
        return {};
    const double raw = (upper - lower) / about;
    const int e = static_cast<int>(std::floor(std::log10(raw)));
    const double ratio = raw / std::pow(10.0, e);
    // Picks the step nearest the raw spacing: from 0.3 to 2.7 with about 5, raw is 0.48, the ratio
    // 4.8 and the step 0.5, giving 0.5, 1, 1.5, 2 and 2.5.
    const int m = ratio < 1.5 ? 1 : ratio < 3.5 ? 2 : ratio < 7.5 ? 5 : 10;
    // A tick is k·m·10^e made from whole numbers and an exact power of ten, so that
    // it is the double nearest its decimal on every system (pow may be a unit off).
    double decade = 1;
    // Ten to the 22nd is the largest power of ten a double holds exactly, so repeated
    // multiplication stays exact up to there.
    for (int i = 0; i < std::min(std::abs(e), 22); ++i)
        decade *= 10;
    if (std::abs(e) > 22)
        decade = std::pow(10.0, std::abs(e));
    const auto tick = [&](double k) { return e < 0 ? k * m / decade : k * m * decade; };
    const double step = tick(1);
    std::vector<double> values;
    // The small tolerance keeps a tick that rounding puts just outside an end, and the clamp below
    // brings it back inside. The size limit ends the loop even where k is too large for ++k to
    // change it.
    for (double k = std::ceil(lower / step - 1e-9); values.size() < 4 * static_cast<std::size_t>(about) + 2; ++k) {
        const double v = tick(k);
        if (v > upper + step * 1e-9)
            break;
        // k can be negative zero after ceil, so zero is written out as a plain 0.0.
        values.push_back(k == 0 ? 0.0 : std::clamp(v, lower, upper));
    }
    return values;
}

} // namespace views
