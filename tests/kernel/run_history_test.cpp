#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "common/kernel/run_history.h"

using namespace kernel;

TEST(RunComparison, ChangesAreTheValuesThatDifferBitForBit)
{
    const char* const names[] = {"a", "b", "c", "d"};
    const float nan = std::numeric_limits<float>::quiet_NaN();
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
    ASSERT_FALSE(series.allocate({0.001f, 0.01f, 1.0f}));
    series[1][5] = 7.0;
    series.recorded = 101;
    const float values[] = {1e-5f, 0.01f, 1.0f};
    auto kept = keepRun(values, {1e-5f, 0.01f, 1.0f}, std::move(series), 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->series[1][5], 7.0);
    EXPECT_EQ(kept->series.shown(), 100);
    EXPECT_EQ(kept->variant, 1);
    EXPECT_EQ(kept->values.size(), 3u);
    EXPECT_FALSE(series.allocated());
    EXPECT_EQ(series.shown(), 0);

    // Nothing to keep, or too much.
    EXPECT_FALSE(keepRun(values, {}, SeriesSet(2)));
    SeriesSet large(1);
    ASSERT_FALSE(large.allocate({1.0f / (kMaxKeptSeriesBytes / 8), 1.0f / (kMaxKeptSeriesBytes / 8), 1.0f}));
    EXPECT_FALSE(keepRun(values, {}, std::move(large)));
}

namespace {
SeriesSet recordedSet(double value)
{
    SeriesSet series(1);
    EXPECT_FALSE(series.allocate({0.001f, 0.01f, 0.1f}));
    series[0][0] = value;
    return series;
}
const char* indexName(std::size_t i)
{
    static const char* const names[] = {"a", "b"};
    return names[i];
}
} // namespace

// A main window's runs: a later run replaces the current one only when complete,
// the one it replaces is kept per variant, and giving up results keeps them too.
TEST(RunHistory, KeepsTheCompletedRunBeforeTheCurrentOnePerVariant)
{
    RunHistory history(1, 2);
    const RunSettings settings{1e-3f, 0.01f, 0.1f};
    EXPECT_FALSE(history.compared(0, indexName).series);

    ASSERT_FALSE(history.series().allocate({0.001f, 0.01f, 0.1f}));
    history.series()[0][0] = 1.0;
    const float first[] = {1.0f, 2.0f};
    history.completedInPlace(first, settings, 0);
    EXPECT_TRUE(history.computed());
    EXPECT_FALSE(history.compared(0, indexName).series);   // nothing before it

    const float second[] = {1.0f, 3.0f};
    history.completed(second, settings, recordedSet(2.0), 0);
    EXPECT_EQ(history.runs(), 2);
    EXPECT_EQ(history.series()[0][0], 2.0);
    const ComparedRun compared = history.compared(0, indexName);
    ASSERT_TRUE(compared.series);
    EXPECT_EQ((*compared.series)[0][0], 1.0);
    ASSERT_EQ(compared.changes.size(), 1u);
    EXPECT_STREQ(compared.changes[0].identifier, "b");
    EXPECT_FALSE(history.compared(1, indexName).series);   // another variant's view

    // Given up (the variant changed): kept as variant 0's previous run, nothing current.
    history.retire();
    EXPECT_FALSE(history.computed());
    EXPECT_FALSE(history.series().allocated());
    history.completed(second, settings, recordedSet(5.0), 1);
    EXPECT_FALSE(history.compared(1, indexName).series);   // variant 1 has no earlier run
    history.completed(first, settings, recordedSet(6.0), 0);
    ASSERT_TRUE(history.compared(0, indexName).series);
    EXPECT_EQ((*history.compared(0, indexName).series)[0][0], 2.0);

    // A refused run's series take the place of the results, which are kept.
    SeriesSet refused = recordedSet(9.0);
    history.retire(std::move(refused));
    EXPECT_FALSE(history.computed());
    EXPECT_EQ(history.series()[0][0], 9.0);
}
