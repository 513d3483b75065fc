#include <cmath>

#include "dadidavi/model.h"
#include "model_fixture.h"

using namespace dadidavi;

TEST(DadidaviModel, NominalRunShowsMirroredElementsWithoutDrift)
{
    const auto r = runInstrumentWith(instrument());
    EXPECT_EQ(recordInterval(runSettingsOf(r.held)), 10);
    EXPECT_NEAR(static_cast<double>(r.report.steps), 39667, 1);
    EXPECT_EQ(peak(r, 10), 0.0);
    EXPECT_EQ(r[0][0], 0.0);
    EXPECT_EQ(r[1][0], 0.0);
    // About 20 µm along X, 0.07 µm along Y and 1.5e-4 rad of the frame.
    EXPECT_GT(peak(r, 0), 10.0);
    EXPECT_LT(peak(r, 0), 30.0);
    EXPECT_GT(peak(r, 2), 0.03);
    EXPECT_LT(peak(r, 2), 0.15);
    EXPECT_GT(peak(r, 8), 0.5e-4);
    EXPECT_LT(peak(r, 8), 3e-4);
    for (int j = 0; j < r.samples(); ++j) {
        ASSERT_NEAR(r[1][j], -r[0][j], 1e-9 * peak(r, 0)) << j;
        ASSERT_NEAR(r[3][j], -r[2][j], 1e-6 * peak(r, 2)) << j;
    }
}

TEST(DadidaviModel, ResonanceStiffnessesReplaceWhateverTheFileHolds)
{
    const auto nominal = runInstrumentWith(instrument());
    const auto edited = runInstrumentWith(instrument(), [](ParameterSet& p) {
        p[stiffFi] = 1.0f;
        p[stiffY1] = 2.0f;
        p[stiffY2] = 3.0f;
    });
    EXPECT_FLOAT_EQ(edited.held[stiffY1], static_cast<float>(4.15 * 39.4f * 62800.0 * 62800.0));
    EXPECT_FLOAT_EQ(edited.held[stiffY2], edited.held[stiffY1]);
    EXPECT_NEAR(edited.held[stiffFi], 9.51e17, 0.01e17);
    for (int i = 0; i < seriesCount; ++i)
        for (int j = 0; j < nominal.samples(); ++j)
            ASSERT_EQ(nominal[i][j], edited[i][j]);
}

TEST(DadidaviModel, WithoutBaseRateNothingMovesAlongYOrAboutTheAxis)
{
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) { p[baseRate] = 0.0f; });
    for (int i : {2, 3, 6, 7, 8, 9})
        EXPECT_EQ(peak(r, i), 0.0) << i;
    for (int j = 0; j < r.samples(); ++j)
        ASSERT_NEAR(r[1][j], -r[0][j], 1e-9 * peak(r, 0));
}

TEST(DadidaviModel, ElongationsActOnlyInTheColdBranch)
{
    auto run = [](float elongation, float tempX) {
        return runInstrumentWith(instrument(), [=](ParameterSet& p) {
            p[elongElemX] = elongation;
            p[tempDeltaX] = tempX;
            p[stopTime] = 0.01f;
        });
    };
    const auto coldPlain = run(0.0f, 0.0f), coldElongated = run(1.0f, 0.0f);
    EXPECT_NE(peak(coldPlain, 10), peak(coldElongated, 10));

    const auto warmPlain = run(0.0f, 5.0f), warmElongated = run(1.0f, 5.0f);
    EXPECT_GT(peak(warmPlain, 10), 0.0);   // a temperature difference along X alone selects the thermal branch
    for (int i = 0; i < seriesCount; ++i)
        for (int j = 0; j < warmPlain.samples(); ++j)
            ASSERT_EQ(warmPlain[i][j], warmElongated[i][j]);
}

TEST(DadidaviModel, CentreOfMassShiftGivesADrift)
{
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        p[cmShiftY1] = 0.1f;
        p[stopTime] = 0.01f;
    });
    EXPECT_GT(peak(r, 10), 0.0);
    EXPECT_TRUE(std::isfinite(peak(r, 10)));
}
