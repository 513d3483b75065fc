/*
 * Tests the result windows of gyroaccel_sim, gimbal_sim and dadidavi on windows that are really
 * shown: which one opens when, what the graphs, key, scales and phase portrait draw, how mouse and
 * typed times act, and what is saved. Typically a test builds an OwnedRun, marks curves in the
 * chooser, shows a window and then compares texts, plot coordinates or grabbed pixels. Modal
 * windows are answered by callbacks, which have to be registered before the action that opens the
 * window, because that action returns only after the window has closed. Expected numbers come from
 * the run's parameters and series, from known curves written over series 0, or from a separate
 * export of the same default file.
 */
#include <cmath>
#include <numbers>

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QFrame>
#include <QClipboard>
#include <QTableWidget>
#include <QLabel>
#include <QPainter>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/kernel/number_format.h"
#include "common/kernel/program.h"
#include "common/kernel/text_io.h"
#include "common/shell/opengl_panel.h"
#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"
#include "common/shell/visualization_window.h"
#include "common/views/measures_window.h"
#include "common/views/result_views.h"
#include "dadidavi/program.h"
#include "gimbal_sim/program.h"
#include "gyroaccel_sim/program.h"
#include "gyroaccel_sim/parameters.h"
#include "gyroaccel_sim/views.h"
#include "tests/file_size_limit.h"
#include "tests/gui/gui_helpers.h"
#include "tests/gui/key_place.h"
#include "tests/gui/owned_run.h"
#include "tools/gyro_export/export_csv.h"

using namespace table_family;
using namespace kernel;
using namespace gyro_export;
using namespace shell;
using namespace views;

namespace fs = std::filesystem;

namespace {

// gyroaccel_sim's windows with the default file; the run is replaced by a ramp in
// series 0 where a test needs a known curve.
class Views : public testing::Test {
protected:
    // The tests type and compare numbers with a decimal comma, such as 0,3, so the default locale
    // is set to Russian here and returned to the system's in TearDown. The run member is built
    // with the fixture object, hence before this call.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Replaces series 0 by a straight line from 0 at the first sample to 1 at the last, so a value
    // tells its place in the run: halfway it is 0.5. The divisor needs more than one sample.
    void rampInSeriesZero()
    {
        SeriesSet& s = run.series;
        for (int i = 0; i < s.sampleCount; ++i)
            s[0][i] = static_cast<double>(i) / (s.sampleCount - 1);
        // The statistics are not recomputed from the samples, so they are set by hand to the
        // ramp's range. Without this the automatic scale would still be that of the replaced
        // curve.
        s.stats[0] = {1, 0, 1};
    }
    void check(int item, bool on)
    {
        run.chooser().curveList->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Pixel of a drawing coordinate on the graphs panel.
    QPoint pixel(double x, double y) const
    {
        // The panel is taken as 830 by 361 pixels, with x from −A at the left to A at the right
        // and y from 105 at the top to −105 at the bottom. The drawing's origin falls on pixel
        // (415, 180). A test that resizes the window cannot use this mapping.
        const float A = run.windows.views.graphs->A();
        return {static_cast<int>((x + A) / (2 * A) * 830), static_cast<int>((105 - y) / 210 * 361)};
    }
    static int countNear(const QImage& image, QPoint at, int radius, const std::function<bool(QColor)>& match)
    {
        // Looks at a square of 2 · radius + 1 pixels a side, 49 pixels for radius 3. Points
        // outside the image are skipped, so a place near the border only has fewer candidates.
        int n = 0;
        for (int y = at.y() - radius; y <= at.y() + radius; ++y)
            for (int x = at.x() - radius; x <= at.x() + radius; ++x)
                if (image.rect().contains(x, y) && match(QColor(image.pixel(x, y))))
                    ++n;
        return n;
    }
    static bool red(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }

    // Part of the fixture object, which googletest creates anew for each test, so every test
    // starts with its own run and windows.
    OwnedRun run{gyroaccel::windowsDescription()};
};

} // namespace

TEST_F(Views, ChooserComesFirstOnceAndItsMarksPersist)
{
    // Starts with the value that fails, so the check after the click also fails if the callback
    // never ran.
    bool graphsVisibleUnderChooser = true;
    bool allUnchecked = true;
    onNextModal([&](QWidget* modal) {
        ASSERT_EQ(modal, &run.chooser());
        graphsVisibleUnderChooser = run.graphs().isVisible();
        for (int i = 0; i < run.chooser().count(); ++i)
            allUnchecked = allUnchecked && run.chooser().curveList->item(i)->checkState() == Qt::Unchecked;
        check(0, true);
        // Set before OK is clicked, because that click leads on to the graphs. The chooser is
        // passed along since it is still the open modal window at this moment.
        onNextModal([&](QWidget* next) {
            EXPECT_EQ(next, &run.graphs());
            run.graphs().closeButton->click();
        }, &run.chooser());
        run.chooser().findChild<QPushButton*>("okButton")->click();
    });
    // The click returns only when the chooser and the graphs have both been closed by the
    // callbacks, so the captured values can be checked right after it.
    run.visualization().graphsButton->click();   // "Графики"
    EXPECT_FALSE(graphsVisibleUnderChooser);
    EXPECT_TRUE(allUnchecked);
    EXPECT_EQ(run.chooser().count(), 5);

    // Second opening: straight to the graphs, the mark still set.
    QWidget* first = nullptr;
    // The window is only noted and closed here and compared after the click, so a wrong window
    // shows up as a failed comparison and is not left open waiting for input.
    onNextModal([&](QWidget* modal) {
        first = modal;
        modal->close();
    });
    run.visualization().graphsButton->click();
    EXPECT_EQ(first, &run.graphs());
    EXPECT_EQ(run.chooser().curveList->item(0)->checkState(), Qt::Checked);
}

TEST_F(Views, NothingCheckedBringsTheChooserBackNextTime)
{
    int chooserOpenings = 0;
    // No curve is marked in either pass, so the chooser has to come first both times.
    for (int opening = 0; opening < 2; ++opening) {
        onNextModal([&](QWidget* modal) {
            if (modal == &run.chooser()) {
                ++chooserOpenings;
                // Closing the chooser leads to the graphs, which need a callback of their own. If
                // the graphs came first instead, they would be closed below without being counted
                // and the total would stay under 2.
                onNextModal([](QWidget* graphs) { graphs->close(); }, &run.chooser());
            }
            modal->close();
        });
        run.visualization().graphsButton->click();
    }
    EXPECT_EQ(chooserOpenings, 2);
}

TEST_F(Views, CurveIsDrawnInItsColourAcrossThePlot)
{
    rampInSeriesZero();
    check(0, true);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    EXPECT_EQ(run.graphs().timeEdit->text(), "0,3");
    const QImage image = run.graphs().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const views::PlotBox box = run.graphs().columnLayout().box;   // where the columns left room
    // In drawing units the plot reaches from −90 at the bottom to 100 at the top. The ramp's
    // values 0 and 1 lie on these edges, and its middle value 0.5 lies at (−90 + 100) / 2 = 5.
    EXPECT_GT(countNear(image, pixel(box.x0, -90), 3, red), 3);     // the ramp starts at the bottom left
    EXPECT_GT(countNear(image, pixel(box.x1, 100), 3, red), 3);     // and ends at the top right
    EXPECT_GT(countNear(image, pixel((box.x0 + box.x1) / 2, 5), 3, red), 3);
    // Near the left edge the ramp is still close to the bottom, so the upper left corner must be
    // free of red. This tells a rising line from one that merely passes the other three points.
    EXPECT_EQ(countNear(image, pixel(box.x0 + 20, 90), 6, red), 0);
    // Grey grid and black scale values are there too.
    auto grey = [](QColor c) { return c.red() == c.green() && c.red() > 180 && c.red() < 230; };
    // Equal red and green between 181 and 229 match the grid's grey and leave out both the white
    // ground and the black numbers.
    EXPECT_GT(countNear(image, pixel(box.x0 + 30, views::rowY(5)), 2, grey), 2);
    run.graphs().hide();
}

TEST_F(Views, KeyNamesTheShownCurvesInTheirColoursWithTheirValuesAtTheTimeLine)
{
    check(0, true);
    check(2, true);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    EXPECT_TRUE(run.graphs().showKey->isChecked());   // on at first
    // A third of the run, so that 2k, where the time line is dragged below, is still a shown
    // sample.
    const int k = run.series.shown() / 3;
    run.playback.setIndex(k);
    // Painted again before the key is read, so that its time and values belong to the index just
    // set.
    run.graphs().panel->Repaint();
    const views::Key& key = run.graphs().key();
    const kernel::RunSettings settings = table_family::runSettingsOf(run.held);
    EXPECT_EQ(key.time, "t = " + FloatToStrF(static_cast<double>(kernel::sampleTime(settings, 0, k)),
                                             kernel::FloatFormat::general, 6, 0) + " с");
    ASSERT_EQ(key.rows.size(), 2u);
    EXPECT_EQ(key.rows[0].caption, "1. Y, мкм");
    EXPECT_EQ(key.rows[1].caption, "3. Y с точкой, мкм/с");
    EXPECT_EQ(key.rows[0].value, FloatToStrF(run.series[0][k], kernel::FloatFormat::general, 6, 0));
    EXPECT_EQ(key.rows[1].value, FloatToStrF(run.series[2][k], kernel::FloatFormat::general, 6, 0));

    // On the panel, each row's stroke in its curve's colour, inside the key's place.
    const QImage image = run.graphs().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // The rectangle is used directly as pixel coordinates of the grabbed image, hence the check
    // that it lies inside before pixels are read.
    const QRect place = run.graphs().plot().keyRect();
    ASSERT_TRUE(image.rect().contains(place)) << place.x() << "," << place.y();
    for (std::size_t i = 0; i < key.rows.size(); ++i) {
        const QColor colour = key.rows[i].colour;
        int strokes = 0, inside = 0;
        // Only the left quarter of the key is searched, where the strokes stand. A pixel matches
        // when its three channel differences add up to less than 30.
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x < place.left() + place.width() / 4; ++x) {
                const QColor c = image.pixelColor(x, y);
                const bool match = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                       std::abs(c.blue() - colour.blue()) < 30;
                strokes += match;
                // The key has three rows of equal height, the time first and then the two curves.
                // Curve 0 therefore belongs in the middle third and curve 1 in the last, with two
                // pixels to spare on either side. Equal counts mean that no stroke has strayed
                // into another row.
                inside += match && y > place.top() + static_cast<int>(i + 1) * place.height() / 3 - 2 &&
                          y < place.top() + static_cast<int>(i + 2) * place.height() / 3 + 2;
            }
        EXPECT_GT(strokes, 10) << i;
        EXPECT_EQ(inside, strokes) << i;   // in its own row
    }
    // The key's own text is black on white: some dark pixels in its right half.
    int dark = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.center().x(); x < place.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 80;
    EXPECT_GT(dark, 20);

    // Dragging the time line moves playback along.
    const views::PlotBox box = run.graphs().columnLayout().box;
    // The run's length divided by the print step: the number of sample spacings over which the
    // plot is stretched.
    const double N = 0.3 / run.held[1];
    // Only the x of the point is used, so the range {0, 1} and the value 0 passed for the curve
    // have no effect.
    auto sampleX = [&](int i) { return views::curvePoint(i, N, box, {0, 1}, 0).first; };
    QTest::mousePress(run.graphs().panel, Qt::LeftButton, {}, pixel(sampleX(k), 0));
    // QTest::mouseMove has no argument for pressed buttons, so the move is built by hand with the
    // left button held, which makes it a drag.
    QMouseEvent drag(QEvent::MouseMove, pixel(sampleX(2 * k), 0), run.graphs().panel->mapToGlobal(pixel(sampleX(2 * k), 0)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(run.graphs().panel, &drag);
    QTest::mouseRelease(run.graphs().panel, Qt::LeftButton, {}, pixel(sampleX(2 * k), 0));
    // One panel pixel is 2A / 830 drawing units wide and so covers N · 2A / (830 · box width)
    // samples. The index may be off by that much, plus one sample for rounding.
    EXPECT_NEAR(run.playback.index(), 2 * k, N / 830 * 2 * run.graphs().A() / box.width() + 1);

    run.graphs().showKey->trigger();   // off: no key
    run.graphs().panel->Repaint();
    EXPECT_TRUE(run.graphs().key().rows.empty());
    run.graphs().hide();
}

TEST_F(Views, ARangeDraggedWithShiftShowsExactlyItsSamplesAndTheWheelZoomsAboutThePointer)
{
    rampInSeriesZero();
    check(0, true);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    OpenGLPanel* panel = run.graphs().panel;
    const views::PlotBox box = run.graphs().columnLayout().box;
    const kernel::RunSettings settings = table_family::runSettingsOf(run.held);
    const double spacing = kernel::sampleSpacing(settings);
    const double N = settings.stopTime / spacing;
    // Sample 0 stands on the plot's left edge and sample N − 1 on its right, so there are N − 1
    // gaps across the width.
    auto sampleX = [&](double i) { return box.x0 + i * box.width() / (N - 1); };
    // The range runs from a fifth to a half of the run, so samples are left out on both sides and
    // either end of the window can be checked against its neighbour.
    const int a = static_cast<int>(N * 0.2), b = static_cast<int>(N * 0.5);

    // Shift turns the drag into the choice of a range. The same drag without it moves playback, as
    // in the test of the key.
    QTest::mousePress(panel, Qt::LeftButton, Qt::ShiftModifier, pixel(sampleX(a), 0));
    QMouseEvent drag(QEvent::MouseMove, pixel(sampleX(b), 0), panel->mapToGlobal(pixel(sampleX(b), 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(panel, &drag);
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::ShiftModifier, pixel(sampleX(b), 0));
    const double t0 = StrToFloat(run.graphs().startEdit->text()), t1 = StrToFloat(run.graphs().timeEdit->text());
    // The time covered by one panel pixel. The ends of the dragged range are pixel positions, so
    // each may miss its sample's time by a pixel or two.
    const double pixelTime = spacing * N / 830 * 2 * run.graphs().A() / box.width();
    EXPECT_NEAR(t0, a * spacing, 2 * pixelTime);
    EXPECT_NEAR(t1, b * spacing, 2 * pixelTime);

    // Exactly the samples inside [t0, t1] are drawn, the first at the left edge.
    const views::SampleWindow& w = run.graphs().plot().window();
    // The window's end is one past its last shown sample. Sample w.first − 1 can be read because
    // the range starts well inside the run. The small tolerances absorb the rounding of times that
    // went through the text fields.
    auto time = [&](int i) { return static_cast<double>(kernel::sampleTime(settings, 0, i)); };
    EXPECT_GE(time(w.first), t0 - 1e-12);
    EXPECT_LT(time(w.first - 1), t0);
    EXPECT_LE(time(w.end - 1), t1 + 1e-9);
    EXPECT_GT(time(w.end), t1 - 1e-9 - spacing);
    EXPECT_NEAR(*run.graphs().plot().cursorAt(w.first), box.x0, 1e-3);
    // The automatic scale follows the ramp's visible part.
    EXPECT_FLOAT_EQ(run.graphs().bounds()[0].lower, static_cast<float>(run.series[0][w.first]));
    // The ramp only rises, so its least and greatest visible values are simply those of the first
    // and the last shown sample.
    EXPECT_FLOAT_EQ(run.graphs().bounds()[0].upper, static_cast<float>(run.series[0][w.end - 1]));

    // The wheel narrows the window about the pointer: the time under it stays there.
    const QPoint at = pixel((box.x0 + box.x1) / 2, 0);
    // Taken before the wheel turns, since the same pixel is asked for its time again afterwards.
    const double before = *run.graphs().plot().timeAt(at.x());
    // An angle delta of 120 is one notch of an ordinary mouse wheel, here away from the user.
    QWheelEvent wheel(at, panel->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(panel, &wheel);
    const double t0z = StrToFloat(run.graphs().startEdit->text()), t1z = StrToFloat(run.graphs().timeEdit->text());
    // One notch leaves 0.8 of the shown time: a range of 0.09 s shrinks to about 0.072 s. The
    // tolerance is for the rounding of the two written times.
    EXPECT_NEAR(t1z - t0z, 0.8 * (t1 - t0), 1e-4 * (t1 - t0));
    EXPECT_NEAR(*run.graphs().plot().timeAt(at.x()), before, 2 * pixelTime);

    // Everything the zoom changed has to come back: the first sample, both time fields and the
    // scale, whose upper end is again the ramp's 1.
    run.graphs().wholeRun->trigger();
    EXPECT_EQ(run.graphs().plot().window().first, 0);
    EXPECT_EQ(run.graphs().startEdit->text(), "0");
    EXPECT_EQ(run.graphs().timeEdit->text(), "0,3");
    EXPECT_FLOAT_EQ(run.graphs().bounds()[0].upper, 1.0f);
    run.graphs().hide();
}

TEST_F(Views, AZoomFromTheRunsStartOrToItsEndRescalesToTheShownPart)
{
    rampInSeriesZero();
    check(0, true);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    const float stop = table_family::runSettingsOf(run.held).stopTime;
    // The first range shares its start with the whole run and the second its end, so only one side
    // of the window differs. The scale must follow the shown part even then.
    for (const auto& [t0, t1] : {std::pair<double, double>{0, 0.1}, {0.2, stop}}) {
        run.graphs().zoomTo(t0, t1);
        run.graphs().panel->Repaint();
        // On a rising ramp the scale's ends must equal the first and last shown samples, so a
        // scale left over from the whole run would fail at one of them.
        const views::SampleWindow& w = run.graphs().plot().window();
        EXPECT_FLOAT_EQ(run.graphs().bounds()[0].lower, static_cast<float>(run.series[0][w.first])) << t0 << " … " << t1;
        EXPECT_FLOAT_EQ(run.graphs().bounds()[0].upper, static_cast<float>(run.series[0][w.end - 1])) << t0 << " … " << t1;
    }
    run.graphs().hide();
}

TEST_F(Views, MeasuresOfTheShownDriveOscillationAreTheSteadyStateOnesAndCopyAsText)
{
    // The element's driven X after the transient (gone at c / 2m ≈ 600 1/s): the drive
    // frequency, and the amplitude F/m / √((w0² − w²)² + (c w / m)²) (the base rate's
    // coupling is below the tolerance).
    check(1, true);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    // By 0.2 s a transient that decays at about 600 1/s has fallen by a factor of e to the power
    // 120, so only the steady oscillation remains in the measured span.
    run.graphs().zoomTo(0.2, 0.3);
    const auto& h = run.held;
    // Mass, damping and, below, stiffness are each the sum of a nominal and an added parameter.
    // The formula for the amplitude needs the sums.
    const double m = h[gyroaccel::massNom] + h[gyroaccel::massAdd], c = h[gyroaccel::dampNom] + h[gyroaccel::dampAdd];
    const double k = h[gyroaccel::stiffNom] + h[gyroaccel::stiffAdd], w = h[gyroaccel::forceFreq];
    const double amplitude = h[gyroaccel::forceAmp] / m / std::hypot(k / m - w * w, c * w / m);

    QString span, copied;
    std::vector<QString> row;
    onNextModal([&](QWidget* modal) {
        auto* window = qobject_cast<views::MeasuresWindow*>(modal);
        ASSERT_NE(window, nullptr) << modal->metaObject()->className();
        // The texts are copied into local variables because the window need not exist any longer
        // once trigger() has returned.
        span = window->SpanLabel->text();
        for (int column = 0; column < window->Table->columnCount(); ++column)
            row.push_back(window->Table->item(0, column)->text());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));   // a shortcut acts in the active window
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        // Read right after the key press and before the window is closed, so the clipboard text
        // can only be checked later from this copy.
        copied = QApplication::clipboard()->text();
        window->CloseButton->click();
    });
    run.graphs().measureShown->trigger();
    // Both ends count: 0.1 s at a spacing of 1e-5 s is 10000 gaps and therefore 10001 samples. The
    // Russian noun is singular after a number ending in 1, except 11.
    EXPECT_TRUE(span.startsWith("Отрезок t = 0,2 … 0,3 с, 10001 точка.")) << span.toStdString();
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[0], "2. X, мкм");
    EXPECT_NEAR(StrToFloat(row[3]), amplitude, amplitude * 0.01);
    // The parameter is an angular frequency, so it is divided by 2π to compare with the table's
    // column in hertz. The frequency has to agree to one part in ten thousand, the amplitude only
    // to one in a hundred.
    EXPECT_NEAR(StrToFloat(row[5]), w / (2 * std::numbers::pi), w / (2 * std::numbers::pi) * 1e-4);
    EXPECT_TRUE(copied.startsWith("Кривая\tМинимум\tМаксимум\tАмплитуда\tСреднее\tЧастота, Гц\tКонечное значение\r\n"
                                  "2. X, мкм\t"))
        << copied.toStdString();
    run.graphs().hide();
}

TEST_F(Views, GraphsWindowOpensOnTheScreenAndItsControlsFollowItsSize)
{
    check(0, true);
    GraphsWindow& graphs = run.graphs();
    graphs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graphs));
    EXPECT_TRUE(graphs.screen()->availableGeometry().contains(graphs.frameGeometry()))
        << graphs.frameGeometry().width() << "x" << graphs.frameGeometry().height();

    // One size well above the initial one and the smallest allowed, where controls are most likely
    // to collide.
    for (const QSize size : {QSize(1200, 800), graphs.minimumSize()}) {
        graphs.resize(size);
        // Lets pending resize and layout events be handled before any geometry is read.
        QCoreApplication::processEvents();
        SCOPED_TRACE(testing::Message() << graphs.width() << "x" << graphs.height());
        // The panel takes the room; every control lies inside the window, none on another.
        EXPECT_EQ(graphs.panel->width(), graphs.width() - (868 - 830));
        std::vector<QWidget*> controls;
        // Only direct children are compared: geometry() is relative to the parent, so rectangles
        // share one coordinate system only among siblings. Hidden controls cannot overlap anything
        // visible, and the panel and enterTimeNote are left out.
        for (QWidget* w : graphs.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && w != graphs.panel && w != graphs.enterTimeNote)
                controls.push_back(w);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(graphs.rect().contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << controls[i]->objectName().toStdString() << " / " << controls[j]->objectName().toStdString();
        }
        // The plot fills the panel as it is now.
        graphs.panel->Repaint();
        // Half the height is 105 units at any size, so A has to follow the panel's current
        // proportions. A value kept from the first size would fail here.
        EXPECT_NEAR(graphs.A(), 105.0 * graphs.panel->width() / graphs.panel->height(), 0.5);
        const QImage image = graphs.panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        EXPECT_GT(pixelCentroid(image, [](QColor c) { return c.red() > 200 && c.green() < 80; }).second, 100);
    }
    // A 1600 × 1200 screen at twice the density has 800 × 600 logical pixels.
    EXPECT_LE(graphs.minimumSize().width(), 800 - 20);
    EXPECT_LE(graphs.minimumSize().height(), 600 - 80);
    graphs.hide();
}

TEST_F(Views, TimeCursorMarksTheShownSampleAndAClickOnThePlotMovesPlayback)
{
    rampInSeriesZero();
    check(0, true);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    EXPECT_FALSE(run.graphs().cursorX());   // playback at rest at sample 0: no line
    const views::PlotBox box = run.graphs().columnLayout().box;
    const double N = 0.3 / run.held[1];
    // Turns a sample index into its x on the plot; the curve value and range passed along do not
    // matter for x.
    auto sampleX = [&](int i) { return views::curvePoint(i, N, box, {0, 1}, 0).first; };
    auto black = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };

    // Playback moves on behind the window: the line follows, painted where it says.
    const int shown = run.series.shown() / 3;
    run.playback.setIndex(shown);
    // The line may follow with a later event, so the event loop is run until it appears or the
    // wait times out.
    QTRY_VERIFY(run.graphs().cursorX().has_value());
    EXPECT_NEAR(*run.graphs().cursorX(), sampleX(shown), 1e-3);
    const QImage image = run.graphs().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    for (double y : {90.0, 10.0, -80.0})
        EXPECT_GT(countNear(image, pixel(sampleX(shown), y), 1, black), 0) << y;
    // Beside the line there must be no black at all, which shows that the pixels found above
    // belong to a thin line and not to a dark area.
    EXPECT_EQ(countNear(image, pixel(sampleX(shown) + 15, -50), 3, black), 0);

    // A click on the plot: the sample nearest to it; below the plot: nothing.
    const int target = run.series.shown() * 3 / 4;
    // Clicks at three quarters of the run, far from the third where playback stands, so a click
    // without effect cannot pass.
    QTest::mouseClick(run.graphs().panel, Qt::LeftButton, {}, pixel(sampleX(target), 40));
    // With a spacing of 1e-5 s the run has about 30000 samples on a panel 830 pixels wide, so a
    // pixel covers at least 36 of them. A click can therefore only come this near to a given
    // sample.
    const double samplesPerPixel = N / box.width() * 2 * run.graphs().A() / 830;
    EXPECT_NEAR(run.playback.index(), target, samplesPerPixel);
    const QPoint at = pixel(sampleX(target), 40);
    // Reverses pixel(): the left edge of the clicked pixel as a drawing coordinate, with no half
    // pixel added. The index must be exactly the one nearestSample finds for that x.
    const double clickedX = -run.graphs().A() + (at.x() + 0.0) * 2 * run.graphs().A() / 830;
    EXPECT_EQ(run.playback.index(), views::nearestSample(clickedX, N, box, run.series.shown()));
    // The height −100 lies below the plot's lower edge at −90, and the next click uses the right
    // button inside the plot. Neither may move playback, although both aim at sample 10.
    QTest::mouseClick(run.graphs().panel, Qt::LeftButton, {}, pixel(sampleX(10), -100));
    QTest::mouseClick(run.graphs().panel, Qt::RightButton, {}, pixel(sampleX(10), 40));
    EXPECT_NEAR(run.playback.index(), target, samplesPerPixel);
    run.graphs().hide();
}

TEST_F(Views, EveryViewPlacesASampleAtTheTimeItWasRecorded)
{
    // A print step of 2.5 steps records every 2 steps: samples lie 2 steps apart. One of
    // half a step records every step, sample 1 repeating the start: sample k lies k − 1
    // steps on. The graphs, the time cursor and the visualization's clock all say so.
    const float step = run.held[0];
    for (const float printSteps : {2.5f, 0.5f}) {
        SCOPED_TRACE(printSteps);
        // held[0] is the integration step and held[1] the print step, so the ratio of the two is
        // what changes between the passes.
        run.held[1] = printSteps * step;
        const kernel::RunSettings settings = table_family::runSettingsOf(run.held);
        const double spacing = kernel::sampleSpacing(settings);
        EXPECT_NEAR(spacing, (printSteps > 1 ? 2.0 : 1.0) * step, 1e-12);
        rampInSeriesZero();
        check(0, true);
        run.graphs().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
        const int k = 3000;
        run.playback.setIndex(k);
        run.graphs().panel->Repaint();
        QTRY_VERIFY(run.graphs().cursorX().has_value());
        const double N = settings.stopTime / spacing;
        const long double time = kernel::sampleTime(settings, 0, k);
        // The sample's place counted in spacings from the start. For sample 3000 it is 3000 in the
        // first pass and 2999 in the second, where the start is recorded twice.
        const int place = static_cast<int>(std::lround(static_cast<double>(time) / spacing));
        EXPECT_EQ(place, printSteps > 1 ? k : k - 1);
        const views::PlotBox box = run.graphs().columnLayout().box;
        EXPECT_NEAR(*run.graphs().cursorX(), views::curvePoint(place, N, box, {0, 1}, 0).first, 1e-3);
        // A click on the cursor's place finds the same sample again.
        const float A = run.graphs().A();
        // The pixel column of the cursor, from −A … A to 0 … 830. Half a pixel is added in the
        // search below to aim at the column's middle.
        const int column = static_cast<int>(std::lround((*run.graphs().cursorX() + A) / (2 * A) * 830));
        const auto found = run.graphs().plot().sampleAt(column + 0.5, 100);
        ASSERT_TRUE(found);
        // The samples within one pixel cannot be told apart by a click, so the tolerance is one
        // pixel's worth of samples plus one.
        EXPECT_NEAR(*found, k, N / 830 * 2 * A / box.width() + 1);
        run.graphs().hide();

        run.visualization().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.visualization()));
        // Playback already stands at k, so it is moved one sample on and back to make the index
        // change while this window is visible.
        run.playback.setIndex(k + 1);
        run.playback.setIndex(k);
        const QString clock = run.visualization().timeLabel->text();
        ASSERT_TRUE(clock.startsWith("Время, сек ")) << clock.toStdString();
        // The label's opening words take 11 characters, and mid(11) leaves the number. Written
        // with four decimals, it may differ from the true time by half a unit of the last one,
        // 0.00005 s.
        EXPECT_NEAR(shell::StrToFloat(clock.mid(11)), static_cast<double>(time), 0.5e-4 + 1e-9);   // four decimals
        run.visualization().hide();
    }
}

TEST_F(Views, TheComparisonIsOfferedOnlyWithAPreviousRun)
{
    check(0, true);
    // The box is ticked while the window is still hidden. Showing it without an earlier run must
    // both disable the box and remove the tick.
    run.graphs().showPrevious->setChecked(true);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    EXPECT_FALSE(run.graphs().showPrevious->isEnabled());
    EXPECT_FALSE(run.graphs().showPrevious->isChecked());
    run.graphs().hide();
}

TEST_F(Views, TimeSpanAboveTheRunIsRefusedEqualAndBelowAreTaken)
{
    check(0, true);
    run.graphs().show();
    SeenMessage message;
    // Has to be in place before Enter is pressed, as the message is modal and holds up the key
    // click until it is closed.
    closeNextMessage(message);
    run.graphs().timeEdit->setText("0,5");
    QTest::keyClick(run.graphs().timeEdit, Qt::Key_Return);
    EXPECT_TRUE(message.seen);
    EXPECT_EQ(message.text, "Превышение расчетного времени. Введите другое значение");
    EXPECT_EQ(message.caption, " ");
    EXPECT_EQ(run.graphs().timeEdit->text(), "0,3");   // any later redraw uses stopTime

    // The limit is only an upper one: the stop time itself, a shorter time, zero and a negative
    // time all lead to a new painting.
    for (const char* accepted : {"0,3", "0,1", "0", "-0,2"}) {
        const int before = run.graphs().paints();
        run.graphs().timeEdit->setText(accepted);
        QTest::keyClick(run.graphs().timeEdit, Qt::Key_Return);
        EXPECT_GT(run.graphs().paints(), before) << accepted;
    }
    run.graphs().hide();
}

// A time typed but not entered is never painted: a huge one with the markers on
// once overflowed the markers' spacing and crashed the window.
TEST_F(Views, OnlyAnEnteredTimeIsPainted)
{
    check(0, true);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    for (const char* typed : {"300000", "30000000000", "1e300", "-5", "0"}) {
        // Setting the text by program does not enter it; that takes the Enter key, which is never
        // pressed in this test.
        run.graphs().timeEdit->setText(typed);
        const int before = run.graphs().paints();
        run.graphs().markersBox->click();   // "Маркеры": a repaint
        EXPECT_GT(run.graphs().paints(), before) << typed;
        // The painted span stays that of the last accepted time, whatever the field contains, so a
        // text such as 1e300 never enters the calculation of the markers.
        EXPECT_EQ(run.graphs().plotFrame().span, 0.3) << typed;   // the run's whole span
    }
    EXPECT_FALSE(run.graphs().enterTimeNote->isVisible());
    run.graphs().hide();
}

TEST_F(Views, BadTimeTextIsReportedOnceAndTheLastCurvesStay)
{
    check(0, true);
    run.graphs().show();
    run.graphs().timeEdit->setText("abc");
    SeenMessage onEnter;
    // Expects one message for the Enter press. Later redraws have no callback waiting, so a second
    // message would stay open and be found below.
    closeNextMessage(onEnter);
    QTest::keyClick(run.graphs().timeEdit, Qt::Key_Return);
    EXPECT_TRUE(onEnter.text.startsWith("'abc' is not a valid floating point value\nПоле «Время t»: лишний знак «a»; "
                                        "введите число"))
        << onEnter.text.toStdString();
    // Redraws (activation, markers) no longer report it, and keep the curves of the
    // last time accepted.
    for (int i = 0; i < 3; ++i)
        run.graphs().panel->Repaint();
    // Gives a message that the redraws might have opened time to appear, so that finding no modal
    // window means something.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QImage image = run.graphs().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    int grey = 0, coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            // Equal channels from 151 to 249 select the grid and leave out the white ground and
            // black text. Strongly saturated pixels are counted apart, as they can only come from
            // curves.
            grey += c.red() == c.green() && c.green() == c.blue() && c.red() < 250 && c.red() > 150;
            coloured += c.saturation() > 100;
        }
    EXPECT_GT(grey, 1000);      // the grid frames the plot
    EXPECT_GT(coloured, 1000);  // and the curve is still there
    EXPECT_FALSE(run.graphs().enterTimeNote->isVisible());
    // After the rejected text a valid time has to be accepted again without the note.
    run.graphs().timeEdit->setText("0,1");
    QTest::keyClick(run.graphs().timeEdit, Qt::Key_Return);
    EXPECT_FALSE(run.graphs().enterTimeNote->isVisible());
    run.graphs().hide();
}

TEST(GraphsStopTime, TheWindowsOwnTextOfTheStopTimeIsAccepted)
{
    // 0.3999 in single precision is 0.39989999...: the text the window writes must
    // not read as beyond it.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Uses gimbal_sim because its stop time is the one that rounds downwards. The locale is set
    // first, so that the window writes its numbers with a comma.
    OwnedRun gimbalRun(gimbal::windowsDescription());
    gimbalRun.chooser().curveList->item(0)->setCheckState(Qt::Checked);
    gimbalRun.graphs().show();
    EXPECT_EQ(gimbalRun.graphs().timeEdit->text(), "0,3999");
    const int before = gimbalRun.graphs().paints();
    // Enter on the untouched text: the number read back is a little above the stored stop time and
    // must still count as equal to it.
    QTest::keyClick(gimbalRun.graphs().timeEdit, Qt::Key_Return);
    // A refusal would show as an open message after this wait, and the paint count confirms that
    // the time was actually taken.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_GT(gimbalRun.graphs().paints(), before);
    gimbalRun.graphs().hide();
    QLocale::setDefault(QLocale::system());
}

// Over the whole run the measures count every recorded sample and end at the last,
// the one gyro_export writes last.
TEST(GraphsMeasures, OverTheWholeRunEndAtTheSampleTheExportEndsWith)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    for (const table_family::TableProgram* program :
         {&gyroaccel::windowsDescription(), &gimbal::windowsDescription(), &dadidavi::windowsDescription()}) {
        const char* name = program->instrument.program;
        SCOPED_TRACE(name);
        OwnedRun owned(*program);
        kernel::ProgramRun exported;
        const kernel::ProgramDescription* described = kernel::findProgram(name);
        // The export is a second, separate calculation from the program's default folder. If it
        // agrees with the window in the number of samples and the last value, both end the run at
        // the same sample.
        ASSERT_FALSE(described->run({.defaultFolder = std::filesystem::path(GYRO_SOURCE_DIR) / name}, exported, {}));
        owned.chooser().curveList->item(0)->setCheckState(Qt::Checked);
        owned.graphs().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owned.graphs()));
        QString span, final;
        onNextModal([&](QWidget* modal) {
            auto* window = qobject_cast<views::MeasuresWindow*>(modal);
            ASSERT_NE(window, nullptr);
            span = window->SpanLabel->text();
            // Column 6 holds the final value, after the name, minimum, maximum, amplitude, mean
            // and frequency.
            final = window->Table->item(0, 6)->text();
            window->CloseButton->click();
        });
        owned.graphs().measureShown->trigger();
        // Russian nouns have three forms after numbers, as in 1 точка, 2 точки and 5 точек, so the
        // expected text is built from all three. The full stop after it makes sure that the whole
        // word is compared.
        const std::string points = kernel::countOf(exported.rows, "точка", "точки", "точек");
        EXPECT_TRUE(span.contains(QString::fromStdString(points) + ".")) << span.toStdString();
        const double last = exported.series[0][exported.rows - 1];
        // Six significant digits, as every number the suite writes.
        EXPECT_NEAR(StrToFloat(final), last, 5e-6 * std::fabs(last) + 1e-300) << final.toStdString();
        // Hidden before the next program's windows are built in the following pass.
        owned.graphs().hide();
    }
    QLocale::setDefault(QLocale::system());
}

TEST_F(Views, ARunThatRecordedOnlyItsStartSaysWhyTheGraphIsEmpty)
{
    check(0, true);
    const int recorded = run.series.recorded;
    run.series.recorded = 1;   // diverged on its first step
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    // The note follows the state of the run at the time of painting, so each change below is
    // followed by a repaint before its text is read.
    run.graphs().panel->Repaint();
    EXPECT_TRUE(run.graphs().emptyRunNote->isVisible());
    EXPECT_TRUE(run.graphs().emptyRunNote->text().startsWith("Записана только начальная точка: решение перестало быть "
                                                             "конечным на первом шаге"));
    // A stop time no later than the print step records no second sample either: that
    // is said, and no divergence.
    const float stopTime = run.held[2];
    // held[1] is the print step and held[2] the stop time. The recorded count stays 1 in both
    // cases, so only these parameters can tell a stop time that is too short from a diverged
    // solution.
    run.held[2] = run.held[1];
    run.graphs().panel->Repaint();
    EXPECT_TRUE(run.graphs().emptyRunNote->text().startsWith("Записана только начальная точка: время остановки счета"))
        << run.graphs().emptyRunNote->text().toStdString();
    EXPECT_TRUE(run.graphs().emptyRunNote->text().contains("уменьшите шаг печати"));
    run.held[2] = stopTime;
    // With the count and the stop time put back, the next painting has to remove the note: it must
    // not outlast its cause.
    run.series.recorded = recorded;
    run.graphs().panel->Repaint();
    EXPECT_FALSE(run.graphs().emptyRunNote->isVisible());
    run.graphs().hide();
}

TEST_F(Views, ChooserListLiesOnALoweredPanel)
{
    auto* panel = run.chooser().findChild<QFrame*>("panel");
    // findChild returns null when no frame has this name, and the checks below dereference it.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    // The panel covers the whole chooser, so its lowered edge runs along the window's border, with
    // the list as its child.
    EXPECT_EQ(panel->geometry(), run.chooser().rect());
    EXPECT_EQ(run.chooser().curveList->parentWidget(), panel);
}

TEST_F(Views, ScaleModeSwitchSetsTheBounds)
{
    check(0, true);
    run.graphs().show();
    // Only curve 0 is marked, yet the bounds of series 1 are checked: there is an entry for series
    // that are not shown too.
    EXPECT_EQ(run.graphs().bounds()[1].lower, run.series.stats[1].min);
    run.graphs().fixedScale->click();
    EXPECT_EQ(run.graphs().bounds()[1].lower, -300.0f);
    EXPECT_EQ(run.graphs().bounds()[1].upper, 30.0f);
    run.graphs().hide();
    // Hiding and showing keeps the same window object, and showing it must not reset the chosen
    // mode.
    run.graphs().show();   // the mode survives a reopening
    EXPECT_TRUE(run.graphs().fixedScale->isChecked());
    run.graphs().hide();
}

TEST_F(Views, PhasePortraitDrawsDotsAndNothingForAFlatSeries)
{
    run.phase().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.phase()));
    // Grabs the portrait anew at each call, so the second count sees the statistics changed in
    // between.
    auto darkPixels = [&] {
        const QImage image = run.phase().portrait->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 60;
        return n;
    };
    EXPECT_GT(darkPixels(), 1000);
    EXPECT_EQ(run.phase().pairLabel->text(), "Y-Y с точкой");
    // With the maximum equal to the minimum the range has zero length, and no value can be scaled
    // by it. The portrait must then leave out its dots, down to the last dark pixel.
    run.series.stats[0].max = run.series.stats[0].min;   // no usable scale
    EXPECT_EQ(darkPixels(), 0);
    run.phase().hide();
}

TEST(GraphColumns, ScaleTextsNeverTouchInEitherLocale)
{
    // Separators differ between the two locales, and with them the widths of the scale numbers, so
    // the columns are measured in both.
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English, QLocale::UnitedStates)})
        for (const TableProgram* program : {&gyroaccel::windowsDescription(), &gimbal::windowsDescription(), &dadidavi::windowsDescription()}) {
            SCOPED_TRACE(program->instrument.program);
            // Set before the windows are built and painted, so that all of their numbers use this
            // locale.
            QLocale::setDefault(locale);
            OwnedRun run(*program);
            run.chooser().curveList->item(0)->setCheckState(Qt::Checked);   // no chooser first
            run.graphs().show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
            // Layout and widths are read after a painting with the current locale, since they
            // depend on the texts drawn.
            run.graphs().panel->Repaint();
            const auto& columns = program->views.columns;
            const views::ColumnLayout& layout = run.graphs().columnLayout();
            const std::vector<float>& widths = run.graphs().columnWidths();
            // The loops index the layout by the description's columns, so the sizes must agree
            // before any element is read.
            ASSERT_EQ(layout.x.size(), columns.size());
            for (std::size_t a = 0; a < columns.size(); ++a) {
                EXPECT_GT(widths[a], 0.0f);
                for (std::size_t b = 0; b < columns.size(); ++b) {
                    // The columns need not be listed from left to right. Both orders of a pair are
                    // visited, and only the one where a stands left of b is compared.
                    if (a != b && layout.x[a] < layout.x[b]) {   // a left of b: a clear gap between them
                        EXPECT_LT(layout.x[a] + widths[a], layout.x[b]) << a << " " << b;
                    }
                }
                // Clear of the plot box too.
                if (columns[a].right)
                    EXPECT_GT(layout.x[a], layout.box.x1) << a;
                else
                    EXPECT_LT(layout.x[a] + widths[a], layout.box.x0) << a;
                // x is a column's left edge, so x plus the width is its right edge, which must not
                // pass the panel's right end at A.
                EXPECT_LE(layout.x[a] + widths[a], run.graphs().A()) << a;
            }
            run.graphs().hide();
        }
    QLocale::setDefault(QLocale::system());
}

TEST(GraphKeys, StandWhereTheyHideTheFewestCurvesInEveryProgram)
{
    for (const TableProgram* program : {&gyroaccel::windowsDescription(), &gimbal::windowsDescription(), &dadidavi::windowsDescription()}) {
        SCOPED_TRACE(program->instrument.program);
        OwnedRun run(*program);
        // Two marked curves give the key two rows and leave it less free room than a single curve
        // would.
        for (int item : {0, 1})
            run.chooser().curveList->item(item)->setCheckState(Qt::Checked);
        run.graphs().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
        expectKeyWhereItHidesLeast(run.graphs());
        run.graphs().hide();
    }
}

TEST(GraphKeys, ACurveWithoutAScaleColumnIsReadAgainstTheRangeInItsRow)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // dadidavi is used because it has curves without a scale column of their own; for these the
    // key is the only place where the range can be read.
    OwnedRun run(dadidavi::windowsDescription());
    for (int item : {0, 4})   // X1, with its column, and a velocity, without one
        run.chooser().curveList->item(item)->setCheckState(Qt::Checked);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    run.graphs().panel->Repaint();
    const views::Key& key = run.graphs().key();
    ASSERT_EQ(key.rows.size(), 2u);
    EXPECT_FALSE(key.rows[0].caption.contains("шкала")) << key.rows[0].caption.toStdString();
    // Bounds are indexed by series, here 4, while the key's rows count only the marked curves, so
    // the same curve is row 1.
    const views::Bounds b = run.graphs().bounds()[4];
    EXPECT_TRUE(key.rows[1].caption.endsWith(QStringLiteral(" (шкала %1 … %2)")
                                                 .arg(FloatToStrF(b.lower, kernel::FloatFormat::general, 4, 0),
                                                      FloatToStrF(b.upper, kernel::FloatFormat::general, 4, 0))))
        << key.rows[1].caption.toStdString();
    run.graphs().hide();
    QLocale::setDefault(QLocale::system());
}

TEST(GraphColumns, PanelNumbersUseSeparatorsTheBitmapFontHas)
{
    struct Case {
        QLocale locale;
        std::string decimal, thousands;
    };
    // The characters in the comments are the locale's own separators where these differ from what
    // is expected. They are replaced by a plain comma, point or no-break space.
    const Case cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), ",", "\u00A0"},
        {QLocale(QLocale::English, QLocale::UnitedStates), ".", ","},
        {QLocale(QLocale::Arabic, QLocale::Egypt), ".", ","},        // U+066B, U+066C
        {QLocale(QLocale::French, QLocale::France), ",", "\u00A0"},  // U+202F between groups
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        const kernel::NumberSeparators separators = shell::panelSeparators();
        EXPECT_EQ(separators.decimal, c.decimal);
        EXPECT_EQ(separators.thousands, c.thousands);
        // The number 1283.25 has both a thousands group and decimals, so both separators occur: in
        // Russian it reads 1 283,25 with a no-break space.
        const std::string text = views::toPanelText(QString::fromStdString(
            kernel::formatNumber(1283.25, kernel::FloatFormat::number, 7, 2, separators)));
        // A question mark would stand for a character that could not be carried over into the
        // panel's text.
        EXPECT_EQ(text.find('?'), std::string::npos) << text;
    }
    QLocale::setDefault(QLocale::system());
}

namespace {
// The plot drawn the plain way, every stroke of every curve whole: the reference
// the graphs window's picture must keep.
class EveryStrokePlot : public views::GraphPlot {
public:
    using GraphPlot::GraphPlot;

protected:
    // Returns one entry for each curve in the given order, each with all of its points, so nothing
    // is dropped because another stroke covers it. The curves come by value, which allows their
    // points to be moved into the result.
    std::vector<views::Strips> strokesToDraw(std::vector<std::vector<views::CurvePoint>> curves) const override
    {
        std::vector<views::Strips> strips;
        for (auto& points : curves)
            strips.push_back({std::move(points), {0}});
        return strips;
    }
};
} // namespace

TEST(GraphCurves, LeavingOutCoveredStrokesKeepsThePicture)
{
    // Every curve checked: dadidavi's dense bands lie over one another.
    for (const TableProgram* program : {&gyroaccel::windowsDescription(), &gimbal::windowsDescription(), &dadidavi::windowsDescription()}) {
        SCOPED_TRACE(program->instrument.program);
        OwnedRun run(*program);
        // Every curve is marked, so that strokes cover one another as often as possible and
        // leaving some out has an effect to be tested.
        for (int i = 0; i < run.chooser().count(); ++i)
            run.chooser().curveList->item(i)->setCheckState(Qt::Checked);
        run.graphs().showKey->setChecked(false);   // the strokes alone
        run.graphs().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
        // The reference plot painted in the window's panel, from the window's controls.
        OpenGLPanel& panel = *run.graphs().panel;
        EveryStrokePlot reference(program->views, run.runView());
        // Kept to be put back after the grab. The replacement captures the reference plot and
        // other local variables by reference and must not be called once this pass of the loop has
        // ended.
        const std::function<void()> ownPaint = panel.OnPaint;
        panel.OnPaint = [&] {
            // The reference plot has a surface size of its own, which is set to the panel's device
            // pixels. Frame and text come from the window, so the two pictures can differ only
            // through the strokes chosen.
            reference.setSurface(panel.devicePixelWidth(), panel.devicePixelHeight(), panel.devicePixelRatioF());
            reference.paint(run.graphs().plotFrame(), run.graphs().panelText());
        };
        // Grabbing paints the panel afresh and so calls whichever OnPaint is set: first the
        // reference, then, once it has been put back, the window's own.
        const QImage whole = panel.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        panel.OnPaint = ownPaint;
        const QImage visible = panel.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(whole.size(), visible.size());
        int curvePixels = 0, differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb p = whole.pixel(x, y);
                curvePixels += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);   // coloured: a curve
                differing += p != visible.pixel(x, y);
            }
        // Makes sure that the comparison is not made on a nearly empty plot. For a panel of 830 by
        // 361 pixels, 299630 in all, this asks for more than 14981 coloured pixels, while the
        // limit below allows 29 that differ.
        EXPECT_GT(curvePixels, whole.width() * whole.height() / 20);
        // A clipped stroke's new end point may round a pixel at a band's tip the
        // other way: a handful, never a visible change.
        EXPECT_LE(differing, whole.width() * whole.height() / 10000);
        run.graphs().hide();
    }
}

namespace {

// Answers the next file dialog with `path`, then does `then`.
void chooseFileNext(const QString& path, std::function<void()> then = {})
{
    // The path and the follow-up are captured by value, because the callback runs after this
    // function has returned.
    onNextModal([path, then](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog, got " << w->metaObject()->className();
        // selectFile leaves the name field alone while it has the focus, which it has
        // once the dialog is active (it depends on the window system's timing).
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class; being virtual, it still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
        // Runs before the dialog's event loop hands control back to the saving code. A test can
        // use it to prepare for the next window, such as an error message or the save's progress.
        if (then)
            then();
    });
}

QImage png(const fs::path& file)
{
    // Converted to the format of the grabbed images so that pixels can be compared directly. A
    // file that cannot be read gives a null image, whose size matches no grab.
    return QImage(QString::fromStdString(file.string()), "PNG").convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ResultFiles, PicturesAndDataAreSavedAsShownAndAsGyroExportWritesThem)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(result_files::proposedName("графики", QDateTime(QDate(2026, 12, 15), QTime(14, 30)), "png"),
              "gui_tests_графики_2026-12-15_1430.png");
    TempFolder folder;
    OwnedRun run(gimbal::windowsDescription());
    run.chooser().curveList->item(0)->setCheckState(Qt::Checked);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    // In the panel's context menu, with their shortcuts.
    EXPECT_EQ(run.graphs().panel->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(run.graphs().panel->actions().contains(run.graphs().savePicture));
    EXPECT_EQ(run.graphs().saveData->shortcut(), QKeySequence("Ctrl+Shift+S"));

    const fs::path picture = folder.path() / "graphs.png";
    chooseFileNext(QString::fromStdString(picture.string()));
    // A figure for the report: playback on, yet no time line in it.
    run.playback.setIndex(run.series.shown() / 3);
    const QImage panel = run.graphs().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // The time line's column in the grabbed image. The width is taken from the image and not from
    // the widget, because the grab has device pixels.
    const int line = static_cast<int>(std::lround((*run.graphs().cursorX() + run.graphs().A()) /
                                                  (2 * run.graphs().A()) * panel.width()));
    run.graphs().savePicture->trigger();
    const QImage figure = png(picture);
    EXPECT_EQ(result_files::lastFolder(), QString::fromStdString(folder.path().string()));
    // The figure adds a strip of titles above the panel's picture and a caption below it, so it
    // must be clearly taller.
    ASSERT_GT(figure.height(), panel.height() + 60);
    const qreal ratio = run.graphs().panel->devicePixelRatioF();
    // Within the figure the plot starts 12 logical pixels from the left and 30 from the top.
    // Multiplied by the screen's density this gives the image's own pixels.
    const QRect plotPlace(qRound(12 * ratio), qRound(30 * ratio), panel.width(), panel.height());
    auto darkIn = [](const QImage& image, QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(image.pixel(x, y)) < 60;
        return n;
    };
    // The strip is three pixels wide and, on a panel 361 pixels high, has 301 rows. An unbroken
    // black line gives at least one dark pixel in each row, while the figure may have only a few
    // stray ones there.
    EXPECT_GT(darkIn(panel, QRect(line - 1, 20, 3, panel.height() - 60)), 200);   // the time line on the panel
    EXPECT_LT(darkIn(figure, QRect(plotPlace.left() + line - 1, 50, 3, panel.height() - 60)), 20);
    EXPECT_GT(darkIn(figure, QRect(0, 0, figure.width(), plotPlace.top())), 80);   // the columns' titles
    EXPECT_GT(darkIn(figure, QRect(0, figure.height() - qRound(24 * ratio), figure.width(), qRound(24 * ratio))),
              80);   // the caption line
    // The key where the figure's own paint put it (its values those of the first
    // sample, not the time line's: its size, and so its best place, may differ).
    const QImage again = run.graphs().figure();
    // keyRect() describes the latest painting, which is why figure() is called once more just
    // before it. The rectangle is in the plot's coordinates and is shifted by plotPlace to find it
    // in the file.
    const QRect figureKey = run.graphs().plot().keyRect();
    EXPECT_EQ(again.size(), figure.size());
    EXPECT_GT(darkIn(figure, figureKey.translated(plotPlace.topLeft())), 20);
    EXPECT_TRUE(run.graphs().figureCaption().startsWith("gui_tests; t = 0 … ")) << run.graphs().figureCaption().toStdString();
    // Playback goes back to the start after the figure's checks, which needed it part way through
    // the run.
    run.playback.setIndex(0);

    // The data: byte for byte what gyro_export prints for the same file.
    const fs::path data = folder.path() / "graphs.csv";
    chooseFileNext(QString::fromStdString(data.string()));
    run.graphs().saveData->trigger();
    std::string expected;
    // Neither a file nor a variant is named, so the export works from the default folder's data,
    // the same as the window's run.
    ASSERT_FALSE(exportCsv({.program = "gimbal_sim", .paramsFile = std::nullopt, .variant = std::nullopt, .stats = false,
                            .defaultFolder = fs::path(GYRO_SOURCE_DIR) / "gimbal_sim"},
                           expected));
    EXPECT_EQ(kernel::readWholeFile(data).value_or("<none>"), expected);

    // For a spreadsheet: what gyro_export --excel prints.
    const fs::path spreadsheet = folder.path() / "graphs_excel.csv";
    chooseFileNext(QString::fromStdString(spreadsheet.string()));
    run.graphs().saveSpreadsheet->trigger();
    ASSERT_FALSE(exportCsv({.program = "gimbal_sim", .paramsFile = std::nullopt, .variant = std::nullopt, .stats = false,
                            .defaultFolder = fs::path(GYRO_SOURCE_DIR) / "gimbal_sim", .excel = true},
                           expected));
    EXPECT_EQ(kernel::readWholeFile(spreadsheet).value_or("<none>"), expected);
    // The three leading bytes are the UTF-8 byte order mark, by which spreadsheets recognise the
    // encoding. Searching backwards from position 0 can only match at the very start, so this is a
    // test for a prefix.
    EXPECT_EQ(expected.rfind("\xEF\xBB\xBFТочка;t, с;Beta, рад;Alfa, рад;", 0), 0u);

    // A write that fails is reported and leaves no file behind.
    {
        // Held by this block alone, so the pictures and files written further down are not
        // limited.
        const FileSizeLimit nothingFits(0);
        const fs::path failed = folder.path() / "failed.csv";
        SeenMessage failure;
        // The error message comes after the file dialog, so its callback is registered only once
        // the dialog has been answered.
        chooseFileNext(QString::fromStdString(failed.string()), [&] { closeNextMessage(failure); });
        run.graphs().saveData->trigger();
        EXPECT_TRUE(failure.seen);
        EXPECT_TRUE(failure.text.startsWith("Не удалось сохранить файл")) << failure.text.toStdString();
        EXPECT_FALSE(fs::exists(failed));
    }
    // "Отмена" in the save's progress leaves no file behind.
    {
        const fs::path cancelled = folder.path() / "cancelled.csv";
        bool cancelPressed = false;
        // The progress dialog appears while saveData is still busy inside trigger(), so a timer
        // looks for it from within the event loop.
        auto* poll = new QTimer(&run.graphs());
        QObject::connect(poll, &QTimer::timeout, [&] {
            if (auto* progress = run.graphs().findChild<QProgressDialog*>()) {
                progress->cancel();
                cancelPressed = true;
                // Stopped after the first find, so cancel() is not called again.
                poll->stop();
            }
        });
        chooseFileNext(QString::fromStdString(cancelled.string()), [poll] { poll->start(0); });
        run.graphs().saveData->trigger();
        // Confirms that the progress was really met. Otherwise a save that never showed it would
        // not have tested the cancelling.
        EXPECT_TRUE(cancelPressed);
        EXPECT_FALSE(fs::exists(cancelled));
        // The timer's parent is the window, which outlives this block, while its callback refers
        // to the block's local variables. Deleting it here ends the connection in time.
        delete poll;
    }
    // Exactly graphs.png, graphs.csv and graphs_excel.csv. The count would also reveal a partly
    // written file left under another name.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
    run.graphs().hide();

    // The phase portrait's picture and the scene's frame.
    run.phase().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.phase()));
    chooseFileNext(QString::fromStdString((folder.path() / "phase.png").string()));
    // The portrait is saved as it stands on the screen, without added titles, so the file must
    // equal a fresh grab pixel for pixel.
    run.phase().savePicture->trigger();
    EXPECT_EQ(png(folder.path() / "phase.png"),
              run.phase().portrait->grab().toImage().convertToFormat(QImage::Format_RGB32));
    run.phase().hide();
    run.visualization().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.visualization()));
    chooseFileNext(QString::fromStdString((folder.path() / "frame.png").string()));
    run.visualization().saveFrame->trigger();
    // The scene as shown, with the program and the time written into its lower left corner.
    const QImage frame = png(folder.path() / "frame.png");
    const QImage scene = run.visualization().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), scene.size());
    // The text may change only the left half of the lowest 24 logical pixels. Differences are
    // counted separately inside and outside that area, and outside none is allowed.
    const int corner = static_cast<int>(24 * run.visualization().panel->devicePixelRatioF());
    int changedCorner = 0, changedElsewhere = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != scene.pixel(x, y))
                ++(x < frame.width() / 2 && y > frame.height() - corner ? changedCorner : changedElsewhere);
    EXPECT_GT(changedCorner, 50);
    EXPECT_EQ(changedElsewhere, 0);
    run.visualization().hide();
    QLocale::setDefault(QLocale::system());
}

TEST(ResultFiles, AZoomedWindowOffersToSaveOnlyWhatItShows)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TempFolder folder;
    OwnedRun run(gimbal::windowsDescription());
    run.chooser().curveList->item(0)->setCheckState(Qt::Checked);
    run.graphs().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.graphs()));
    run.graphs().zoomTo(0.1, 0.2);
    const views::SampleWindow shown = run.graphs().plot().window();
    // If the window began at sample 0, the first row of the file could not show whether only a
    // part was saved.
    ASSERT_GT(shown.first, 0);
    const fs::path data = folder.path() / "shown.csv";
    QString asked;
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        asked = box->text();
        // Prepared before Yes is clicked, because the file dialog follows that answer.
        chooseFileNext(QString::fromStdString(data.string()));
        box->button(QMessageBox::Yes)->click();
    });
    run.graphs().saveSpreadsheet->trigger();
    EXPECT_TRUE(asked.startsWith("Сохранить только показанный отрезок (t = 0,1 … ")) << asked.toStdString();
    const std::string text = kernel::readWholeFile(data).value_or("");
    // Each line ends with a newline, so their number is the header plus one row for each shown
    // sample.
    const auto lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_EQ(lines, 1 + shown.count());   // the header and the shown samples
    // The position after the header's newline. From there to the first semicolon stands the sample
    // number of the first data row, which counts from the start of the run and not of the window.
    const std::size_t second = text.find('\n') + 1;
    EXPECT_EQ(text.substr(second, text.find(';', second) - second), std::to_string(shown.first));
    run.graphs().hide();
    QLocale::setDefault(QLocale::system());
}

TEST(ResultFiles, TheVectorFigureDrawsWhatThePanelShows)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    OwnedRun run(gimbal::windowsDescription());
    run.chooser().curveList->item(1)->setCheckState(Qt::Checked);
    GraphsWindow& graphs = run.graphs();
    graphs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graphs));
    const QImage panel = graphs.panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = graphs.panel->devicePixelRatioF();

    // The same drawing by QPainter onto an image of the page at the panel's density.
    const QSizeF page = graphs.vectorFigureSize();
    // The page is measured in logical pixels. The image has ratio times as many, and the painter
    // is scaled by the same ratio, so the plot comes out at the panel's density.
    QImage drawn((page * ratio).toSize(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        // The block ends the painter before the image is read, as painting is only complete then.
        QPainter painter(&drawn);
        painter.scale(ratio, ratio);
        graphs.drawVectorFigure(painter);
    }
    // Cuts out the plot at the same offsets of 12 and 30 logical pixels as in the saved picture,
    // in the panel's size, so equal coordinates mean the same place.
    const QImage plot = drawn.copy(QRect(QPoint(qRound(12 * ratio), qRound(30 * ratio)), panel.size()));
    // Every curve pixel of the panel has one of the drawing within two pixels.
    auto curve = [](QColor c) { return c.saturation() > 120 && c.value() > 80; };
    int panelCurve = 0, matched = 0;
    // The border of two pixels keeps the search around each pixel inside the image.
    for (int y = 2; y < panel.height() - 2; ++y)
        for (int x = 2; x < panel.width() - 2; ++x) {
            if (!curve(panel.pixelColor(x, y)))
                continue;
            ++panelCurve;
            bool near = false;
            // Searches the 5 by 5 pixels around the same place and stops at the first match. Lines
            // drawn by OpenGL and by QPainter may lie a pixel apart.
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx)
                    near = curve(plot.pixelColor(x + dx, y + dy));
            matched += near;
        }
    ASSERT_GT(panelCurve, 500);
    // Of 1000 curve pixels at least 971 must be matched. The comparison runs from the panel to the
    // drawing, so it finds curves that are missing from the figure.
    EXPECT_GT(matched, panelCurve * 97 / 100);

    // As PDF: a page of that size, the plot's lines as paths.
    const QByteArray pdf = graphs.vectorFigure();
    // Every PDF file starts with these characters, and the size rules out a page with nothing
    // drawn on it.
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_GT(pdf.size(), 10000);
    // Its time axis, to the run's end at 0,3999 s, marked at round times.
    const QString text = pdfText(pdf);
    for (const char* mark : {"0,05", "0,1", "0,15", "0,35"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(mark))) << mark << " in " << text.toStdString();
    // A tenth of 0,3999 is 0,03999, the label that an axis split into equal parts of the run would
    // have.
    EXPECT_FALSE(text.contains("0,03999")) << text.toStdString();
    graphs.hide();
    QLocale::setDefault(QLocale::system());
}

TEST(ResultFiles, TheFileDialogSpeaksRussian)
{
    QFileDialog dialog;
    // A native dialog has the system's texts. Qt's own takes its labels from the translation
    // loaded in the application, which is what is tested.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The accept button is named after the mode, so the save mode has to be set before its label
    // is read.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "&Сохранить");
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), "Отмена");
}
