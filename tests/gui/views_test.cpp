#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui_helpers.h"
#include "gyroaccel_sim/program.h"
#include "gyroaccel_sim/views.h"
#include "main_window.h"
#include "opengl_panel.h"
#include "result_views.h"
#include "startup.h"
#include "visualization_window.h"

using namespace kernel;

namespace fs = std::filesystem;

namespace {

// gyroaccel_sim's windows with the default file; the run is replaced by a ramp in
// series 0 where a test needs a known curve.
class Views : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim" / "gyroaccel_sim.dat",
                      folder.path() / "gyroaccel_sim.dat");
        w = createTableWindows(gyroaccel::program(), folder.qpath());
        w.form1->show();
        ASSERT_TRUE(w.form1->runModel());
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void rampInSeriesZero()
    {
        SeriesSet& s = w.form1->series;
        for (int i = 0; i < s.sampleCount; ++i)
            s[0][i] = static_cast<double>(i) / (s.sampleCount - 1);
        s.stats[0] = {1, 0, 1};
    }
    void check(int item, bool on)
    {
        w.form9->CheckListBox1->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Pixel of a drawing coordinate on the graphs panel.
    QPoint pixel(double x, double y) const
    {
        const float A = w.form8->A();
        return {static_cast<int>((x + A) / (2 * A) * 830), static_cast<int>((105 - y) / 210 * 361)};
    }
    static int countNear(const QImage& image, QPoint at, int radius, const std::function<bool(QColor)>& match)
    {
        int n = 0;
        for (int y = at.y() - radius; y <= at.y() + radius; ++y)
            for (int x = at.x() - radius; x <= at.x() + radius; ++x)
                if (image.rect().contains(x, y) && match(QColor(image.pixel(x, y))))
                    ++n;
        return n;
    }
    static bool red(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }

    TempFolder folder;
    TableWindows w;
};

} // namespace

TEST_F(Views, ChooserComesFirstOnceAndItsMarksPersist)
{
    bool graphsVisibleUnderChooser = true;
    bool allUnchecked = true;
    onNextModal([&](QWidget* modal) {
        ASSERT_EQ(modal, w.form9.get());
        graphsVisibleUnderChooser = w.form8->isVisible();
        for (int i = 0; i < w.form9->count(); ++i)
            allUnchecked = allUnchecked && !w.form9->checked(i);
        check(0, true);
        onNextModal([&](QWidget* next) {
            EXPECT_EQ(next, w.form8.get());
            w.form8->Button1->click();
        }, w.form9.get());
        w.form9->findChild<QPushButton*>("Button1")->click();
    });
    w.form2->Button1->click();   // "Графики"
    EXPECT_FALSE(graphsVisibleUnderChooser);
    EXPECT_TRUE(allUnchecked);
    EXPECT_EQ(w.form9->count(), 5);

    // Second opening: straight to the graphs, the mark still set.
    QWidget* first = nullptr;
    onNextModal([&](QWidget* modal) {
        first = modal;
        modal->close();
    });
    w.form2->Button1->click();
    EXPECT_EQ(first, w.form8.get());
    EXPECT_TRUE(w.form9->checked(0));
}

TEST_F(Views, NothingCheckedBringsTheChooserBackNextTime)
{
    int chooserOpenings = 0;
    for (int opening = 0; opening < 2; ++opening) {
        onNextModal([&](QWidget* modal) {
            if (modal == w.form9.get()) {
                ++chooserOpenings;
                onNextModal([](QWidget* graphs) { graphs->close(); }, w.form9.get());
            }
            modal->close();
        });
        w.form2->Button1->click();
    }
    EXPECT_EQ(chooserOpenings, 2);
}

TEST_F(Views, CurveIsDrawnInItsColourAcrossThePlot)
{
    rampInSeriesZero();
    check(0, true);
    w.form8->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form8.get()));
    EXPECT_EQ(w.form8->MaskEdit1->text(), "0,3");
    const QImage image = w.form8->OpenGLPanel1->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const views::PlotBox box = views::plotBox(gyroaccel::viewsDescription(), w.form8->A());
    EXPECT_GT(countNear(image, pixel(box.x0, -90), 3, red), 3);     // the ramp starts at the bottom left
    EXPECT_GT(countNear(image, pixel(box.x1, 100), 3, red), 3);     // and ends at the top right
    EXPECT_GT(countNear(image, pixel((box.x0 + box.x1) / 2, 5), 3, red), 3);
    EXPECT_EQ(countNear(image, pixel(box.x0 + 20, 90), 6, red), 0);
    // Grey grid and black scale values are there too.
    auto grey = [](QColor c) { return c.red() == c.green() && c.red() > 180 && c.red() < 230; };
    EXPECT_GT(countNear(image, pixel(box.x0 + 30, views::rowY(5)), 2, grey), 2);
    w.form8->hide();
}

TEST_F(Views, TimeSpanAboveTheRunIsRefusedEqualAndBelowAreTaken)
{
    check(0, true);
    w.form8->show();
    SeenMessage message;
    closeNextMessage(message);
    w.form8->MaskEdit1->setText("0,5");
    QTest::keyClick(w.form8->MaskEdit1, Qt::Key_Return);
    EXPECT_TRUE(message.seen);
    EXPECT_EQ(message.text, "Превышение расчетного времени. Введите другое значение");
    EXPECT_EQ(message.caption, " ");
    EXPECT_EQ(w.form8->MaskEdit1->text(), "0,3");   // any later redraw uses stopTime

    for (const char* accepted : {"0,3", "0,1", "0", "-0,2"}) {
        const int before = w.form8->paints();
        w.form8->MaskEdit1->setText(accepted);
        QTest::keyClick(w.form8->MaskEdit1, Qt::Key_Return);
        EXPECT_GT(w.form8->paints(), before) << accepted;
    }
    w.form8->hide();
}

TEST_F(Views, BadTimeTextIsReportedOnceAndDrawsNothing)
{
    check(0, true);
    w.form8->show();
    w.form8->MaskEdit1->setText("abc");
    SeenMessage onEnter;
    closeNextMessage(onEnter);
    QTest::keyClick(w.form8->MaskEdit1, Qt::Key_Return);
    EXPECT_EQ(onEnter.text, "'abc' is not a valid floating point value");
    // Redraws (activation, markers) no longer report it, and leave the plot empty.
    for (int i = 0; i < 3; ++i)
        w.form8->OpenGLPanel1->Repaint();
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QImage image = w.form8->OpenGLPanel1->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    int nonWhite = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nonWhite += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(nonWhite, 0);
    w.form8->hide();
}

TEST_F(Views, ScaleModeSwitchSetsTheBounds)
{
    check(0, true);
    w.form8->show();
    EXPECT_EQ(w.form8->bounds()[1].lower, w.form1->series.stats[1].min);
    w.form8->fixedScale->click();
    EXPECT_EQ(w.form8->bounds()[1].lower, -300.0f);
    EXPECT_EQ(w.form8->bounds()[1].upper, 30.0f);
    w.form8->hide();
    w.form8->show();   // the mode survives a reopening
    EXPECT_TRUE(w.form8->fixedScale->isChecked());
    w.form8->hide();
}

TEST_F(Views, PhasePortraitDrawsDotsAndNothingForAFlatSeries)
{
    w.form5->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form5.get()));
    auto darkPixels = [&] {
        const QImage image = w.form5->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 60;
        return n;
    };
    EXPECT_GT(darkPixels(), 1000);
    EXPECT_EQ(w.form5->Label1->text(), "Y-Y с точкой");
    w.form1->series.stats[0].max = w.form1->series.stats[0].min;   // no usable scale
    EXPECT_EQ(darkPixels(), 0);
    w.form5->hide();
}
