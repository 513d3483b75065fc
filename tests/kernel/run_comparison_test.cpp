/*
 * Checks two helpers for comparing runs: one lists the parameters whose stored bits changed, the
 * other takes over a run's series or refuses them.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "common/kernel/run_comparison.h"

using namespace kernel;

TEST(RunComparison, ChangesAreTheValuesThatDifferBitForBit)
{
    const char* const names[] = {"a", "b", "c", "d"};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The same NaN on both sides is no change, though NaN never equals itself; 2.5000002f is the
    // next float after 2.5f, so no tolerance applies.
    const float before[] = {1.0f, 0.0f, nan, 2.5f};
    const float after[] = {1.0f, -0.0f, nan, 2.5000002f};
    const auto changes = parameterChanges(before, after, [&](std::size_t i) { return names[i]; });
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_STREQ(changes[0].identifier, "b");   // -0 is a value the user typed
    EXPECT_STREQ(changes[1].identifier, "d");
    EXPECT_EQ(changes[1].before, 2.5f);
    EXPECT_EQ(changes[1].after, 2.5000002f);
    EXPECT_TRUE(parameterChanges(before, before, [&](std::size_t i) { return names[i]; }).empty());
}

TEST(RunComparison, KeptRunTakesTheSeriesAndLeavesAnEmptySet)
{
    SeriesSet series(2);
    ASSERT_FALSE(series.allocate(1.0f, 0.01f));
    series[1][5] = 7.0;
    series.recorded = 101;
    const float values[] = {1e-5f, 0.01f, 1.0f};
    auto kept = keepRun(values, {1e-5f, 0.01f, 1.0f}, std::move(series), 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->series[1][5], 7.0);
    EXPECT_EQ(kept->series.shown(), 100);
    EXPECT_EQ(kept->variant, 1);
    EXPECT_EQ(kept->values.size(), 3u);
    // Reading series after the move is intended: keepRun must leave it unallocated and showing
    // nothing.
    EXPECT_FALSE(series.allocated());
    EXPECT_EQ(series.shown(), 0);

    // Nothing to keep, or too much.
    EXPECT_FALSE(keepRun(values, {}, SeriesSet(2)));
    SeriesSet large(1);
    // The allocation itself has to succeed, so that the refusal below is keepRun's own.
    ASSERT_FALSE(large.allocate(1.0f, 1.0f / (kMaxKeptSeriesBytes / 8)));
    EXPECT_FALSE(keepRun(values, {}, std::move(large)));
}
