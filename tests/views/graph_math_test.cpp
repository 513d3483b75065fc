#include <cmath>
#include <map>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "common/views/curve_strokes.h"
#include "common/views/graph_math.h"
#include "dadidavi/views.h"
#include "gimbal_sim/views.h"
#include "gyroaccel_sim/views.h"
#include "orthodrome_sim/views.h"
#include "pendulum_sim/views.h"
#include "tests/case_names.h"

using namespace kernel;

using namespace views;

namespace {

std::vector<SeriesStats> stats(std::initializer_list<std::pair<float, float>> minMax)
{
    std::vector<SeriesStats> s;
    for (auto [lo, hi] : minMax)
        s.push_back({hi, lo, std::max(std::fabs(lo), std::fabs(hi))});
    return s;
}

} // namespace

TEST(GraphCoordinates, HalfWidthAndPlotBoxFollowThePanel)
{
    EXPECT_NEAR(halfWidth(830, 361), 241.4, 0.05);
    EXPECT_NEAR(halfWidth(749, 361), 217.9, 0.05);
    EXPECT_EQ(halfWidth(10, 0), 1050.0f);
    const float A = halfWidth(830, 361);
    const PlotBox table = plotBox(gyroaccel::viewsDescription(), A);
    EXPECT_FLOAT_EQ(table.x0, 40 - A);
    EXPECT_FLOAT_EQ(table.width(), 2 * A - 100);
    EXPECT_FLOAT_EQ(plotBox(orthodrome::viewsDescription(), A).width(), 2 * A - 40);
}

TEST(ScaleRule, AutomaticUsesTheStatisticsAndFixedTheProgramsBounds)
{
    const auto s = stats({{-0.5f, 0.25f}, {-20, 3}, {-100, 900}, {-7, 7}, {-0.0005f, 0.0005f}});
    const auto automatic = scaleBounds(gyroaccel::viewsDescription(), s, false);
    EXPECT_EQ(automatic[0].lower, -0.5f);
    EXPECT_EQ(automatic[2].upper, 900.0f);
    const auto fixed = scaleBounds(gyroaccel::viewsDescription(), s, true);
    EXPECT_EQ(fixed[1].lower, -300.0f);   // asymmetric: -300 .. 30
    EXPECT_EQ(fixed[1].upper, 30.0f);
    EXPECT_EQ(fixed[3].upper, 400000.0f);
    const auto pendulum = scaleBounds(pendulum::viewsDescription(), s, true);
    EXPECT_FLOAT_EQ(pendulum[2].upper, 0.628f);
    EXPECT_EQ(pendulum[4].lower, -8.0f);
}

struct DriftCase {
    float min, max;
    bool fixed;
    float lower, upper;
};

class DriftRule : public testing::TestWithParam<DriftCase> {};

TEST_P(DriftRule, KeepsAtLeastAThousandthAndWidensInFixedMode)
{
    const auto c = GetParam();
    const auto s = stats({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {c.min, c.max}});
    const auto b = scaleBounds(gimbal::viewsDescription(), s, c.fixed)[4];
    EXPECT_FLOAT_EQ(b.lower, c.lower);
    EXPECT_FLOAT_EQ(b.upper, c.upper);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriftRule,
                         testing::Values(DriftCase{0, 0, false, -0.001f, 0.001f}, DriftCase{0, 0, true, -0.001f, 0.001f},
                                         DriftCase{-0.0005f, 0.0009f, false, -0.001f, 0.001f},
                                         DriftCase{-0.001f, 0.001f, true, -0.001f, 0.001f},   // strict comparison
                                         // Maxima between 0.001 and 0.01 are kept as they are.
                                         DriftCase{-0.005f, 0.008f, false, -0.005f, 0.008f},
                                         DriftCase{-0.005f, 0.008f, true, -0.0075f, 0.012f},
                                         DriftCase{-0.01f, 0.0011f, false, -0.01f, 0.0011f},
                                         DriftCase{-2, 4, false, -2, 4}, DriftCase{-2, 4, true, -3, 6}),
                         [](const testing::TestParamInfo<DriftCase>& info) {
                             const DriftCase& c = info.param;
                             return caseName(info.index, c.min, "to", c.max, c.fixed ? "fixed" : "automatic");
                         });

TEST(ScaleRule, DadidaviElementsShareTheirRangesInAutomaticModeOnly)
{
    std::vector<SeriesStats> s(11);
    s[0] = {20, -5, 20};
    s[1] = {5, -22, 22};
    s[2] = {0.05f, -0.01f, 0.05f};
    s[3] = {0.01f, -0.07f, 0.07f};
    const auto b = scaleBounds(dadidavi::viewsDescription(), s, false);
    for (int i : {0, 1}) {
        EXPECT_EQ(b[i].lower, -22.0f);
        EXPECT_EQ(b[i].upper, 20.0f);
    }
    EXPECT_EQ(b[2].lower, -0.07f);
    EXPECT_EQ(b[3].upper, 0.05f);
    EXPECT_EQ(scaleBounds(dadidavi::viewsDescription(), s, true)[0].upper, 30.0f);
}

TEST(ScaleValues, FactorColumnRowsAndAFlatSeries)
{
    const Bounds b{-1, 9};
    EXPECT_FLOAT_EQ(scaleFactor(b), 19.0f);
    EXPECT_EQ(scaleFactor({0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(columnValue(b, 0), 9);
    EXPECT_FLOAT_EQ(columnValue(b, 5), 4);
    EXPECT_FLOAT_EQ(columnValue(b, 10), -1);
    EXPECT_EQ(rowY(0), 100.0f);
    EXPECT_EQ(rowY(10), -90.0f);
}

TEST(CurvePoints, NearestSampleInvertsTheCurvePointsAndStaysInside)
{
    const PlotBox box{-200, 180};
    for (double N : {1000.0, 250.5, 37.0})
        for (int i : {0, 1, 17, static_cast<int>(N - 1)}) {
            const double x = curvePoint(i, N, box, {0, 1}, 0).first;
            const double step = box.width() / (N - 1);
            EXPECT_EQ(nearestSample(x, N, box, 1000), i) << N;
            EXPECT_EQ(nearestSample(i == 0 ? x + 0.4 * step : x - 0.4 * step, N, box, 1000), i) << N;
        }
    EXPECT_EQ(nearestSample(-201, 1000, box, 1000), -1);
    EXPECT_EQ(nearestSample(181, 1000, box, 1000), -1);
    EXPECT_EQ(nearestSample(180, 5000, box, 1000), 999);   // no further than what is drawn
    EXPECT_EQ(nearestSample(0, 1, box, 1000), 0);
    EXPECT_EQ(nearestSample(0, 1000, box, 0), -1);
}

TEST(CurvePoints, SpanTheBoxAndStopAtTheLastRecordedSample)
{
    const PlotBox box{-200, 180};
    const Bounds b{0, 10};
    // T = stopTime with a whole N: the last point on the right edge.
    EXPECT_EQ(curvePointCount(1000, 1000), 1000);
    EXPECT_NEAR(curvePoint(999, 1000, box, b, 10).first, 180, 1e-9);
    EXPECT_NEAR(curvePoint(999, 1000, box, b, 10).second, 100, 1e-4);
    // A span beyond the run draws no further than the recorded samples.
    EXPECT_EQ(curvePointCount(5000, 1000), 1000);
    // N = 1: sample 0 alone at x0; N = 1.5: the second point 2W right of x0.
    EXPECT_EQ(curvePointCount(1, 1000), 1);
    EXPECT_EQ(curvePoint(0, 1, box, b, 0).first, -200);
    EXPECT_EQ(curvePointCount(1.5, 1000), 2);
    EXPECT_NEAR(curvePoint(1, 1.5, box, b, 0).first, -200 + 2 * 380, 1e-9);
    // T = 0 or negative: nothing.
    EXPECT_EQ(curvePointCount(0, 1000), 0);
    EXPECT_EQ(curvePointCount(-3, 1000), 0);
    // Below the lower bound on the bottom line, above the upper bound above the top.
    EXPECT_EQ(curvePoint(3, 10, box, b, -5).second, -90);
    EXPECT_NEAR(curvePoint(3, 10, box, b, 20).second, -90 + 19 * 20, 1e-4);
    EXPECT_NEAR(markerY(b, -5), -87 - 19 * 5, 1e-4);   // markers are not clamped
}

TEST(Markers, StandOnEveryMthSampleWithMAboveATenthOfN)
{
    const auto at1000 = markerSamples(1000, 30000);
    EXPECT_EQ(at1000, (std::vector<int>{101, 202, 303, 404, 505, 606, 707, 808, 909}));
    EXPECT_EQ(markerSamples(50, 30000), (std::vector<int>{6, 12, 18, 24, 30, 36, 42, 48}));
    EXPECT_EQ(markerSamples(7, 30000), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(markerSamples(1, 30000).empty());
    EXPECT_EQ(markerSamples(1000, 250), (std::vector<int>{101, 202}));   // only recorded samples
}

// Whatever span the time field can hold: a span of samples beyond the int range (a
// huge time typed), infinite, NaN, negative or zero never overflows and never marks,
// counts or seeks outside the recorded samples.
class GraphSpans : public testing::TestWithParam<double> {};

TEST_P(GraphSpans, KeepEveryIndexInsideTheRecordedSamples)
{
    const double N = GetParam();
    const PlotBox box{-200, 180};
    const int count = curvePointCount(N, 250);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 250);
    for (int i : markerSamples(N, 250)) {
        EXPECT_GT(i, 0);
        EXPECT_LT(i, 250);
    }
    for (double x : {-200.0, -10.0, 180.0}) {
        const int sample = nearestSample(x, N, box, std::max(count, 1));
        EXPECT_GE(sample, 0) << x;
        EXPECT_LT(sample, std::max(count, 1)) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphSpans,
                         testing::Values(3e10, 3e300, std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN(), -1e12, 0.0, 21474836480.0),
                         [](const testing::TestParamInfo<double>& info) { return caseName(info.index, "N", info.param); });

TEST(ThinForColumns, KeepsEveryColumnsExtremesInOrder)
{
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0, 1);
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 30000; ++i)
        points.emplace_back(i * 0.01f, std::sin(i * 0.05f) + noise(random));
    const double unitsPerColumn = 0.5;   // 50 points a column
    const auto thin = thinForColumns(points, unitsPerColumn);
    EXPECT_LT(thin.size(), points.size() / 10);
    EXPECT_EQ(thin.front(), points.front());
    EXPECT_EQ(thin.back(), points.back());
    // Per column, the same lowest and highest value.
    std::map<long, std::pair<float, float>> before, after;
    auto collect = [&](const auto& list, auto& out) {
        for (const auto& [x, y] : list) {
            const long column = std::lround(std::floor(x / unitsPerColumn));
            auto [it, fresh] = out.try_emplace(column, y, y);
            it->second.first = std::min(it->second.first, y);
            it->second.second = std::max(it->second.second, y);
        }
    };
    collect(points, before);
    collect(thin, after);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(std::is_sorted(thin.begin(), thin.end(), [](auto& a, auto& b) { return a.first < b.first; }));
}

namespace {

// A band of dense oscillation of the given amplitude, `perColumn` samples a column.
std::vector<std::pair<float, float>> denseBand(int columns, int perColumn, float phase, float amplitude = 80)
{
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < columns * perColumn; ++i)
        points.emplace_back(static_cast<float>(i) / perColumn, amplitude * std::sin(2.1f * i + phase));
    return points;
}

double drawnHeight(const Strips& strips)
{
    double height = 0;
    for (std::size_t k = 0; k < strips.count(); ++k)
        for (std::size_t i = strips.begin(k) + 1; i < strips.end(k); ++i)
            height += std::fabs(strips.points[i].second - strips.points[i - 1].second);
    return height;
}

double drawnHeight(const std::vector<std::pair<float, float>>& points)
{
    return drawnHeight(Strips{points, {0}});
}

} // namespace

TEST(VisibleStrips, ABandUnderAnotherIsDrawnOnlyAlongItsEdges)
{
    // Over: every column from -80 to 80. Under: a band of +-60 inside it.
    std::vector<std::pair<float, float>> over;
    for (int i = 0; i < 300 * 7; ++i)
        over.emplace_back(static_cast<float>(i) / 7, i % 2 ? 80.0f : -80.0f);
    const auto under = thinForColumns(denseBand(300, 7, 0, 60), 1.0);
    const auto strips = visibleStrips({under, thinForColumns(over, 1.0)}, 1.0, 2.0);
    ASSERT_EQ(strips.size(), 2u);
    // Of the lower band only the two columns at each end, where the upper band
    // has no neighbours to the side, are left.
    for (const auto& [x, y] : strips[0].points)
        EXPECT_TRUE(x < 3 || x >= 297) << x;
    EXPECT_LT(drawnHeight(strips[0]), 0.02 * drawnHeight(under));
    // The band on top is covered by nothing; its strokes between columns run inside
    // its strokes within columns and are left out but for their ends.
    EXPECT_GT(drawnHeight(strips[1]), 0.3 * drawnHeight(thinForColumns(over, 1.0)));
    for (std::size_t k = 0; k < strips[1].count(); ++k)
        for (std::size_t i = strips[1].begin(k) + 1; i < strips[1].end(k); ++i) {
            const auto& [x0, y0] = strips[1].points[i - 1];
            const auto& [x1, y1] = strips[1].points[i];
            if (std::floor(x0) != std::floor(x1) && x0 >= 3 && x1 < 297) {
                EXPECT_FALSE(std::fabs(y0) < 77 && std::fabs(y1) < 77) << x0 << " " << y0 << " " << y1;
            }
        }
}

TEST(VisibleStrips, SparseAndUncoveredCurvesStayWhole)
{
    const auto band = thinForColumns(denseBand(300, 7, 0), 1.0);
    // Ten points across the band, under it: long strokes are never cut.
    std::vector<std::pair<float, float>> sparse;
    for (int i = 0; i < 10; ++i)
        sparse.emplace_back(i * 30.0f, i % 2 ? 50.0f : -50.0f);
    const auto strips = visibleStrips({sparse, band}, 1.0, 2.0);
    EXPECT_EQ(strips[0].points, sparse);
    EXPECT_EQ(strips[0].count(), 1u);
    // A value that is no number spreads to no other point, over a band or under it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::pair<float, float>> broken = band;
    broken[100].second = nan;
    using Curves = std::vector<std::vector<std::pair<float, float>>>;
    for (const Curves& curves : {Curves{broken}, Curves{band, broken}, Curves{broken, band}})
        for (const Strips& strips : visibleStrips(curves, 1.0, 2.0)) {
            EXPECT_FALSE(strips.points.empty());
            for (const auto& [x, y] : strips.points)
                EXPECT_TRUE(std::isfinite(y) || x == broken[100].first) << x;
        }
}

TEST(PhasePlane, PointsFillTheirAreaAndAFlatSeriesGivesNothing)
{
    const SeriesStats p{2, -2, 2}, q{10, 0, 10};
    const PhaseArea whole{0, 0, 569, 385};
    const auto scale = phaseScale(p, q, whole);
    ASSERT_TRUE(scale);
    EXPECT_DOUBLE_EQ(scale->kx, 569 / 4.0);
    EXPECT_EQ(phasePoint(-2, 0, p, q, *scale, whole), (std::pair<double, double>{0, 385}));   // smallest: left, bottom
    EXPECT_EQ(phasePoint(2, 10, p, q, *scale, whole), (std::pair<double, double>{569, 0}));
    // Inside axes: the extremes on the inner box's edges.
    const PhaseArea inner{50, 20, 500, 300};
    const auto innerScale = phaseScale(p, q, inner);
    EXPECT_EQ(phasePoint(-2, 0, p, q, *innerScale, inner), (std::pair<double, double>{50, 320}));
    EXPECT_EQ(phasePoint(2, 10, p, q, *innerScale, inner), (std::pair<double, double>{550, 20}));
    EXPECT_FALSE(phaseScale(SeriesStats{}, q, whole));
    EXPECT_FALSE(phaseScale(p, SeriesStats{3, 3, 3}, whole));
}

TEST(RoundTicks, OneTwoOrFiveTimesAPowerOfTenInsideTheRange)
{
    struct Case {
        double lower, upper;
        int about;
        std::vector<double> ticks;
    };
    for (const Case& c : std::vector<Case>{
             {0, 1, 5, {0, 0.2, 0.4, 0.6, 0.8, 1}},
             {-0.16, 0.2, 4, {-0.1, 0, 0.1, 0.2}},
             {0.31, 0.47, 4, {0.35, 0.4, 0.45}},   // not 0,31 / 0,37 / 0,42 / 0,47
             {0, 0.3998, 10, {0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35}},
             {-2.5e-5, 2.1e-5, 4, {-2e-5, -1e-5, 0, 1e-5, 2e-5}},
             {6000, 7000, 5, {6000, 6200, 6400, 6600, 6800, 7000}},
             {1, 1, 5, {}},
             {0, std::numeric_limits<double>::infinity(), 5, {}},
         }) {
        SCOPED_TRACE(testing::Message() << c.lower << " .. " << c.upper);
        const std::vector<double> ticks = roundTicks(c.lower, c.upper, c.about);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12 * std::max(1.0, std::fabs(c.ticks[i])));
            // Written with a few digits: the value is exactly a whole number of steps.
            EXPECT_EQ(kernel::formatNumber(ticks[i], kernel::FloatFormat::general, 6, 0, kernel::englishSeparators()),
                      kernel::formatNumber(c.ticks[i], kernel::FloatFormat::general, 6, 0, kernel::englishSeparators()));
        }
        if (!ticks.empty()) {
            EXPECT_TRUE(ticks.front() >= c.lower && ticks.back() <= c.upper);
        }
    }
}

TEST(TimeLabels, RunFromZeroToTheSpanInTenths)
{
    const auto ru = russianSeparators();
    EXPECT_EQ(timeLabelText(0, 0.3, ru), "0");
    EXPECT_EQ(timeLabelText(1, 0.3, ru), "0,03");
    EXPECT_EQ(timeLabelText(10, 0.3, ru), "0,3");
    EXPECT_EQ(timeLabelText(3, 0.119, englishSeparators()), "0.0357");
    EXPECT_EQ(timeLabelText(10, -2, ru), "-2");   // a negative span counts down
    EXPECT_EQ(timeLabelText(7, 0, ru), "0");
}

TEST(TimeMarks, TenDivisionsWhereTheirLabelsAreShortRoundTimesElsewhere)
{
    const auto ru = russianSeparators();
    const PlotBox box{-80, 120};
    auto texts = [](const std::vector<TimeMark>& marks) {
        std::vector<std::string> out;
        for (const TimeMark& m : marks)
            out.push_back(m.text);
        return out;
    };
    // gyroaccel_sim's whole run of 0,3 s: the ten divisions with their own labels.
    const SampleWindow whole = sampleWindow(0, 0.3, 1e-5, 1, 30002);
    const auto tenths = timeMarks(whole, 1e-5, 0.3, box, ru);
    ASSERT_EQ(tenths.size(), 11u);
    EXPECT_EQ(tenths[1].text, "0,03");
    EXPECT_DOUBLE_EQ(tenths[10].x, 120);
    // gimbal_sim's run to 0,3999 s: 0,05 apart, not 0,03999 / 0,07998.
    const SampleWindow gimbal = sampleWindow(0, 0.3999, 1e-4, 0, 3999);
    const auto round = timeMarks(gimbal, 1e-4, 0.3999, box, ru);
    EXPECT_EQ(texts(round), (std::vector<std::string>{"0", "0,05", "0,1", "0,15", "0,2", "0,25", "0,3", "0,35"}));
    // Each mark where the curve draws the sample of its time.
    for (const TimeMark& m : round) {
        const int sample = static_cast<int>(std::lround(m.time / 1e-4));
        EXPECT_NEAR(m.x, curvePoint(sample, gimbal.N, box, {0, 1}, 0).first, 1e-9) << m.text;
    }
    // A window zoomed from 0,1234 to 0,2: marks at round times inside it.
    const SampleWindow zoomed = sampleWindow(0.1234, 0.2, 1e-4, 0, 3999);
    const auto inside = timeMarks(zoomed, 1e-4, 0.2, box, ru);
    EXPECT_EQ(texts(inside), (std::vector<std::string>{"0,13", "0,14", "0,15", "0,16", "0,17", "0,18", "0,19"}));   // the last sample drawn is at 0,1999
    for (const TimeMark& m : inside)
        EXPECT_TRUE(m.x >= box.x0 && m.x <= box.x1 + 1e-9) << m.text;
}

TEST(ScaleColumnTexts, SmallAmplitudesGetTheDigitsThatTellTheTicksApart)
{
    const ScaleColumn angle{.right = true, .offset = 58, .series = 8, .format = FloatFormat::number, .precision = 4,
                            .digits = 4};
    // dadidavi's frame angle: about 1.5e-4 rad, which four decimals write as 0.0001, 0.0001, ...
    const auto texts = columnTexts(angle, {-1.5e-4f, 1.5e-4f}, russianSeparators());
    ASSERT_EQ(texts.size(), 11u);
    for (int k = 1; k <= 10; ++k)
        EXPECT_NE(texts[k], texts[k - 1]) << k;
    EXPECT_EQ(texts[0], "0,00015");
    EXPECT_EQ(texts[5], "0,00000");

    // Where the column's own format tells them apart it is kept.
    const auto wide = columnTexts(angle, {-200, 200}, englishSeparators());
    EXPECT_EQ(wide[0], "200.0000");
    // A flat range writes one value eleven times, as it must.
    const auto flat = columnTexts(angle, {1, 1}, englishSeparators());
    EXPECT_EQ(flat[0], flat[10]);
    // The drift's scale from -0,001 to 3970 ends at 0, not at the residue -0,0009766.
    const ScaleColumn drift{.right = true, .offset = 28, .series = 7, .format = FloatFormat::general, .precision = 4,
                            .digits = 4};
    const auto driftTexts = columnTexts(drift, {-0.001f, 3970}, russianSeparators());
    EXPECT_EQ(driftTexts[10], "0");
    EXPECT_EQ(driftTexts[0], "3970");
}

TEST(ScaleColumns, TellWhichCurvesAreReadAgainstAColumn)
{
    const ViewsDescription& dadidavi = dadidavi::viewsDescription();   // columns of X1, Y1, Fi, the drift
    for (int r : {0, 1, 2, 3, 8, 10})
        EXPECT_TRUE(hasScaleColumn(dadidavi, r)) << r;   // X2 and Y2 share X1's and Y1's ranges
    for (int r : {4, 5, 6, 7, 9})
        EXPECT_FALSE(hasScaleColumn(dadidavi, r)) << r;
    const ViewsDescription& gyroaccel = gyroaccel::viewsDescription();   // no shared ranges
    EXPECT_TRUE(hasScaleColumn(gyroaccel, 0));
    EXPECT_FALSE(hasScaleColumn(gyroaccel, 3));
}

TEST(ColumnLayout, ColumnsKeepTheirSidesAndOrderAndNeverTouch)
{
    const ViewsDescription& views = gyroaccel::viewsDescription();   // left: offsets 0, 20; right: 58, 28
    const float A = 241.4f;
    // Narrow texts stay at their own places, the plot box as it was.
    const ColumnLayout narrow = layoutColumns(views, A, {10, 10, 10, 10}, 2);
    EXPECT_FLOAT_EQ(narrow.x[0], -A);
    EXPECT_FLOAT_EQ(narrow.x[1], 20 - A);
    EXPECT_FLOAT_EQ(narrow.x[2], A - 58);
    EXPECT_FLOAT_EQ(narrow.x[3], A - 28);
    EXPECT_FLOAT_EQ(narrow.box.x0, plotBox(views, A).x0);
    EXPECT_FLOAT_EQ(narrow.box.x1, plotBox(views, A).x1);
    // Wide texts ("-135.00", "-102,00") push their neighbours and the plot inwards.
    const std::vector<float> widths = {34, 30, 40, 38};
    const ColumnLayout wide = layoutColumns(views, A, widths, 4);
    EXPECT_GE(wide.x[1], wide.x[0] + widths[0] + 4);        // left: 0 then 20
    EXPECT_GE(wide.x[3], wide.x[2] + widths[2] + 4);        // right: 58 then 28
    EXPECT_LE(wide.x[3] + widths[3], A);                     // inside the panel
    EXPECT_GE(wide.box.x0, wide.x[1] + widths[1] + 4);
    EXPECT_LE(wide.box.x1, wide.x[2] - 4);
}

TEST(SampleWindow, DrawsTheSamplesFromTheFirstPlaceAtOrAfterItsStart)
{
    struct Case {
        double t0, T, spacing;
        int repeated, available;
        int first, end, s0;
    };
    // Spacing 0.1: places 0, 0.1, 0.2, ...; recording every step, sample 1 repeats the start.
    for (const Case& c : {Case{0, 1, 0.1, 0, 100, 0, 10, 0},     // i < N = 10
                          Case{0.25, 1, 0.1, 0, 100, 3, 10, 3},  // from 0.3 on, N = 7 places
                          Case{0.3, 1, 0.1, 0, 100, 3, 10, 3},   // a start on a sample keeps it
                          Case{0, 1, 0.1, 1, 100, 0, 11, 0},     // samples 0 and 1 both at place 0
                          Case{0.3, 1, 0.1, 1, 100, 4, 11, 3},   // sample 4 lies at 0.3
                          Case{0.3, 1, 0.1, 0, 6, 3, 6, 3},      // only six recorded
                          Case{0.9, 1, 0.1, 0, 5, 5, 5, 9}}) {   // nothing recorded there
        SCOPED_TRACE(testing::Message() << c.t0 << " " << c.repeated << " " << c.available);
        const SampleWindow w = sampleWindow(c.t0, c.T, c.spacing, c.repeated, c.available);
        EXPECT_EQ(w.first, c.first);
        EXPECT_EQ(w.end, c.end);
        EXPECT_EQ(w.s0, c.s0);
        if (w.count() > 0) {
            EXPECT_EQ(w.place(w.first), 0);
        }
    }
    EXPECT_EQ(timeLabelText(5, 0.2, 1.2, englishSeparators()), "0.7");
}
