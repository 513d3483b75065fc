#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "common/shell/opengl_panel.h"
#include "common/shell/playback.h"
#include "common/shell/playback_report.h"
#include "common/shell/visualization_window.h"
#include "dadidavi/parameters.h"
#include "dadidavi/program.h"
#include "gimbal_sim/parameters.h"
#include "gimbal_sim/program.h"
#include "gyroaccel_sim/parameters.h"
#include "gyroaccel_sim/program.h"
#include "tests/gui/gui_helpers.h"
#include "tests/gui/owned_run.h"

using namespace table_family;
using namespace shell;
using namespace views;

namespace fs = std::filesystem;

namespace {

// A program's run windows over the default file's run, with the visualization
// window shown (not modally) so that tests can drive it.
class Visualization : public testing::Test {
protected:
    void open(const TableProgram& program)
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        run = std::make_unique<OwnedRun>(program);
        vis().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vis()));
    }
    void TearDown() override
    {
        if (run)
            vis().hide();
        QLocale::setDefault(QLocale::system());
    }

    VisualizationWindow& vis() { return run->visualization(); }
    Playback& playback() { return run->playback; }

    // The picture for sample `index` seen head-on (no view rotation).
    QImage frontView(int index)
    {
        playback().setIndex(index);
        vis().setViewAngles(0, 0);
        return vis().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    static bool yellow(const QColor& c) { return c.red() > 170 && c.green() > 140 && c.blue() < 120; }
    static bool red(const QColor& c) { return c.red() > 150 && c.green() < 60 && c.blue() < 60; }
    static bool purple(const QColor& c) { return c.red() > 90 && c.blue() > 90 && c.green() < 40; }

    std::unique_ptr<OwnedRun> run;
};

} // namespace

TEST_F(Visualization, PlaybackRunsToTheEndAndShowsTheStartSignThere)
{
    open(gyroaccel::windowsDescription());
    run->series.sampleCount = 6;   // a short playback
    EXPECT_EQ(playback().timer()->interval(), 10);   // speed at the right end

    vis().startStopButton->click();
    EXPECT_TRUE(playback().timer()->isActive());
    for (int tick = 0; tick < 10; ++tick)
        playback().tick();
    EXPECT_EQ(playback().index(), 5);            // the last sample shown
    EXPECT_FALSE(playback().timer()->isActive());
    EXPECT_FALSE(vis().startStopButton->isChecked());   // released at the end: the start sign again
    EXPECT_EQ(vis().timeLabel->text(), "Время, сек 0,0000");   // 5 * 0.00001 with four decimals

    vis().startStopButton->click();   // a press at the end: the timer again, stopped by its next tick
    EXPECT_TRUE(playback().timer()->isActive());
    playback().tick();
    EXPECT_FALSE(playback().timer()->isActive());
    EXPECT_FALSE(vis().startStopButton->isChecked());
    EXPECT_EQ(playback().index(), 5);

    vis().restartButton->click();   // "С начала"
    EXPECT_EQ(playback().index(), 0);
    EXPECT_EQ(vis().timeLabel->text(), "Время, сек 0,000");
    EXPECT_FALSE(vis().startStopButton->isChecked());
    EXPECT_FALSE(playback().timer()->isActive());
}

TEST_F(Visualization, ReopeningKeepsThePositionAndShowsFourDecimals)
{
    open(gimbal::windowsDescription());
    for (int tick = 0; tick < 25; ++tick)
        playback().tick();
    vis().hide();
    EXPECT_FALSE(playback().timer()->isActive());
    vis().show();
    EXPECT_EQ(playback().index(), 25);
    EXPECT_EQ(vis().timeLabel->text(), "Время, сек 0,0025");
}

TEST_F(Visualization, SpeedBarSetsTheTimerInterval)
{
    open(gyroaccel::windowsDescription());
    vis().speedBar->setValue(0);
    EXPECT_EQ(playback().timer()->interval(), 50);
    vis().speedBar->setValue(25);
    EXPECT_EQ(playback().timer()->interval(), 25);
}

TEST_F(Visualization, DraggingTurnsTheViewByTheDistanceMoved)
{
    open(gyroaccel::windowsDescription());
    EXPECT_EQ(vis().viewAngleX(), 15);
    EXPECT_EQ(vis().viewAngleY(), 15);
    vis().panelMouseMove(Qt::LeftButton, 100, 100);   // first point of the drag
    vis().panelMouseMove(Qt::LeftButton, 110, 100);   // 10 px to the right
    EXPECT_EQ(vis().viewAngleY(), 5);
    vis().panelMouseMove(Qt::LeftButton, 110, 130);   // 30 px down
    EXPECT_EQ(vis().viewAngleX(), 45);
    vis().panelMouseMove(Qt::NoButton, 60, 130);      // released: moved 50 px left
    EXPECT_EQ(vis().viewAngleY(), 5);
    vis().panelMouseMove(Qt::LeftButton, 60, 130);    // dragging again adds those 50
    EXPECT_EQ(vis().viewAngleY(), 55);

    // The real widget delivers its moves to the same handler.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 130), QPointF(50, 130), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vis().panel, &move);
    EXPECT_EQ(vis().viewAngleY(), 65);

    // "Исходный вид" in the panel's menu turns it back.
    EXPECT_TRUE(vis().panel->actions().contains(vis().resetView));
    vis().resetView->trigger();
    EXPECT_EQ(vis().viewAngleX(), 15);
    EXPECT_EQ(vis().viewAngleY(), 15);
}

TEST_F(Visualization, PausedSceneShowsANewScaleAtOnceAndArrowKeysPointTheWayTheyMove)
{
    open(gimbal::windowsDescription());
    ASSERT_FALSE(playback().playing());
    const int before = vis().repaints();
    vis().scaleBars[0]->setValue(500);
    EXPECT_GT(vis().repaints(), before);
    // The minimum is at the top: Up moves the thumb up, to smaller factors.
    vis().scaleBars[0]->setFocus();
    QTest::keyClick(vis().scaleBars[0], Qt::Key_Up);
    EXPECT_LT(vis().scaleBars[0]->value(), 500);
    QTest::keyClick(vis().scaleBars[0], Qt::Key_Down);
    QTest::keyClick(vis().scaleBars[0], Qt::Key_Down);
    EXPECT_GT(vis().scaleBars[0]->value(), 500);
}

TEST_F(Visualization, ScaleBarHintsShowTheirFactor)
{
    open(gyroaccel::windowsDescription());
    ASSERT_EQ(vis().scaleBars.size(), 2u);
    vis().scaleBars[0]->setValue(150);
    EXPECT_EQ(vis().scaleBars[0]->toolTip(), "150");
    vis().scaleBars[1]->setValue(5);
    EXPECT_EQ(vis().scaleBars[1]->toolTip(), "0,5");   // tenths, with the user's separator
    vis().scaleBars[1]->setValue(10);
    EXPECT_EQ(vis().scaleBars[1]->toolTip(), "1");
}

TEST_F(Visualization, GyroaccelElementFollowsTheScaledDisplacement)
{
    open(gyroaccel::windowsDescription());
    const auto atRest = pixelCentroid(frontView(0), yellow);
    ASSERT_GT(atRest.second, 2000);
    // The element at the panel's centre (a panel taller than wide shows more above and below).
    EXPECT_NEAR(atRest.first.x(), vis().panel->width() / 2.0, 3);
    EXPECT_NEAR(atRest.first.y(), vis().panel->height() / 2.0, 3);

    run->series[0][5] = 0.2;    // Y, micrometres
    run->series[1][5] = 30.0;   // X
    vis().scaleBars[0]->setValue(300);   // Ys = 60
    vis().scaleBars[1]->setValue(0);     // Xs = 0: never moves along x
    const auto moved = pixelCentroid(frontView(5), yellow);
    EXPECT_NEAR(moved.first.x(), atRest.first.x(), 1.5);
    EXPECT_NEAR(atRest.first.y() - moved.first.y(), 60 * 473.0 / 300, 4);

    vis().scaleBars[1]->setValue(10);    // Xs = 30
    const auto sideways = pixelCentroid(frontView(5), yellow);
    EXPECT_NEAR(sideways.first.x() - atRest.first.x(), 30 * 473.0 / 300, 4);
}

TEST_F(Visualization, GyroaccelOmegaArrowOnlyWithABaseRate)
{
    open(gyroaccel::windowsDescription());
    vis().setViewAngles(15, 15);
    auto redPixels = [&] {
        return pixelCentroid(vis().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32), red).second;
    };
    ASSERT_NE(run->held[gyroaccel::OM], 0.0f);
    EXPECT_GT(redPixels(), 50);
    run->held[gyroaccel::OM] = 0.0f;
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(Visualization, GyroaccelSuspensionSwitchesAtOnce)
{
    open(gyroaccel::windowsDescription());
    auto* group = vis().findChild<QGroupBox*>("suspensionGroup", Qt::FindDirectChildrenOnly);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Тип подвеса");
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0]->isChecked());   // "Пружины" at start
    vis().setViewAngles(60, 30);   // look from above to see the rods along z
    auto purplePixels = [&] {
        return pixelCentroid(vis().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32), purple).second;
    };
    EXPECT_EQ(purplePixels(), 0);
    int paintsSeen = 0;
    const auto before = vis().panel->OnPaint;
    vis().panel->OnPaint = [&] {
        ++paintsSeen;
        before();
    };
    items[1]->click();                    // "Стержень": repainted at once
    EXPECT_GE(paintsSeen, 1);
    vis().panel->OnPaint = before;
    EXPECT_GT(purplePixels(), 100);
}

TEST_F(Visualization, GimbalPlateTurnsWithTheScaledBetaAndTheArrowFollowsTheRate)
{
    open(gimbal::windowsDescription());
    auto differing = [](const QImage& a, const QImage& b, int* above = nullptr) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    ++n;
                    if (above && y < a.height() / 2)
                        ++*above;
                }
        return n;
    };
    const QImage rest = frontView(0);
    EXPECT_EQ(differing(rest, frontView(0)), 0);   // the same sample draws the same picture
    run->series[0][3] = 0.2;   // beta, rad
    vis().scaleBars[0]->setValue(1);
    EXPECT_GT(differing(rest, frontView(3)), 1000);
    run->series[0][3] = 0.0;
    run->series[1][3] = 0.2;   // alfa turns the frame with the plate
    EXPECT_GT(differing(rest, frontView(3)), 1000);

    run->held[gimbal::baseRate] = 0.0f;   // no arrow, the rest unchanged
    int above = 0;
    const int changed = differing(rest, frontView(0), &above);
    EXPECT_GT(changed, 50);
    EXPECT_EQ(above, changed);   // the arrow stands above the centre
}

TEST_F(Visualization, DadidaviElementsMoveApartAlongTheDrawingZ)
{
    open(dadidavi::windowsDescription());
    auto green = [](const QColor& c) { return c.green() > 150 && c.red() < 150 && c.blue() < 150; };
    // Seen from the side (view turned 90 degrees), the drawing's z runs across.
    playback().setIndex(0);
    vis().setViewAngles(0, 90);
    const QImage rest = vis().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    run->series[0][2] = 5;    // X1
    run->series[1][2] = -5;   // X2
    playback().setIndex(2);
    vis().scaleBars[0]->setValue(2);
    const QImage apart = vis().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    auto spread = [&](const QImage& image) {
        int left = image.width(), right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (green(QColor(image.pixel(x, y)))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left;
    };
    EXPECT_NEAR(spread(apart) - spread(rest), 20 * 473.0 / 300, 4);   // each element 10 further out
}

TEST_F(Visualization, SceneWindowResizesWithItsPanelAndFitsASmallScreen)
{
    for (const TableProgram* program :
         {&gyroaccel::windowsDescription(), &gimbal::windowsDescription(), &dadidavi::windowsDescription()}) {
        SCOPED_TRACE(program->instrument.program);
        if (run)
            vis().hide();
        open(*program);
        VisualizationWindow& w = vis();
        EXPECT_EQ(w.panel->width(), program->visualization.panelSize);   // opens at the instrument's size
        EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()));
        // A 1600 × 1200 screen at twice the density has 800 × 600 logical pixels.
        EXPECT_LE(w.minimumSizeHint().width(), 800 - 20);
        EXPECT_LE(w.minimumSizeHint().height(), 600 - 80);

        for (const QSize size : {QSize(1300, 900), w.minimumSizeHint()}) {
            w.resize(size);
            QCoreApplication::processEvents();
            SCOPED_TRACE(testing::Message() << w.width() << "x" << w.height());
            EXPECT_GE(w.panel->width(), size == w.minimumSizeHint() ? 300 : 1300 - 400);
            // The panel takes the room; every control stays inside the window, none on
            // another (the scale bars once ran into the suspension's group at twice
            // the density).
            std::vector<QWidget*> controls;
            for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible()) {
                    EXPECT_TRUE(w.rect().contains(child->geometry())) << child->objectName().toStdString();
                    controls.push_back(child);
                }
            for (std::size_t i = 0; i < controls.size(); ++i)
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                        << controls[i]->objectName().toStdString() << " / " << controls[j]->objectName().toStdString();
            // The instrument drawn at the panel's centre, whole.
            w.setViewAngles(0, 0);
            const QImage image = w.panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
            int drawn = 0, minX = image.width(), maxX = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 235) {
                        ++drawn;
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                    }
            EXPECT_GT(drawn, 500);
            EXPECT_NEAR((minX + maxX) / 2.0, image.width() / 2.0, image.width() * 0.2);
        }
    }
}

// The line a teacher reads about a lab computer's playback, its nouns agreeing with
// their numbers.
TEST(PlaybackReport, CountsAgreeWithTheirNouns)
{
    struct Case {
        shell::PlaybackStretch stretch;
        const char* expected;
    };
    const Case cases[] = {
        {{412, 5.03, 10, 405, 405 * 0.0074},
         "Воспроизведение: 412 отсчетов за 5,03 с — 81,9 в секунду (таймер 10 мс: 100 в секунду); "
         "кадр сцены 7,4 мс (по 405 кадрам)."},
        {{501, 5.0, 20, 21, 21 * 0.002},
         "Воспроизведение: 501 отсчет за 5,00 с — 100,2 в секунду (таймер 20 мс: 50 в секунду); "
         "кадр сцены 2,0 мс (по 21 кадру)."},
        {{3, 0.0, 0, 0, 0}, "Воспроизведение: 3 отсчета за 0,00 с — 0,0 в секунду."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::playbackReportLine(c.stretch), c.expected);
}
