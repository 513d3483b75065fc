// How much of a plot the drawn curves cover, on a coarse grid of cells, each
// counting the points and stroke steps that fall in it (a dense oscillation counts
// more than a line passing by): a key goes to the corner where it hides the least.
#pragma once

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace views {

struct CoverRect {
    double left, right, bottom, top;   // in the plot's own coordinates; bottom is the smaller y
};

class PlotCover {
public:
    // Forgets every curve; the plot spans [left, right] × [bottom, top].
    void reset(const CoverRect& plot);
    // Counts the polyline through `points` in the cells it crosses.
    void add(std::span<const std::pair<float, float>> points);
    // What the curves put in the cells that overlap `r`.
    long long crossedIn(const CoverRect& r) const;

    // Of the candidate places, the first of those that hide the least.
    std::size_t leastCovered(const std::vector<CoverRect>& candidates) const;

private:
    static constexpr int kColumns = 96, kRows = 48;
    void mark(double x, double y);
    CoverRect plot_{0, 1, 0, 1};
    std::array<int, kColumns * kRows> crossed_{};
};

} // namespace views
