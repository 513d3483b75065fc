/*
 * Drives the windows of both direction gyro programs the way a user would and checks captions,
 * files on disk, computed series, read-outs and rendered pixels. The fixture copies a program's
 * default files into a temporary folder and builds its windows over them, so a test can rewrite or
 * delete those files freely. Data runs from the variant file through the controller's parameters
 * into the series, and from there by the playback index into the scene. A modal dialog holds up
 * the click that opened it, so its handler has to be queued before that click, and a dialog opened
 * from a dialog needs a handler queued inside the first one.
 */
#include <cmath>
#include <fstream>
#include <numbers>

#include <QSet>
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>

#include "common/kernel/text_io.h"
#include "common/shell/opengl_panel.h"
#include "common/shell/playback.h"
#include "common/shell/toolkit.h"
#include "common/shell/visualization_window.h"
#include "common/views/chooser_window.h"
#include "common/views/graphs_window.h"
#include "common/views/measures_window.h"
#include "common/views/phase_window.h"
#include "common/views/study_window.h"
#include "direction_gyro/windows/main_window.h"
#include "direction_gyro/windows/picture.h"
#include "direction_gyro/windows/parameter_editor.h"
#include "direction_gyro/windows/scene.h"
#include "direction_gyro/windows/startup.h"
#include "orthodrome_sim/model.h"
#include "orthodrome_sim/program.h"
#include "pendulum_sim/model.h"
#include "pendulum_sim/program.h"
#include "tests/gui/gui_helpers.h"
#include "tests/gui/key_place.h"
#include "tests/gui/number_style.h"
#include "tests/gui/picture_texts.h"
#include "tests/read_only_folder.h"

namespace fs = std::filesystem;
using namespace direction_gyro;
using namespace shell;
using namespace views;

namespace {

// A without-gimbal file of 22 lines: the values given by line, the rest 0, each
// with a comment.
std::string variantText(std::initializer_list<std::pair<int, double>> values)
{
    // Lines count from 0 here, while the programs' messages count from 1. A line that is not given
    // stays 0, the last value wins if one is given twice, and a number outside 0..21 would write
    // past the array. The captions "строка N" matter too: the comparison of runs shows them as the
    // names of changed values.
    double lines[22] = {};
    for (const auto& [line, value] : values)
        lines[line] = value;
    std::string text;
    for (int i = 0; i < 22; ++i)
        text += kernel::formatSignificant17(lines[i]) + ", строка " + std::to_string(i) + "\n";
    return text;
}

// A rotor at rest: spinning with momentum H, tilted by beta0, nothing acting on it.
std::string restingRotor(double H, double beta0)
{
    return variantText({{0, 0.001}, {1, 0.01}, {2, 1}, {7, 0.02}, {8, H}, {21, beta0}});
}

// One program's windows over copies of its default files and the texture, named
// as if the executable were <program>.exe in that folder.
class DirectionGyroWindows : public testing::Test {
protected:
    void open(const WindowsProgram& program, const QLocale& locale = QLocale(QLocale::Russian, QLocale::Russia))
    {
        // The default locale belongs to the whole process. It is set before the windows exist so
        // that their numbers are in the wanted style from the start, and TearDown puts the
        // system's locale back.
        QLocale::setDefault(locale);
        const fs::path source = fs::path(GYRO_SOURCE_DIR) / program.core.program;
        for (GimbalVariant v : {GimbalVariant::without, GimbalVariant::with}) {
            const std::string name = std::string(program.core.program) + program.core.suffix(v);
            fs::copy_file(source / name, folder.path() / name);
        }
        fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "direction_gyro" / "textur1.bmp", folder.path() / "textur1.bmp");
        // Kept as a pointer, so the description has to outlive the test. file(), and through it
        // fileText() and write(), dereference it and can be called only after open().
        program_ = &program;
        w = createWindows(program, folder.path() / (std::string(program.core.program) + ".exe"));
        w.main->show();
    }
    void TearDown() override
    {
        // The pointers are still null when a test ended before open() had built the windows, so
        // each is checked before it is hidden.
        if (w.visualization)
            w.visualization->hide();
        if (w.main)
            w.main->hide();
        QLocale::setDefault(QLocale::system());
    }

    MainWindow& main() { return *w.main; }
    VisualizationWindow& vis() { return *w.visualization; }
    fs::path file(GimbalVariant v = GimbalVariant::without) const
    {
        return variantFilePath(folder.path() / (std::string(program_->core.program) + ".exe"), program_->core, v);
    }
    std::string fileText(GimbalVariant v = GimbalVariant::without) const
    {
        return kernel::readWholeFile(file(v)).value_or("<none>");
    }
    void write(const std::string& text, GimbalVariant v = GimbalVariant::without)
    {
        // Binary mode keeps the line breaks and bytes exactly as given, which the byte-for-byte
        // comparisons rely on.
        std::ofstream(file(v), std::ios::binary | std::ios::trunc) << text;
    }

    // "Визуализация", the scene window closed again as soon as it shows.
    bool visualizeAndClose()
    {
        // Stays false when no dialog opens or when a different one comes up, such as an error
        // message. That other dialog is closed as well, so the click below returns and the test
        // fails on the result instead of hanging.
        bool shown = false;
        onNextModal([&](QWidget* modal) {
            shown = modal == w.visualization.get();
            modal->close();
        });
        main().visualizationButton->click();
        return shown;
    }

    // The scene window shown (not modally) after a run, for driving and reading back.
    void showScene()
    {
        // Takes the steps one by one: load the file, allocate the series (a value that tests true
        // is an error), run, show. A failed ASSERT leaves this helper but not the calling test,
        // which then goes on without a scene.
        ASSERT_TRUE(main().controller().loadParameters().ok());
        ASSERT_FALSE(main().controller().allocateSeries());
        ASSERT_TRUE(main().runModel());
        vis().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vis()));
    }
    // "Параметры расчета", the editor accepted as it stands and "Yes" to recompute.
    void recompute()
    {
        // The answer to the recompute prompt is queued before "accept" is clicked, because that
        // click does not return until the prompt has been answered.
        onNextModal([&](QWidget* editor) {
            onNextModal([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click(); },
                        editor);
            w.editor->acceptButton->click();
        });
        main().parametersButton->click();
    }
    QImage frameAt(int index)
    {
        w.playback->setIndex(index);
        // RGB32 has no varying alpha, so two frames can be compared pixel by pixel as whole
        // integers.
        return vis().panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    static bool red(const QColor& c) { return c.red() > 150 && c.green() < 60 && c.blue() < 60; }
    static bool blue(const QColor& c) { return c.blue() > 120 && c.red() < 60 && c.green() < 60; }
    // Green is judged partly by ratio, so shaded surfaces still count: at a green of 130 the red
    // may reach 77, at 250 it may reach 149.
    static bool green(const QColor& c) { return c.green() > 120 && c.red() < 0.6 * c.green() && c.blue() < 60; }
    static bool olive(const QColor& c)
    {
        // Olive is red and green within 20 of each other with almost no blue. A pixel accepted by
        // red() cannot pass here, since its red and green lie more than 90 apart.
        return c.red() > 60 && c.blue() < 40 && std::abs(c.red() - c.green()) < 20;
    }

    // Declared before the windows: members are destroyed in reverse order, so the windows are gone
    // before the folder they work in.
    TempFolder folder;
    const WindowsProgram* program_ = nullptr;
    Windows w;
};

} // namespace

TEST_F(DirectionGyroWindows, StartsUpInOrderWithTheProgramsCaptionsAndReadsNothing)
{
    open(pendulum::windowsDescription());
    ASSERT_EQ(w.creationOrder.size(), 6u);
    EXPECT_EQ(w.creationOrder[0], w.main.get());
    EXPECT_EQ(w.creationOrder[1], w.editor.get());
    EXPECT_EQ(w.creationOrder[2], w.visualization.get());
    EXPECT_EQ(main().windowTitle(), "Гироскоп направления");
    EXPECT_EQ(main().withoutGimbal->text(), "Гиромаятник без карданова подвеса");
    EXPECT_EQ(main().withGimbal->text(), "Гиромаятник с кардановым подвесом");
    EXPECT_TRUE(main().withoutGimbal->isChecked());
    EXPECT_EQ(main().parametersButton->text(), "Параметры расчета");
    EXPECT_EQ(main().visualizationButton->text(), "Визуализация");
    EXPECT_EQ(main().runningLabel->text(), "Идет расчет...");
    EXPECT_FALSE(main().runningLabel->isVisible());
    EXPECT_FALSE(main().progressBar->isVisible());
    EXPECT_EQ(main().params().P[stopTime], 0.0f);   // the first run loads
    EXPECT_GE(main().width(), 633);
    EXPECT_EQ(main().height(), 422);
    // No OpenGL until the scene window opens: it is only owned by this one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    EXPECT_EQ(main().windowHandle()->surfaceType(), QSurface::RasterSurface);
    // Every caption fits its control.
    for (QWidget* control : {static_cast<QWidget*>(main().withoutGimbal), static_cast<QWidget*>(main().withGimbal),
                             static_cast<QWidget*>(main().parametersButton), static_cast<QWidget*>(main().visualizationButton)}) {
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
        EXPECT_LE(control->geometry().right(), main().width());
    }
}

// The texts of each program's picture clear of its lines.
class DirectionGyroPictures : public DirectionGyroWindows, public testing::WithParamInterface<const WindowsProgram*> {};

TEST_P(DirectionGyroPictures, NoTextTouchesTheDrawing)
{
    open(*GetParam());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    const TextsOnPicture seen = textsOnPicture(*main().picture, GetParam()->core.program);
    // Makes sure that text was found at all; without it a picture with no text would pass the next
    // check with 0 touching pixels.
    EXPECT_GT(seen.textPixels, 200);
    EXPECT_EQ(seen.touching, 0) << "first at " << seen.firstTouch.x() << ", " << seen.firstTouch.y();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, DirectionGyroPictures,
                         testing::Values(&orthodrome::windowsDescription(), &pendulum::windowsDescription()),
                         [](const testing::TestParamInfo<const WindowsProgram*>& info) {
                             return std::string(info.param->core.program);
                         });

namespace {

// The direction, in degrees from the horizontal (0..180, counter-clockwise on the
// screen), of the line the pixels of `colour` form in the right half of the picture.
std::optional<double> lineDirection(const QImage& image, const QColor& colour)
{
    // Fits a line to the coloured pixels through their moments: the sums give the covariance of x
    // and y, and its principal axis is the direction wanted. No edge detection is needed, and a
    // line several pixels thick gives the same direction as a thin one.
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x) {
            // A pixel counts when its three channel differences add up to 40 or less, which lets
            // slightly blended pixels in and leaves the other axes' colours out as long as they
            // are further away.
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) > 40)
                continue;
            sx += x, sy += y, sxx += double(x) * x, syy += double(y) * y, sxy += double(x) * y;
            ++n;
        }
    // Too few pixels give no reliable direction, so the line counts as not found.
    if (n < 40)
        return std::nullopt;
    const double cxx = sxx / n - sx / n * sx / n, cyy = syy / n - sy / n * sy / n, cxy = sxy / n - sx / n * sy / n;
    // The principal axis of the pixels; screen y grows downward.
    const double degrees = 0.5 * std::atan2(2 * cxy, cxx - cyy) * 180 / std::numbers::pi;
    // The half arctangent lies in -90..90 and is measured with y downward, so its sign is turned
    // and the result brought into 0..180. A line rising to the right at 45 degrees is measured as
    // -45: 45 + 180 = 225, and modulo 180 that is 45.
    return std::fmod(-degrees + 180, 180);
}

double apart(double a, double b)
{
    // A line has no front or back, so directions wrap round at 180 degrees: 179 and 1 differ by
    // 178, and min(178, 2) gives the true angle of 2.
    const double d = std::fabs(a - b);
    return std::min(d, 180 - d);
}

} // namespace

TEST(DirectionGyroPicture, SpinInnerAndOuterAxesAreDistinctLinesAsTheSceneHasThem)
{
    // Direction gyro: spin along ξ (horizontal), outer axis ζ (vertical), inner axis η
    // (the oblique depth). Gyro-pendulum: spin along ζ, inner along ξ, outer along η.
    struct Expected {
        direction_gyro::RotorAxis rotor;
        double spin, inner, outer;
    };
    const double depth = 45;   // η is drawn receding at 45 degrees
    for (const Expected e : {Expected{direction_gyro::RotorAxis::horizontal, 0, depth, 90},
                             Expected{direction_gyro::RotorAxis::vertical, 90, 0, depth}}) {
        QImage image(600, 290, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            direction_gyro::drawInstrumentPicture(painter, image.rect(), e.rotor);
        }
        const auto spin = lineDirection(image, direction_gyro::kSpinAxisColour);
        const auto inner = lineDirection(image, direction_gyro::kInnerAxisColour);
        const auto outer = lineDirection(image, direction_gyro::kOuterAxisColour);
        // A missing line stops the test here, before the empty optionals would be dereferenced
        // below.
        ASSERT_TRUE(spin && inner && outer);
        EXPECT_LT(apart(*spin, e.spin), 6) << *spin;
        EXPECT_LT(apart(*inner, e.inner), 6) << *inner;
        EXPECT_LT(apart(*outer, e.outer), 6) << *outer;
    }
}

TEST_F(DirectionGyroWindows, EachRunLoadsTheFileOfTheCheckedVariant)
{
    open(orthodrome::windowsDescription());
    EXPECT_TRUE(visualizeAndClose());
    EXPECT_EQ(main().controller().runs(), 1);
    EXPECT_EQ(main().params().P[gimbalLine8], 0.0f);   // without the gimbal: no frame inertias
    EXPECT_FLOAT_EQ(main().params().P[stopTime], 10.0f);
    // The shipped file stops at 10 s with a sample every 0.01 s, hence 1000 samples.
    EXPECT_EQ(main().controller().series().sampleCount, 1000);
    EXPECT_FALSE(main().progressShown().empty());
    EXPECT_EQ(main().progressShown().back(), 99);
    EXPECT_FALSE(main().runningLabel->isVisible());
    EXPECT_FALSE(main().progressBar->isVisible());

    EXPECT_TRUE(visualizeAndClose());   // nothing changed: no second run
    EXPECT_EQ(main().controller().runs(), 1);

    main().withGimbal->click();
    // Choosing the other variant discards the computed state at once, before any new file is
    // loaded. The next visualization therefore has to load and run again.
    EXPECT_FALSE(main().controller().computed());
    EXPECT_TRUE(visualizeAndClose());
    EXPECT_EQ(main().controller().runs(), 2);
    EXPECT_FLOAT_EQ(main().params().P[gimbalLine8], 0.005f);

    // Going back to the first variant costs a third run although its file has not changed: a
    // variant's results are not kept for a later return.
    main().withoutGimbal->click();
    EXPECT_TRUE(visualizeAndClose());
    EXPECT_EQ(main().controller().runs(), 3);
    EXPECT_EQ(main().params().P[gimbalLine8], 0.0f);
}

TEST_F(DirectionGyroWindows, AcceptedEditAsksToRecomputeAndNoKeepsTheOldResults)
{
    open(orthodrome::windowsDescription());
    ASSERT_TRUE(visualizeAndClose());
    const std::string before = fileText();
    // Plays one whole edit: open the editor, replace the stop time, accept, and answer the prompt.
    // It returns when the modal dialogs are closed, so the caller can check the file and the
    // results straight away.
    auto acceptStopTime = [&](const char* stop, QMessageBox::StandardButton answer, QString* question) {
        onNextModal([&, stop, answer, question](QWidget* editor) {
            auto* memo = w.editor->textEdit;
            QString text = memo->toPlainText();
            const int start = text.indexOf('\n', text.indexOf('\n') + 1) + 1;   // line 2: stopTime
            QTextCursor cursor(memo->document());
            cursor.setPosition(start);
            // The selection stops before the comma, so the caption survives and the file then
            // holds "5, Время".
            cursor.setPosition(text.indexOf(',', start), QTextCursor::KeepAnchor);   // the number
            cursor.insertText(QString::fromLatin1(stop));
            onNextModal(
                [answer, question](QWidget* box) {
                    // The cast gives null if the dialog is something other than a message box; the
                    // assertion then ends this handler instead of dereferencing null.
                    auto* message = qobject_cast<QMessageBox*>(box);
                    ASSERT_NE(message, nullptr);
                    *question = message->windowTitle() + "|" + message->text();
                    message->button(answer)->click();
                },
                editor);
            w.editor->acceptButton->click();
        });
        main().parametersButton->click();
    };
    QString question;
    acceptStopTime("5", QMessageBox::No, &question);
    EXPECT_EQ(question, " |Произвести перерасчет?");
    // After "No" the file and the results disagree on purpose: the file says 5 s, while the
    // parameters and the series still belong to the run of 10 s.
    EXPECT_NE(fileText(), before);
    EXPECT_NE(fileText().find("5, Время"), std::string::npos);
    EXPECT_EQ(main().controller().runs(), 1);   // the file changed, the results did not
    EXPECT_FLOAT_EQ(main().params().P[stopTime], 10.0f);
    EXPECT_TRUE(main().controller().computed());

    acceptStopTime("4", QMessageBox::Yes, &question);
    EXPECT_EQ(main().controller().runs(), 2);
    EXPECT_FLOAT_EQ(main().params().P[stopTime], 4.0f);
    // The new stop time of 4 s at a sample every 0.01 s gives 400 samples, which shows that the
    // accepted text was loaded and run.
    EXPECT_EQ(main().controller().series().sampleCount, 400);
}

TEST_F(DirectionGyroWindows, EscapeEndsARunAndLeavesTheCurrentResultsAndValues)
{
    open(orthodrome::windowsDescription());
    write(restingRotor(0.5, 0.1));
    ASSERT_TRUE(visualizeAndClose());
    // Taken by value, because the controller's series must be compared with what they held before
    // the interrupted run.
    const kernel::SeriesSet before = main().controller().series();
    const DirectionGyroParams params = main().params();

    // Ten million steps: Escape at 1 %, a click meanwhile reaches nothing.
    write(variantText({{0, 0.001}, {1, 0.01}, {2, 10000}, {7, 0.02}, {8, 0.6}, {21, 0.1}}));
    // An ordinary button on the main window that counts its clicks. It shows whether mouse input
    // gets through to the window's controls while a run is going on.
    QPushButton probe(&main());
    probe.show();
    int clicks = 0;
    QObject::connect(&probe, &QPushButton::clicked, [&] { ++clicks; });
    bool hintShown = false;
    main().onProgress = [&](int percent) {
        if (percent != 1)
            return;
        // Noted during the run, because the hint is hidden again by the time recompute() returns.
        hintShown = main().escapeHint->isVisible() && main().escapeHint->text() == "Esc — прервать";
        const QPoint centre = probe.rect().center();
        // The events are posted, not sent, so they wait for the run's own event processing. Qt
        // takes ownership of a posted event, which is why none is deleted here.
        QCoreApplication::postEvent(&probe, new QMouseEvent(QEvent::MouseButtonPress, centre, probe.mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(&probe, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                            probe.mapToGlobal(centre), Qt::LeftButton, {}, {}));
        // Posted after the mouse events and therefore behind them in the queue: the click has had
        // its chance to arrive before Escape ends the run.
        QCoreApplication::postEvent(&main(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    };
    recompute();
    ASSERT_FALSE(main().progressShown().empty());
    // The run was asked to stop at 1 %. A few percent of slack are allowed, while a run that
    // ignored Escape would go on far beyond 5.
    EXPECT_LT(main().progressShown().back(), 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(hintShown);
    EXPECT_FALSE(main().progressBar->isVisible());
    EXPECT_FALSE(main().escapeHint->isVisible());
    EXPECT_TRUE(main().runStatus->isVisible());
    EXPECT_EQ(main().runStatus->text(), "Расчет прерван: показаны результаты прежнего расчета.");
    EXPECT_EQ(main().controller().runs(), 1);
    EXPECT_TRUE(main().controller().computed());
    EXPECT_EQ(main().params().P, params.P);
    const kernel::SeriesSet& after = main().controller().series();
    EXPECT_EQ(after.sampleCount, before.sampleCount);
    EXPECT_EQ(after.recorded, before.recorded);
    // The whole capacity is compared and not just the recorded samples, so values left behind the
    // last sample by the interrupted run would be noticed too.
    for (int r = 0; r < after.count(); ++r)
        EXPECT_TRUE(std::equal(after[r], after[r] + after.capacity(), before[r], before[r] + before.capacity()));
}

TEST_F(DirectionGyroWindows, WindowClosedDuringARunClosesOnceItHasEnded)
{
    open(orthodrome::windowsDescription());
    write(restingRotor(0.5, 0.1));
    ASSERT_TRUE(visualizeAndClose());
    // 300 s at a step of 0.001 s are 300,000 steps, enough for the progress to pass 1 % and 50 %
    // separately.
    write(variantText({{0, 0.001}, {1, 0.01}, {2, 300}, {7, 0.02}, {8, 0.6}, {21, 0.1}}));
    bool openAfterTheClose = false;
    main().onProgress = [&](int percent) {
        // The close is requested at 1 % and the window looked at again at 50 %. It must still be
        // visible then, since the run is still working on behalf of this window, and hidden after
        // the run has returned.
        if (percent == 1)
            QCoreApplication::postEvent(&main(), new QCloseEvent);
        if (percent == 50)
            openAfterTheClose = main().isVisible();
    };
    recompute();
    EXPECT_TRUE(openAfterTheClose);
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(main().controller().runs(), 1);   // the program is ending: nothing of the run is taken
}

TEST_F(DirectionGyroWindows, GraphsCompareWithThePreviousRunOfTheSameVariant)
{
    open(orthodrome::windowsDescription());
    write(restingRotor(0.5, 0.1));
    ASSERT_TRUE(visualizeAndClose());
    // A first run has nothing before it, so there is no compared series yet.
    EXPECT_FALSE(main().controller().comparedRun().series);
    // The second run tilted less: the previous beta lies above the current one.
    write(restingRotor(0.6, 0.05));
    recompute();
    ASSERT_EQ(main().controller().runs(), 2);
    const ComparedRun compared = main().controller().comparedRun();
    ASSERT_TRUE(compared.series);
    // Momentum 0.5 to 0.6 and starting beta 0.1 to 0.05 are the two differing lines. The unchanged
    // ones must not be listed.
    ASSERT_EQ(compared.changes.size(), 2u);
    EXPECT_STREQ(compared.changes[0].identifier, "строка 8");   // the line's caption in the file

    GraphsWindow& graphs = *w.graphs;
    // Curve 3 is beta, the angle whose starting value differs between the two runs. Its index also
    // serves for the statistics and the bounds below.
    w.chooser->curveList->item(3)->setCheckState(Qt::Checked);
    graphs.showPrevious->setChecked(true);
    graphs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graphs));
    graphs.panel->Repaint();
    EXPECT_EQ(graphs.legend(), "Предыдущий расчет: строка 8 0,5 → 0,6; строка 21 0,1 → 0,05");
    // The scales cover both runs while the comparison is shown, the current one alone after.
    EXPECT_GE(graphs.bounds()[3].upper, compared.series->stats[3].max);
    // With the comparison off, the upper bound has to fall below the previous run's maximum of
    // about 0.1. A bound that stayed up would show that the old run still takes part in the
    // scaling.
    graphs.showPrevious->setChecked(false);
    graphs.panel->Repaint();
    EXPECT_LT(graphs.bounds()[3].upper, compared.series->stats[3].max);
    graphs.hide();

    // The other variant has no run before it to compare with.
    main().withGimbal->click();
    EXPECT_FALSE(main().controller().comparedRun().series);
}

TEST_F(DirectionGyroWindows, ReadOnlyFolderExplainsItselfAndKeepsTheTypedText)
{
    open(pendulum::windowsDescription());
    const std::string before = fileText();
    SeenMessage message;
    QString kept;
    {
        // The write protection covers the editing alone; it ends with this block, before the file
        // is read back.
        const ReadOnlyFolder installed(folder.path());
        onNextModal([&](QWidget* editor) {
            w.editor->textEdit->setPlainText(QString::fromStdString(restingRotor(0.3, 0)));
            // Queued before "accept" is clicked, since the click is held up until the message
            // about the folder has been closed.
            closeNextMessage(message, editor);
            w.editor->acceptButton->click();
            kept = w.editor->isVisible() ? w.editor->textEdit->toPlainText() : QString();
            // The refused write leaves the editor open, so it has to be cancelled here; otherwise
            // the click on the parameters button would never return. The typed text is copied
            // before that.
            w.editor->cancelButton->click();
        });
        main().parametersButton->click();
    }
    EXPECT_TRUE(message.text.startsWith("Папка программы закрыта для записи:")) << message.text.toStdString();
    EXPECT_EQ(kept.toStdString(), restingRotor(0.3, 0));
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(main().controller().runs(), 0);
}

TEST_F(DirectionGyroWindows, CancelWritesNothingAndAsksNothing)
{
    open(orthodrome::windowsDescription());
    const std::string before = fileText();
    onNextModal([&](QWidget*) {
        w.editor->textEdit->appendPlainText("123, not saved");
        w.editor->cancelButton->click();
    });
    main().parametersButton->click();   // a prompt would fail the next test's modal wait
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(main().controller().runs(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct FailedLoad {
    const char* name;
    std::string text;       // the variant file; empty: no file
    const char* message;    // the start of the message (after the path where it has one)
};

class DirectionGyroFailedLoad : public DirectionGyroWindows, public testing::WithParamInterface<FailedLoad> {};

TEST_P(DirectionGyroFailedLoad, IsReportedAndRunsNothing)
{
    open(orthodrome::windowsDescription());
    if (GetParam().text.empty())
        fs::remove(file());
    else
        write(GetParam().text);
    SeenMessage seen;
    closeNextMessage(seen);
    main().visualizationButton->click();
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.caption, "Ошибка");
    EXPECT_TRUE(seen.text.contains(QString::fromUtf8(GetParam().message))) << seen.text.toStdString();
    EXPECT_EQ(main().controller().runs(), 0);
    EXPECT_FALSE(main().controller().computed());
    EXPECT_FALSE(vis().isVisible());
    // A load either takes over the whole set or nothing. In the "bad_line" case the first line
    // reads well as 0.001, yet the step must still be 0 after the second line has failed.
    EXPECT_EQ(main().params().P[calcStep], 0.0f);   // nothing of the set changed
}

// Three ways to fail: no file, a second line whose value is no number, and a file with too few
// lines. The names become part of the test names, so they are limited to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionGyroFailedLoad,
    testing::Values(FailedLoad{"missing", "", "orthodrome_sim_n.dat\". нет такого файла или папки (No such file or directory)"},
                    FailedLoad{"bad_line", "0.001, шаг\nabc, печать\n", "'abc' is not a valid floating point value"},
                    FailedLoad{"short", "0.001, a\n0.01, b\n1, c\n", "содержит 3 строки"}),
    [](const testing::TestParamInfo<FailedLoad>& info) { return std::string(info.param.name); });

TEST_F(DirectionGyroWindows, EditorShowsTheNutationAndThePrecessionTheTextGives)
{
    open(orthodrome::windowsDescription());
    // H = 0.4, J = 0.02: nutation at 20 1/s; m g l = 0.05 · 9.81 · 0.04: precession at 0.04905 1/s.
    write(variantText({{0, 0.001}, {1, 0.01}, {2, 1}, {3, 0.05}, {6, 9.81}, {7, 0.02}, {8, 0.4}, {9, 0.04}}));
    QString shown, edited;
    onNextModal([&](QWidget*) {
        // 20 / 2π = 3.1831 Hz for the nutation. The precession is 0.05 · 9.81 · 0.04 / 0.4 =
        // 0.04905 1/s, which times 180 / π and 3600 is 10117 degrees an hour.
        shown = w.editor->frequencies->text();
        QString text = w.editor->textEdit->toPlainText();
        // The editor holds 0.4 as written with 17 significant digits, 19 characters in all.
        // Doubling H doubles the nutation to 40 and halves the precession to 0.024525, and the
        // label has to follow without "accept".
        text.replace(text.indexOf("0.40000000000000002"), 19, "0.8");   // H doubled
        w.editor->textEdit->setPlainText(text);
        edited = w.editor->frequencies->text();
        w.editor->cancelButton->click();
    });
    main().parametersButton->click();
    EXPECT_TRUE(shown.startsWith("Нутация H/J: ω = 20 1/с, f = 3,1831 Гц\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Прецессия от небаланса m·g·l/H: 0,04905 1/с (10117 °/ч)")) << shown.toStdString();
    EXPECT_TRUE(edited.startsWith("Нутация H/J: ω = 40 1/с")) << edited.toStdString();
    EXPECT_TRUE(edited.contains("m·g·l/H: 0,024525 1/с")) << edited.toStdString();
}

TEST_F(DirectionGyroWindows, ParameterSetsAreOpenedSavedAndResetWithoutTouchingTheWorkingFile)
{
    open(orthodrome::windowsDescription());
    main().withGimbal->click();   // with the gimbal
    const std::string working = *kernel::readWholeFile(file(GimbalVariant::with));
    // An assignment of this variant, the other variant's set, another program's file.
    std::string assignmentText = working;
    // The search includes the line break so that just a value at the start of a line matches, and
    // the + 1 leaves that break in place while the five characters "0.4, " are replaced.
    assignmentText.replace(assignmentText.find("\n0.4, ") + 1, 5, "0.5, ");
    const fs::path assignment = folder.path() / "задание.dat";
    ASSERT_TRUE(kernel::writeFileAtomically(assignment, assignmentText));
    const fs::path table = folder.path() / "gyroaccel_sim.dat";
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim" / "gyroaccel_sim.dat", table);
    const fs::path saved = folder.path() / "мой.dat";

    SeenMessage otherVariant, notASet;
    QString afterOpen, nominal;
    onNextModal([&](QWidget*) {
        ParameterEditor& editor = *w.editor;
        const QString before = editor.textEdit->toPlainText();
        // Each refusal opens a message inside openSet, so its closing is queued before the call.
        // Both refused files must leave the shown text as it was.
        closeNextMessage(otherVariant, &editor);
        EXPECT_FALSE(editor.openSet(file(GimbalVariant::without)));
        closeNextMessage(notASet, &editor);
        EXPECT_FALSE(editor.openSet(table));
        EXPECT_EQ(editor.textEdit->toPlainText(), before);
        EXPECT_TRUE(editor.openSet(assignment));
        afterOpen = editor.textEdit->toPlainText();
        // Saved straight after opening, so the copy must match the opened assignment byte for
        // byte. The reset to nominal values comes afterwards and must not reach this copy.
        EXPECT_TRUE(editor.saveSetAs(saved));
        editor.showNominalValues();
        nominal = editor.textEdit->toPlainText();
        editor.cancelButton->click();   // the working file is not written
    });
    main().parametersButton->click();
    EXPECT_TRUE(otherVariant.text.startsWith("Файл «orthodrome_sim_n.dat» — набор параметров варианта «Гироскоп "
                                             "направления без карданова подвеса»")) << otherVariant.text.toStdString();
    EXPECT_TRUE(notASet.text.startsWith("Файл «gyroaccel_sim.dat» — не набор параметров")) << notASet.text.toStdString();
    EXPECT_TRUE(afterOpen.contains("0.5, Собственный кинетический момент")) << afterOpen.toStdString();
    EXPECT_EQ(*kernel::readWholeFile(saved), assignmentText);
    const auto shipped = kernel::readWholeFile(fs::path(GYRO_SOURCE_DIR) / "orthodrome_sim" / "orthodrome_sim_k_n.dat");
    EXPECT_EQ(nominal.toStdString(), *shipped);
    EXPECT_EQ(*kernel::readWholeFile(file(GimbalVariant::with)), working);
}

// Lines 9–11 of the two programs' with-gimbal files hold the same quantities in
// another order: read by position, the inner frame's inertia would take the outer's.
TEST_F(DirectionGyroWindows, AnotherProgramsSetIsRefusedByItsCaptionsAndNamed)
{
    open(pendulum::windowsDescription());
    main().withGimbal->click();
    const fs::path other = folder.path() / "orthodrome_sim_k_n.dat";
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "orthodrome_sim" / "orthodrome_sim_k_n.dat", other);
    const fs::path own = folder.path() / "мой.dat";
    // The program's own set under an unrelated name. It has to open, which shows that a set is not
    // refused merely because its file is called something else.
    fs::copy_file(file(GimbalVariant::with), own);
    SeenMessage refused;
    bool ownOpened = false;
    QString before, after;
    onNextModal([&](QWidget*) {
        ParameterEditor& editor = *w.editor;
        before = editor.textEdit->toPlainText();
        closeNextMessage(refused, &editor);
        EXPECT_FALSE(editor.openSet(other));
        after = editor.textEdit->toPlainText();
        ownOpened = editor.openSet(own);
        editor.cancelButton->click();
    });
    main().parametersButton->click();
    EXPECT_TRUE(refused.text.startsWith("Файл «orthodrome_sim_k_n.dat» — набор параметров программы orthodrome_sim с "
                                        "кардановым подвесом: в нем строка 9 — «"))
        << refused.text.toStdString();
    EXPECT_TRUE(refused.text.contains("Откройте его в программе orthodrome_sim.")) << refused.text.toStdString();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(ownOpened);
}

TEST_F(DirectionGyroWindows, FiguresNameTheValuesThatDifferFromTheVariantsShippedFile)
{
    open(pendulum::windowsDescription());
    ASSERT_TRUE(main().controller().loadParameters().ok());
    EXPECT_TRUE(main().controller().nominalChanges().empty());
    std::string text = *kernel::readWholeFile(file());
    text.replace(0, text.find(','), "0.002");   // the step
    write(text);
    ASSERT_TRUE(main().controller().loadParameters().ok());
    const std::vector<kernel::ParameterChange> changes = main().controller().nominalChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_STREQ(changes[0].identifier, "Шаг расчета, с");
    EXPECT_EQ(changes[0].before, 0.001f);
    EXPECT_EQ(changes[0].after, 0.002f);
}

// The key in the corner where it hides the fewest curves, in both direction gyros.
class DirectionGyroKeys : public DirectionGyroWindows, public testing::WithParamInterface<const WindowsProgram*> {};

TEST_P(DirectionGyroKeys, TheGraphsKeyStandsWhereItHidesTheFewestCurves)
{
    open(*GetParam());
    ASSERT_TRUE(main().loadAndRun());
    for (int item : {0, 1, 2})
        w.chooser->curveList->item(item)->setCheckState(Qt::Checked);
    w.graphs->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.graphs.get()));
    expectKeyWhereItHidesLeast(*w.graphs);
    w.graphs->hide();
}
INSTANTIATE_TEST_SUITE_P(BothPrograms, DirectionGyroKeys,
                         testing::Values(&orthodrome::windowsDescription(), &pendulum::windowsDescription()));

// Every text of every window after a run, with the gimbal, in a Russian and an
// English locale: one style of numbers.
class DirectionGyroTexts : public DirectionGyroWindows,
                           public testing::WithParamInterface<std::pair<const char*, const WindowsProgram*>> {};

TEST_P(DirectionGyroTexts, EveryWindowWritesNumbersInOneStyle)
{
    const QLocale locale(QString::fromLatin1(GetParam().first));
    {
        open(*GetParam().second, locale);
        main().withGimbal->click();
        ASSERT_TRUE(main().loadAndRun());
        for (int item : {0, 1})
            w.chooser->curveList->item(item)->setCheckState(Qt::Checked);
        // The study window is not a member of Windows; it is looked up as a child of the main
        // window once this button has been clicked.
        main().studyButton->click();
        const std::vector<ShownText> texts =
            textsAfterARun({w.main.get(), w.editor.get(), w.graphs.get(), w.phase.get(), w.chooser.get(),
                            main().findChild<views::StudyWindow*>()},
                           *w.graphs);
        expectOneNumberStyle(texts, locale);
        // TearDown hides just the scene and main windows, so the remaining ones, the study window
        // included, are hidden here and do not stay open into the next case.
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
    }
}
INSTANTIATE_TEST_SUITE_P(BothLocales, DirectionGyroTexts,
                         testing::Values(std::pair{"ru_RU", &orthodrome::windowsDescription()},
                                         std::pair{"en_US", &orthodrome::windowsDescription()},
                                         std::pair{"ru_RU", &pendulum::windowsDescription()},
                                         std::pair{"en_US", &pendulum::windowsDescription()}));

TEST_F(DirectionGyroWindows, EveryWindowFitsALaptopScreen)
{
    // A title bar included, inside 1366 × 768 logical pixels (the same at twice the
    // density), or 1024 × 600 in the small-screen run; every button inside its window.
    open(orthodrome::windowsDescription());
    main().withGimbal->click();
    ASSERT_TRUE(main().loadAndRun());
    w.chooser->curveList->item(0)->setCheckState(Qt::Checked);
    main().studyButton->click();
    for (QWidget* window : {static_cast<QWidget*>(w.main.get()), static_cast<QWidget*>(w.editor.get()),
                            static_cast<QWidget*>(w.visualization.get()), static_cast<QWidget*>(w.graphs.get()),
                            static_cast<QWidget*>(w.phase.get()), static_cast<QWidget*>(w.chooser.get()),
                            static_cast<QWidget*>(main().findChild<views::StudyWindow*>())}) {
        expectWholeOnTheScreen(*window);
        // Every window but the main one is hidden once it has been measured; the main window is
        // left to TearDown.
        if (window != w.main.get())
            window->hide();
    }
}

// The editor is no longer of one size: made small for a small screen, or wide for
// the units at the ends of long lines, its text and every button stay whole inside it.
TEST_F(DirectionGyroWindows, TheEditorResizesAndKeepsEveryButtonInside)
{
    open(orthodrome::windowsDescription());
    ParameterEditor& editor = *w.editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    for (const QSize size : {QSize(560, 380), QSize(1200, 700)}) {
        editor.resize(size);
        // The layout moves the buttons while events are processed, so their geometry is read only
        // after this.
        QCoreApplication::processEvents();
        const QRect inside = editor.rect();
        for (QPushButton* button : {editor.acceptButton, editor.cancelButton, editor.nominalButton, editor.openButton,
                                    editor.saveAsButton}) {
            EXPECT_TRUE(inside.contains(button->geometry())) << button->text().toStdString() << " at " << size.width();
            EXPECT_LE(editor.textEdit->geometry().bottom(), button->geometry().top());
        }
        // The text takes up the editor's width but for 30 pixels at most: at least 530 of 560 and
        // 1170 of 1200. An editor that merely grew empty margins would fail.
        EXPECT_GE(editor.textEdit->width(), size.width() - 30);
        EXPECT_FALSE(editor.openButton->geometry().intersects(editor.saveAsButton->geometry()));
        EXPECT_FALSE(editor.nominalButton->geometry().intersects(editor.openButton->geometry()));
    }
    editor.hide();
}

TEST_F(DirectionGyroWindows, RefusedRunAfterAcceptedEditKeepsThePreviousResultsAndTheirValues)
{
    open(orthodrome::windowsDescription());
    ASSERT_TRUE(visualizeAndClose());
    SeenMessage refusal;
    onNextModal([&](QWidget* editor) {
        // It reads, but its step of 0 could never end a run.
        w.editor->textEdit->setPlainText(QString::fromStdString(variantText({{0, 0}, {1, 0.01}, {2, 1}, {7, 0.02}})));
        // Three dialogs follow one another: the editor, the prompt answered with "Yes", and the
        // refusal of the run. Each handler queues the next before making the click that leads to
        // it.
        onNextModal(
            [&](QWidget* box) {
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
                closeNextMessage(refusal);   // the run's refusal follows the prompt
            },
            editor);
        w.editor->acceptButton->click();
    });
    main().parametersButton->click();
    EXPECT_EQ(refusal.text, "Шаг расчета должен быть положительным числом.");
    EXPECT_TRUE(main().controller().computed());
    EXPECT_EQ(main().controller().runs(), 1);
    // The file now holds a step of 0, but the held values have to stay those of the results on
    // show, here the shipped step of 0.001.
    EXPECT_EQ(main().controller().held()[calcStep], 0.001f);   // the values the results belong to
}

struct UnreadableEdit {
    const char* name;
    const char* value;      // typed in place of line 9's value
    const char* expected;   // in the message
};

class DirectionGyroUnreadableEdit : public DirectionGyroWindows, public testing::WithParamInterface<UnreadableEdit> {};

// "Принять" with text that would not read at the next run: the working file keeps
// its last good text, the editor stays open with what was typed, and the message
// names the line, its text and the fix.
TEST_P(DirectionGyroUnreadableEdit, WritesNothingAndNamesTheLineToFix)
{
    open(orthodrome::windowsDescription());
    const std::string before = fileText();
    std::string typed = before;
    const std::size_t line9 = typed.find("\n0.4, ") + 1;
    // Just the three characters "0.4" are replaced, so the comma and the caption after them stay.
    // The message can then quote the line with the wrong value in it.
    typed.replace(line9, 3, GetParam().value);
    SeenMessage message;
    bool stillOpen = false;
    onNextModal([&](QWidget* editor) {
        w.editor->textEdit->setPlainText(QString::fromStdString(typed));
        closeNextMessage(message, editor);
        w.editor->acceptButton->click();
        // Checked while the handler still runs: the cancel click that follows closes the editor,
        // and afterwards nothing would tell a kept editor from a closed one.
        stillOpen = w.editor->isVisible() && w.editor->textEdit->toPlainText().toStdString() == typed;
        w.editor->cancelButton->click();
    });
    main().parametersButton->click();
    EXPECT_TRUE(message.text.startsWith("Текст не записан: строка 9 «")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(QString::fromUtf8(GetParam().expected))) << message.text.toStdString();
    EXPECT_TRUE(message.text.endsWith("файл не изменен.")) << message.text.toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(main().controller().runs(), 0);
}

// The values fail for different reasons. In "0,16" the first comma would end the value and leave
// 0, with 16 in the comment. 1e300 is a valid double but lies beyond the range of a float, and the
// parameters are floats.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionGyroUnreadableEdit,
    testing::Values(UnreadableEdit{"decimal_comma", "0,16", "дробная часть отделена запятой"},
                    UnreadableEdit{"letter", "0.1x", "'0.1x' is not a valid floating point value"},
                    UnreadableEdit{"tab", "\t0.1", "в значении есть знак табуляции"},
                    UnreadableEdit{"beyond_single_precision", "1e300", "по модулю не больше 3.4028235e+38"}),
    [](const testing::TestParamInfo<UnreadableEdit>& info) { return std::string(info.param.name); });

TEST_F(DirectionGyroWindows, EditorWritesBackExactlyTheBytesTheUserDidNotEdit)
{
    open(orthodrome::windowsDescription());
    // Windows-1251 comments, CR LF breaks, one bare LF, no break at the end.
    std::string original = "0.001, \xD8\xE0\xE3 \xF0\xE0\xF1\xF7\xE5\xF2\xE0, \xF1\r\n0.01, print\n10, stop\r\n";
    for (int line = 4; line < 22; ++line)
        original += line == 8 ? "0.02, J\r\n" : "0, line\r\n";
    original += "0.2, end";
    write(original);
    onNextModal([&](QWidget*) {
        EXPECT_TRUE(w.editor->textEdit->toPlainText().startsWith("0.001, Шаг расчета, с\n"));
        w.editor->acceptButton->click();
    });
    // Queued ahead of the click together with the editor's own handler. Passing the editor marks
    // this one as meant for the dialog that follows it.
    onNextModal([&](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click(); }, w.editor.get());
    main().parametersButton->click();
    EXPECT_EQ(fileText(), original);

    onNextModal([&](QWidget* editor) {
        QTextCursor cursor(w.editor->textEdit->document());
        cursor.movePosition(QTextCursor::End);
        // A change in the last line alone. The Windows-1251 comment and the mixed line breaks
        // before it must still come back as the same bytes, so the file grows by exactly one
        // character.
        cursor.insertText("0");   // "0.2, end" -> "0.2, end0"
        onNextModal([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click(); }, editor);
        w.editor->acceptButton->click();
    });
    main().parametersButton->click();
    EXPECT_EQ(fileText(), original + "0");
}

// Line and paragraph separators in a comment (pasted from a document) are
// characters of the file: written back as they were read, never as line breaks.
TEST_F(DirectionGyroWindows, SeparatorCharactersInACommentSurviveTheEditor)
{
    open(orthodrome::windowsDescription());
    std::string text = restingRotor(0.4, 0);
    // The offset counts bytes: six of them are three Cyrillic letters in UTF-8, so the separators
    // go between "стр" and "ока 3" and cut no character in half.
    text.insert(text.find("строка 3") + 6, "\u2028 и \u2029 ");
    write(text);
    // Opens the editor, performs the edit if one is given, accepts and answers "No" to the
    // recompute prompt. An empty function accepts the text untouched.
    auto accept = [&](const std::function<void()>& edit) {
        onNextModal([&](QWidget* editor) {
            if (edit)
                edit();
            onNextModal([](QWidget* b) { qobject_cast<QMessageBox*>(b)->button(QMessageBox::No)->click(); }, editor);
            w.editor->acceptButton->click();
        });
        main().parametersButton->click();
    };
    accept({});
    EXPECT_EQ(fileText(), text);   // not edited: the same bytes
    const int comma = static_cast<int>(text.find(','));
    accept([&] {
        // The first line's value edited, the separators' line left alone.
        QTextCursor cursor(w.editor->textEdit->document());
        // The cursor counts UTF-16 units while the comma's offset is in bytes, hence the
        // conversion to a QString. The anchor stays at 0, so the insertion replaces the whole
        // first value.
        cursor.setPosition(QString::fromStdString(text.substr(0, comma)).size(), QTextCursor::KeepAnchor);
        cursor.insertText("0.002");
    });
    std::string edited = text;
    edited.replace(0, comma, "0.002");
    EXPECT_EQ(fileText(), edited);
    EXPECT_TRUE(main().controller().loadParameters().ok());
}

// A variant file that cannot be read opens an empty editor named after it: never
// the text of the variant opened before, which "Принять" would write into it.
TEST_F(DirectionGyroWindows, AFailedOpenNeverOffersAnotherFilesText)
{
    open(orthodrome::windowsDescription());
    onNextModal([&](QWidget*) { w.editor->cancelButton->click(); });
    main().parametersButton->click();
    EXPECT_FALSE(w.editor->textEdit->toPlainText().isEmpty());
    EXPECT_EQ(w.editor->windowTitle(), "Параметры — orthodrome_sim_n.dat");

    fs::remove(file(GimbalVariant::with));
    // A directory under the file's name exists but cannot be read as a file, which makes the
    // opening fail in a different way from a missing file.
    fs::create_directory(file(GimbalVariant::with));   // no file that can be read
    main().withGimbal->click();
    SeenMessage cannotOpen;
    // The starting text differs from an empty editor, so the check for "" cannot pass when the
    // editor never appeared.
    QString shown = "<not shown>", title;
    onNextModal([&](QWidget* modal) {
        cannotOpen = {modal->windowTitle(), qobject_cast<QMessageBox*>(modal)->text(), true};
        qobject_cast<QMessageBox*>(modal)->accept();
        // The editor opens after the report has been accepted, so it is the second dialog and gets
        // its handler from inside the first one's.
        onNextModal([&](QWidget*) {
            shown = w.editor->textEdit->toPlainText();
            title = w.editor->windowTitle();
            w.editor->cancelButton->click();
        });
    });
    main().parametersButton->click();
    EXPECT_TRUE(cannotOpen.text.startsWith("Cannot open file \"")) << cannotOpen.text.toStdString();
    EXPECT_EQ(shown, "");
    EXPECT_EQ(title, "Параметры — orthodrome_sim_k_n.dat");
}

TEST_F(DirectionGyroWindows, AFileFarTooLargeIsNeitherOpenedNorOverwritten)
{
    open(orthodrome::windowsDescription());
    std::string large;
    // The loop stops with the first line that reaches 409,600 bytes. The size therefore exceeds
    // 400 · 1024 by less than one line and is reported as 400 KB.
    while (large.size() < 400 * 1024)
        large += "0.001, Шаг расчета\n";
    write(large);
    SeenMessage tooLarge;
    QString shown = "<not shown>";
    // Starts as true, so the test fails if the editor's handler never runs. For a file that is too
    // large the accept button must be disabled, because accepting the empty text would replace the
    // file.
    bool acceptOffered = true;
    onNextModal([&](QWidget* modal) {
        // First the report, then the editor itself.
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        tooLarge = {box->windowTitle(), box->text(), true};
        box->accept();
        onNextModal([&](QWidget*) {
            shown = w.editor->textEdit->toPlainText();
            acceptOffered = w.editor->acceptButton->isEnabled();
            w.editor->cancelButton->click();
        });
    });
    main().parametersButton->click();
    EXPECT_TRUE(tooLarge.text.contains("занимает 400 КБ")) << tooLarge.text.toStdString();
    EXPECT_TRUE(tooLarge.text.contains("это не файл параметров")) << tooLarge.text.toStdString();
    EXPECT_EQ(shown, "");
    EXPECT_FALSE(acceptOffered);
    EXPECT_EQ(fileText(), large);
}

// A folder whose name is no UTF-8 (an archive made on Windows, in its code page):
// its files are read and written through the same bytes.
TEST(DirectionGyroFolders, AFolderNamedInWindows1251IsReadAndWritten)
{
    TempFolder parent;
    // These bytes are no valid UTF-8. A path keeps them unchanged here, whereas a round trip
    // through a QString could replace them and lead to a folder that does not exist.
    const fs::path folder = parent.path() / std::string("\xcf\xe0\xef\xea\xe0");   // "Папка" in Windows-1251
    fs::create_directory(folder);
    const WindowsProgram& program = orthodrome::windowsDescription();
    for (GimbalVariant v : {GimbalVariant::without, GimbalVariant::with}) {
        const std::string name = std::string(program.core.program) + program.core.suffix(v);
        fs::copy_file(fs::path(GYRO_SOURCE_DIR) / program.core.program / name, folder / name);
    }
    Windows w = createWindows(program, folder / "orthodrome_sim.exe");
    w.main->show();
    QString shown;
    bool accepted = false;
    onNextModal([&](QWidget* editor) {
        shown = w.editor->textEdit->toPlainText();
        // The text ends with a line break, so the addition becomes a line of its own. A line
        // beyond the 22 that are read does not prevent accepting.
        w.editor->textEdit->setPlainText(shown + "1, добавлено");   // a 23rd line
        onNextModal([](QWidget* b) { qobject_cast<QMessageBox*>(b)->button(QMessageBox::No)->click(); }, editor);
        w.editor->acceptButton->click();
        accepted = !w.editor->isVisible();
    });
    w.main->parametersButton->click();
    EXPECT_TRUE(shown.startsWith("0.001")) << shown.toStdString();
    EXPECT_TRUE(accepted);
    EXPECT_NE(kernel::readWholeFile(folder / "orthodrome_sim_n.dat").value_or("").find("1, добавлено"), std::string::npos);
    w.main->hide();
}

TEST_F(DirectionGyroWindows, MissingFileOpensAnEmptyEditorWhoseAcceptCreatesIt)
{
    open(orthodrome::windowsDescription());
    fs::remove(file());
    SeenMessage cannotOpen;
    bool empty = false;
    onNextModal([&](QWidget* modal) {
        // First the report, then the editor itself.
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        cannotOpen = {box->windowTitle(), box->text(), true};
        box->accept();
        onNextModal([&](QWidget* editor) {
            empty = w.editor->textEdit->toPlainText().isEmpty();
            // Unlike the file that is too large, a missing one leaves "accept" usable: a complete
            // set typed into the empty editor becomes the new file, byte for byte.
            w.editor->textEdit->setPlainText(QString::fromStdString(restingRotor(0.4, 0)));
            onNextModal([](QWidget* b) { qobject_cast<QMessageBox*>(b)->button(QMessageBox::No)->click(); }, editor);
            w.editor->acceptButton->click();
        });
    });
    main().parametersButton->click();
    EXPECT_TRUE(cannotOpen.text.startsWith("Cannot open file \"")) << cannotOpen.text.toStdString();
    EXPECT_TRUE(empty);
    EXPECT_EQ(fileText(), restingRotor(0.4, 0));
}

TEST_F(DirectionGyroWindows, PlaybackEndsAtTheLastSampleWithItsReadouts)
{
    open(orthodrome::windowsDescription());
    write(variantText({{0, 0.001}, {1, 0.01}, {2, 0.1}, {7, 0.02}, {8, 0.4}, {18, -0.5}, {10, 0.004}, {11, 3},
                       {12, 0.003}, {13, 1.5}}));
    showScene();
    ASSERT_EQ(main().controller().series().sampleCount, 10);
    EXPECT_EQ(vis().viewAngleX(), 15);
    EXPECT_EQ(vis().viewAngleY(), 25);   // at every showing
    EXPECT_EQ(w.playback->interval(), 10);
    vis().startStopButton->click();
    // Twenty ticks for ten samples: the index has to stop at 9 and playback has to switch itself
    // off, however many ticks still come.
    for (int tick = 0; tick < 20; ++tick)
        w.playback->tick();
    EXPECT_EQ(w.playback->index(), 9);   // the last sample recorded
    EXPECT_FALSE(w.playback->playing());
    EXPECT_FALSE(vis().startStopButton->isChecked());   // the start sign again at the end

    const kernel::SeriesSet& s = main().controller().series();
    auto text = [&](double v) { return FloatToStrF(v, kernel::FloatFormat::number, 5, 3); };
    // Sample 9 at 0.01 s a sample is 0.09 s, written with three decimals and the Russian decimal
    // comma.
    EXPECT_EQ(vis().timeLabel->text(), "Время, сек 0,090");
    Scene& scene = *w.scene;
    const auto& readouts = vis().readoutLabels();
    ASSERT_EQ(readouts.size(), 7u);
    EXPECT_EQ(readouts[0]->text(), "Угол alfa, рад " + text(s[2][9]));
    EXPECT_EQ(readouts[1]->text(), "Угол alfast, рад/c " + text(s[0][9]));   // a Latin c
    EXPECT_EQ(readouts[3]->text(), "Угол betast, рад/c " + text(s[1][9]));
    EXPECT_EQ(readouts[4]->text(), "Демпфирование " + text(s[4][9]));
    EXPECT_EQ(readouts[6]->text(), "Вынужд. сила по alfa " + text(s[6][9]));
    EXPECT_EQ(readouts[0]->objectName(), "alfaReadout");
    EXPECT_EQ(readouts[6]->objectName(), "forceAlfaReadout");
    // Worked out by the same rule from a fresh arrow, using series 5 and its statistics. Just the
    // scale is compared; the direction could depend on earlier samples, since the rule may keep
    // it.
    ForceArrow expected;
    updateForceArrow(expected, s[5][9], s.stats[5]);
    EXPECT_EQ(scene.betaArrow().scale, expected.scale);

    vis().restartButton->click();   // "С начала"
    EXPECT_EQ(w.playback->index(), 0);
    EXPECT_EQ(vis().timeLabel->text(), "Время, сек 0,000");
    EXPECT_FALSE(vis().startStopButton->isChecked());
    // The lowest speed stretches the interval from 10 to 100 ms, so playback is ten times slower.
    vis().speedBar->setValue(0);
    EXPECT_EQ(w.playback->interval(), 100);
}

TEST_F(DirectionGyroWindows, SceneWindowKeepsItsSizeWhateverTheReadoutsShow)
{
    open(orthodrome::windowsDescription());
    // Large forces about both axes: the read-outs change sign and length as playback goes on.
    write(variantText({{0, 0.001}, {1, 0.01}, {2, 0.2}, {7, 2}, {8, 40}, {10, 9999}, {11, 40}, {12, 9999},
                       {13, 40}}));
    showScene();
    const QSize size = vis().size();
    // Collects the lengths of the read-out texts. More than one length must turn up, or the
    // constant window size would prove nothing.
    QSet<int> lengths;
    for (int k = 0; k < main().controller().series().sampleCount - 1; ++k) {
        w.playback->setIndex(k);
        QCoreApplication::processEvents();
        for (const QLabel* label : vis().readoutLabels())
            lengths.insert(static_cast<int>(label->text().size()));
        EXPECT_EQ(vis().size(), size) << "sample " << k;
    }
    EXPECT_GT(lengths.size(), 1);
}

TEST_F(DirectionGyroWindows, DraggingTurnsTheViewOnlyWithTheLeftButton)
{
    open(orthodrome::windowsDescription());
    showScene();
    vis().panelMouseMove(Qt::RightButton, 100, 100);
    vis().panelMouseMove(Qt::RightButton, 150, 150);
    EXPECT_EQ(vis().viewAngleX(), 15);
    EXPECT_EQ(vis().viewAngleY(), 25);
    // The first move with the left button sets the starting point and turns nothing. The second,
    // 10 pixels to the right, takes the angle from 25 to 15.
    vis().panelMouseMove(Qt::LeftButton, 100, 100);
    vis().panelMouseMove(Qt::LeftButton, 110, 100);
    EXPECT_EQ(vis().viewAngleY(), 15);   // 10 px to the right lowers it by 10
    // A new showing goes back to the starting view, so a turned view does not carry over from one
    // visualization to the next.
    vis().hide();
    vis().show();
    EXPECT_EQ(vis().viewAngleY(), 25);   // reset at the next showing
}

TEST_F(DirectionGyroWindows, RotorAxisPointsWhereTheSampleTurnsIt)
{
    open(orthodrome::windowsDescription());
    auto arrowAt = [&](double beta0) {
        write(restingRotor(0.4, beta0));
        main().withoutGimbal->click();   // forces a new load
        showScene();
        // With both view angles at 0 the scene's x and y axes lie along the screen's, so distances
        // can be read straight from the pixels.
        vis().setViewAngles(0, 0);
        const auto arrow = pixelCentroid(frameAt(0), red);
        vis().hide();
        return arrow;
    };
    // The panel is 621 pixels wide for 200 scene units, about 3.1 pixels a unit, with its centre
    // at 310.5. The middle of the arrow at 58.5 units should thus be some 182 pixels from the
    // centre.
    const double pixelsPerUnit = 621 / 200.0;
    // beta 0: the axis along x, the momentum arrow 55..62 from the centre.
    const auto level = arrowAt(0);
    ASSERT_GT(level.second, 20);
    EXPECT_NEAR(level.first.x() - 310.5, 58.5 * pixelsPerUnit, 8);
    EXPECT_NEAR(level.first.y(), 310.5, 4);
    // beta 90 degrees about z: the axis turned up.
    const auto raised = arrowAt(std::numbers::pi / 2);
    EXPECT_NEAR(raised.first.x(), 310.5, 4);
    // Screen y grows downward, so an arrow that points up has the smaller y and the difference is
    // taken the other way round.
    EXPECT_NEAR(310.5 - raised.first.y(), 58.5 * pixelsPerUnit, 8);
}

class DirectionGyroShapes : public DirectionGyroWindows,
                            public testing::WithParamInterface<const WindowsProgram*> {};

TEST_P(DirectionGyroShapes, CoarserCylindersAndMassDrawTheSamePicture)
{
    open(*GetParam());
    // The same program with its cylinders in as many stacks and its disks in as
    // many loops as they have slices and the unbalance mass as a 50 x 50 sphere, as
    // first designed: several times the vertex work of the software rasterizer.
    const WindowsProgram& program = *GetParam();
    SceneLayout fineLayout = program.sceneLayout;
    fineLayout.cylinderStacks = 0;
    fineLayout.diskLoops = 0;
    fineLayout.massDivisions = 50;
    // Declared before the windows made from it, so it is destroyed after them. Everything but the
    // layout is taken over, which leaves the shape settings as the sole difference between the two
    // pictures.
    const WindowsProgram fineProgram{.core = program.core,
                                     .clientSize = program.clientSize,
                                     .pictureHeight = program.pictureHeight,
                                     .drawPicture = program.drawPicture,
                                     .run = program.run,
                                     .sceneLayout = fineLayout,
                                     .views = program.views};
    auto frameOf = [&](Windows& windows) {
        windows.main->withGimbal->click();   // with the gimbal: frames, stubs and stand too
        EXPECT_TRUE(windows.main->loadAndRun());
        windows.visualization->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(windows.visualization.get()));
        // A third of the way into the run, where both sets of windows show the same sample because
        // they read the same file in the same folder.
        windows.playback->setIndex(windows.main->controller().series().shown() / 3);
        const QImage frame = windows.visualization->panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        windows.visualization->hide();
        return frame;
    };
    Windows fineWindows = createWindows(fineProgram, folder.path() / (std::string(program.core.program) + ".exe"));
    const QImage fine = frameOf(fineWindows);
    const QImage coarse = frameOf(w);
    int differ = 0, far = 0;
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x) {
            const QColor a(fine.pixel(x, y)), b(coarse.pixel(x, y));
            // The largest difference among the three channels, so a change in a single colour is
            // not averaged away.
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            differ += d > 0;
            far += d > 32;
        }
    const int pixels = fine.width() * fine.height();
    // For a frame of 621 × 621 = 385,641 pixels, fewer than 1928 may differ at all and fewer than
    // 77 by more than 32 levels.
    EXPECT_LT(differ, pixels / 200) << differ << " of " << pixels;   // shading of a level or two
    EXPECT_LT(far, pixels / 5000) << far << " of " << pixels;        // the odd edge pixel
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, DirectionGyroShapes,
                         testing::Values(&orthodrome::windowsDescription(), &pendulum::windowsDescription()),
                         [](const auto& info) { return std::string(info.param->core.program); });

TEST_F(DirectionGyroWindows, TexturedRotorTurnsBetweenSamplesOnlyWhileItSpins)
{
    open(orthodrome::windowsDescription());
    auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    write(restingRotor(0.4, 0));
    showScene();
    ASSERT_TRUE(w.scene->textured());
    vis().setViewAngles(20, 60);
    EXPECT_GT(differing(frameAt(0), frameAt(1)), 30);   // 4 degrees of the rim's pattern
    // The same sample drawn twice must give identical frames. This shows that the difference found
    // above comes from the rotor's spin and not from the rendering.
    EXPECT_EQ(differing(frameAt(1), frameAt(1)), 0);
    vis().hide();

    // Without momentum the rotor turns by 0 degrees a sample, so two samples look the same, and an
    // arrow of no length leaves no red pixel.
    write(restingRotor(0, 0));
    main().withoutGimbal->click();
    showScene();
    vis().setViewAngles(20, 60);
    EXPECT_EQ(differing(frameAt(0), frameAt(1)), 0);
    EXPECT_EQ(pixelCentroid(frameAt(1), red).second, 0);   // no momentum arrow
}

class DirectionGyroGimbal : public DirectionGyroWindows,
                            public testing::WithParamInterface<const WindowsProgram*> {};

TEST_P(DirectionGyroGimbal, FramesAndArrowsAppearOnlyWithIt)
{
    open(*GetParam());
    showScene();
    const QImage plain = frameAt(0);
    // The picture without the gimbal may hold some green of its own, so this count is the baseline
    // and the frames must add at least 2000 pixels to it.
    const int plainGreen = pixelCentroid(plain, green).second;
    EXPECT_EQ(pixelCentroid(plain, blue).second, 0);
    vis().hide();

    main().withGimbal->click();
    showScene();
    const QImage gimbal = frameAt(0);
    EXPECT_GT(pixelCentroid(gimbal, green).second, plainGreen + 2000);   // the two frames
    EXPECT_GT(pixelCentroid(gimbal, blue).second, 20);                   // both forcing amplitudes are set
}

INSTANTIATE_TEST_SUITE_P(Programs, DirectionGyroGimbal,
                         testing::Values(&orthodrome::windowsDescription(), &pendulum::windowsDescription()),
                         [](const testing::TestParamInfo<const WindowsProgram*>& info) {
                             return std::string(info.param->core.program);
                         });

TEST_F(DirectionGyroWindows, HodographOnlyWhenCheckedAndFromTheSecondSample)
{
    open(orthodrome::windowsDescription());
    showScene();
    // The reference with the box unchecked: at sample 300 there is no olive anywhere, so the olive
    // pixels found later can come only from the hodograph.
    EXPECT_EQ(pixelCentroid(frameAt(300), olive).second, 0);
    qobject_cast<QCheckBox*>(vis().choiceWidgets().at(0))->click();   // "Отображать годограф"
    EXPECT_EQ(pixelCentroid(frameAt(0), olive).second, 0);
    EXPECT_EQ(pixelCentroid(frameAt(1), olive).second, 0);   // a single point draws nothing
    EXPECT_GT(pixelCentroid(frameAt(300), olive).second, 50);
}

TEST_F(DirectionGyroWindows, UnusableRunSettingsAreRefusedAndTheSceneStaysClosed)
{
    open(orthodrome::windowsDescription());
    write(variantText({{0, 0}, {1, 0.01}, {2, 1}, {7, 0.02}}));   // calcStep 0: the run could never end
    SeenMessage seen;
    closeNextMessage(seen);
    main().visualizationButton->click();
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "Шаг расчета должен быть положительным числом.");
    // In contrast to a refusal after an earlier run, there are no previous results to fall back on
    // here, so nothing counts as computed and the scene window has nothing to show.
    EXPECT_FALSE(main().controller().computed());
    EXPECT_EQ(main().controller().runs(), 0);
    EXPECT_FALSE(vis().isVisible());
}

TEST(DirectionGyroProgramName, AnExecutableWithoutADotReadsTheFilesOfItsNameDotExe)
{
    // A name without a dot gets ".exe" appended, while "a.b.exe" stays as it is. The folder part
    // is not touched in either case.
    EXPECT_EQ(windowsStyleName("/opt/gyro/orthodrome_sim"), fs::path("/opt/gyro/orthodrome_sim.exe"));
    EXPECT_EQ(windowsStyleName("/opt/gyro/a.b.exe"), fs::path("/opt/gyro/a.b.exe"));
    // The file name is built from the executable's name with its extension replaced by the
    // variant's ending, here "_k_v.dat" for the pendulum with the gimbal.
    EXPECT_EQ(variantFilePath(windowsStyleName("/opt/gyro/pendulum_sim"), pendulum::program(), GimbalVariant::with),
              fs::path("/opt/gyro/pendulum_sim_k_v.dat"));
}
