/*
 * Integrates the direction gyro model of orthodrome_sim and checks the curve chooser, the graphs
 * and the phase portrait built over the recorded series. The fixture loads the parameters,
 * allocates the series, runs the model and only then creates the windows, which reach the run
 * through a pointer and a callback. The tests work the widgets as a user would and compare grabbed
 * pixels, texts and sizes with the expected ones.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "common/shell/opengl_panel.h"
#include "common/views/result_views.h"
#include "orthodrome_sim/model.h"
#include "orthodrome_sim/views.h"
#include "tests/gui/gui_helpers.h"

using namespace kernel;

using namespace direction_gyro;
using namespace shell;
using namespace views;

namespace {

// The views of orthodrome_sim over a run of its default file without the gimbal.
class DirectionGyroViews : public testing::Test {
protected:
    void SetUp() override
    {
        const auto& program = orthodrome::program();
        const std::string path = std::string(GYRO_SOURCE_DIR) + "/orthodrome_sim/orthodrome_sim_n.dat";
        // ASSERT_FALSE ends SetUp at the first step that reports an error, and googletest then
        // skips the test body, so no test meets views that were not created.
        ASSERT_FALSE(loadParameters(path, program, GimbalVariant::without, params));
        ASSERT_FALSE(series.allocate(runSettingsOf(params), params.I[time0]));
        runge rk(5);
        orthodrome::Model model(params);
        ASSERT_FALSE(runDirectionGyro(model, rk, series, params).error);
        // The run view holds the address of series and a lambda that captures this, so the fixture
        // must stay in place while the windows exist.
        views = createResultViews(orthodrome::viewsDescription(), seriesNames, RunView{.series = &series, .settings = [this] { return runSettingsOf(params); }, .units = seriesUnits},
                                  nullptr);
    }

    // Declared before views: members are destroyed in reverse order, so the windows go first,
    // while the parameters and the series they refer to still exist.
    DirectionGyroParams params;
    SeriesSet series{seriesCount};
    ResultViews views;
};

} // namespace

TEST_F(DirectionGyroViews, ChooserOffersTheFiveFirstSeries)
{
    ASSERT_EQ(views.chooser->count(), 5);
    EXPECT_EQ(views.chooser->curveList->item(4)->text(), "Демпфирование");
    EXPECT_EQ(views.chooser->size(), QSize(347, 175));
}

TEST_F(DirectionGyroViews, GraphsUseTheWiderPlotAndDrawTheChosenAngle)
{
    views.chooser->curveList->item(2)->setCheckState(Qt::Checked);   // "Угол Альфа"
    views.graphs->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(views.graphs.get()));
    // A() is half the drawing's width in units where half its height is 105. A panel of 749 by 361
    // pixels gives 105 · 749 / 361 ≈ 217.85.
    EXPECT_NEAR(views.graphs->A(), 105.0 * 749 / 361, 0.01);
    EXPECT_EQ(views.graphs->timeEdit->text(), QLocale().toString(10));
    const QImage image = views.graphs->panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    int teal = 0;   // curve 2 of this group: (0, 0.5, 0.5)
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            // A channel at half intensity is about 128, so the range 101 to 149 takes it with room
            // for rounding. The comparison's bool adds 0 or 1 to the count.
            teal += c.red() < 40 && c.green() > 100 && c.green() < 150 && c.blue() > 100 && c.blue() < 150;
        }
    EXPECT_GT(teal, 300);
    views.graphs->hide();
}

TEST_F(DirectionGyroViews, PhasePortraitSwitchesBetweenThreePairs)
{
    ASSERT_NE(views.phase->pairGroup, nullptr);
    EXPECT_EQ(views.phase->pairGroup->buttons().size(), 3);
    EXPECT_EQ(views.phase->size(), QSize(621, 485 + 36));   // and a row for a pair of one's own
    views.phase->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(views.phase.get()));
    auto picture = [&] { return views.phase->portrait->grab().toImage(); };
    const QImage alfaBeta = picture();
    views.phase->pairGroup->button(1)->click();
    const QImage alfaRate = picture();
    EXPECT_NE(alfaBeta, alfaRate);
    views.phase->pairGroup->button(0)->click();
    // Exact equality requires the painting to depend on the chosen pair alone and not on what was
    // shown before.
    EXPECT_EQ(picture(), alfaBeta);   // back to the first pair, unchanged

    // Each axis names its series and unit, in blue, at its end.
    const QImage image = alfaBeta.convertToFormat(QImage::Format_RGB32);
    auto blueIn = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.blue() > 120 && c.red() < 100 && c.green() < 100;
            }
        return n;
    };
    const int w = image.width(), h = image.height();
    EXPECT_GT(blueIn(QRect(0, 0, w / 2, h / 4)), 30);             // the vertical axis' title
    EXPECT_GT(blueIn(QRect(w / 2, h * 3 / 4, w / 2, h / 4)), 30);  // the horizontal one's
    EXPECT_EQ(views.phase->portrait->axisTitle(2), "Угол Альфа, рад");

    // Any two recorded series.
    views.phase->horizontalSeries->setCurrentIndex(0);
    views.phase->verticalSeries->setCurrentIndex(4);
    EXPECT_EQ(picture(), alfaBeta);   // not chosen yet
    // Checking otherPair puts the pair of the two boxes, here series 0 and 4, in force; unchecking
    // it gives the place back to the button's pair.
    views.phase->otherPair->setChecked(true);
    EXPECT_EQ(views.phase->portrait->shownPair(), (std::pair<int, int>{0, 4}));
    EXPECT_NE(picture(), alfaBeta);
    views.phase->otherPair->setChecked(false);
    EXPECT_EQ(picture(), alfaBeta);
    views.phase->hide();
}
