#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/views/plot_cover.h"

using namespace views;

namespace {

const CoverRect kPlot{-100, 100, -90, 100};
const CoverRect kTopRight{60, 98, 70, 98}, kBottomRight{60, 98, -88, -60}, kBottomLeft{-98, -60, -88, -60},
    kTopLeft{-98, -60, 70, 98};

} // namespace

TEST(PlotCover, AKeyGoesWhereTheCurvesLeaveRoom)
{
    PlotCover cover;
    cover.reset(kPlot);
    const std::vector<CoverRect> corners{kTopRight, kBottomRight, kBottomLeft, kTopLeft};
    EXPECT_EQ(cover.leastCovered(corners), 0u);   // nothing drawn: the first place

    // A growing oscillation: small at the left, filling the right half.
    std::vector<std::pair<float, float>> growing;
    for (int i = 0; i <= 2000; ++i) {
        const float x = -100 + i * 0.1f;
        growing.emplace_back(x, static_cast<float>((x + 100) / 200 * 95 * std::sin(i * 0.3)));
    }
    cover.add(growing);
    EXPECT_GT(cover.crossedIn(kTopRight), 0);
    EXPECT_EQ(cover.crossedIn(kTopLeft), 0);
    EXPECT_EQ(cover.leastCovered(corners), 2u);   // the bottom left, the first free corner
}

TEST(PlotCover, ALongStrokeCoversTheCellsBetweenItsEndsAndStrayValuesNone)
{
    PlotCover cover;
    cover.reset(kPlot);
    // Two points: the diagonal from the bottom left to the top right corner.
    const std::vector<std::pair<float, float>> diagonal{{-99, -89}, {99, 99}};
    cover.add(diagonal);
    EXPECT_GT(cover.crossedIn(kTopRight), 0);
    EXPECT_GT(cover.crossedIn(kBottomLeft), 0);
    EXPECT_GT(cover.crossedIn({-5, 5, 0, 10}), 0);   // the middle, with no point of its own
    EXPECT_EQ(cover.crossedIn(kTopLeft), 0);

    PlotCover stray;
    stray.reset(kPlot);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<float, float>> wild{{nan, 0}, {0, inf}, {1e30f, -1e30f}, {-200, 300}};
    stray.add(wild);
    EXPECT_EQ(stray.crossedIn(kPlot), 0);
}
