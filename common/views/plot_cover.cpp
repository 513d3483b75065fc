/*
 * Counts how often curves pass through the cells of a grid laid over the plot, then finds the
 * candidate rectangle they cross least. reset comes first, as it sets the plot's bounds and clears
 * the counts; each add then accumulates one connected curve, and leastCovered compares the sums.
 */
#include "common/views/plot_cover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace views {

void PlotCover::reset(const CoverRect& plot)
{
    plot_ = plot;
    crossed_.fill(0);
}

void PlotCover::mark(double x, double y)
{
    const double u = (x - plot_.left) / (plot_.right - plot_.left) * kColumns;
    const double v = (y - plot_.bottom) / (plot_.top - plot_.bottom) * kRows;
    if (!(u >= 0 && u < kColumns && v >= 0 && v < kRows))
        return;   // off the plot, or not a number
    int& cell = crossed_[static_cast<std::size_t>(static_cast<int>(v) * kColumns + static_cast<int>(u))];
    // The comparison adds 1 or 0, so a full counter stays at its maximum instead of overflowing.
    cell += cell < std::numeric_limits<int>::max();
}

void PlotCover::add(std::span<const std::pair<float, float>> points)
{
    // Written as negations so that NaN bounds are rejected along with an empty plot, which would
    // make the divisions below meaningless.
    if (!(plot_.right > plot_.left) || !(plot_.top > plot_.bottom))
        return;
    const double cellWidth = (plot_.right - plot_.left) / kColumns, cellHeight = (plot_.top - plot_.bottom) / kRows;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [x, y] = points[i];
        mark(x, y);
        if (i == 0)
            continue;
        // A long stroke crosses the cells between its ends: marked at every half cell.
        const auto [px, py] = points[i - 1];
        // A stroke 3 cells across and 1 up gives 6 steps, so five points are marked between its
        // ends. The upper limit bounds the work for a point far off the plot.
        const double steps = std::min(2 * std::max(std::fabs(x - px) / cellWidth, std::fabs(y - py) / cellHeight),
                                      2.0 * (kColumns + kRows));
        for (int s = 1; s < steps; ++s)
            mark(px + (x - px) * s / steps, py + (y - py) * s / steps);
    }
}

long long PlotCover::crossedIn(const CoverRect& r) const
{
    // Clamping moves an edge outside the plot to the nearest border cell. Both end cells are
    // included in the sum.
    const auto column = [&](double x) {
        return std::clamp(static_cast<int>(std::floor((x - plot_.left) / (plot_.right - plot_.left) * kColumns)), 0, kColumns - 1);
    };
    const auto row = [&](double y) {
        return std::clamp(static_cast<int>(std::floor((y - plot_.bottom) / (plot_.top - plot_.bottom) * kRows)), 0, kRows - 1);
    };
    long long n = 0;
    for (int v = row(r.bottom); v <= row(r.top); ++v)
        for (int u = column(r.left); u <= column(r.right); ++u)
            n += crossed_[static_cast<std::size_t>(v * kColumns + u)];
    return n;
}

// On a tie the earlier candidate wins: counts of 4, 2 and 2 give index 1. An empty list also gives
// 0, so check it before indexing.
std::size_t PlotCover::leastCovered(const std::vector<CoverRect>& candidates) const
{
    std::size_t best = 0;
    long long fewest = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (const long long n = crossedIn(candidates[i]); fewest < 0 || n < fewest) {
            fewest = n;
            best = i;
        }
    return best;
}

} // namespace views
