// What reaches the screen: every window and dialog a student opens, the way a student
// opens it (one modal window over another, up to the chooser over the graphs over the
// scene), compared with what the X server shows inside it. A widget grab renders the
// widget anew and would look right even where the screen stayed black, so the
// server's own pixels are read (QScreen::grabWindow of the root window).
#include <algorithm>
#include <filesystem>
#include <string>

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "common/shell/visualization_window.h"
#include "common/views/chooser_window.h"
#include "common/views/graphs_window.h"
#include "common/views/phase_window.h"
#include "dadidavi/program.h"
#include "direction_gyro/windows/main_window.h"
#include "direction_gyro/windows/parameter_editor.h"
#include "direction_gyro/windows/startup.h"
#include "gimbal_sim/program.h"
#include "gyroaccel_sim/program.h"
#include "orthodrome_sim/program.h"
#include "pendulum_sim/program.h"
#include "table_family/windows/main_window.h"
#include "table_family/windows/parameter_window.h"
#include "table_family/windows/startup.h"
#include "tests/gui/gui_helpers.h"

namespace fs = std::filesystem;

namespace {

// A pixel the screen shows otherwise than the window renders itself: more than a
// faint difference of antialiasing.
bool differ(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60;
}

// The window painted on the screen: what the server shows inside it is not one flat
// colour, and differs from the window's own rendering in at most a hundredth of its
// pixels (a text cursor's blink, a focus frame).
void expectShownOnScreen(QWidget& window, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The first paint, and its flush to the server, follow the exposure.
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(25);
    }
    QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr);
    const QPoint at = window.mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    const QImage shown = screen->grabWindow(0, at.x(), at.y(), window.width(), window.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shown.isNull());
    if (own.size() != shown.size())
        own = own.scaled(shown.size());
    int different = 0, dark = 0, lightest = 0, darkest = 255 * 3;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb s = shown.pixel(x, y);
            const int level = qRed(s) + qGreen(s) + qBlue(s);
            lightest = std::max(lightest, level);
            darkest = std::min(darkest, level);
            dark += level < 30;
            different += differ(s, own.pixel(x, y));
        }
    const int pixels = shown.width() * shown.height();
    EXPECT_GT(lightest - darkest, 150) << "one flat colour on the screen";
    EXPECT_LT(dark, pixels * 9 / 10) << "black on the screen";
    EXPECT_LE(different, pixels / 100) << different << " of " << pixels
                                       << " pixels on the screen differ from the window's own rendering";
    if (qEnvironmentVariableIsSet("GYRO_SCREEN_DUMP")) {
        shown.save(QString::fromStdString("/tmp/screen_" + what + ".png"));
        own.save(QString::fromStdString("/tmp/own_" + what + ".png"));
    }
}

// The message box that shows next over `over`, checked on the screen and closed.
void expectBoxShownOnScreen(QWidget* over, const std::string& what)
{
    onNextModal(
        [what](QWidget* box) {
            expectShownOnScreen(*box, what);
            box->close();
        },
        over);
}

// Inside the scene window: the graphs over it, the chooser and a refused time's box
// over the graphs, then the phase portrait; the scene window itself last, then closed.
void checkResultWindows(QPushButton& visualizationButton, shell::VisualizationWindow& scene,
                        views::GraphsWindow& graphs, views::PhaseWindow& phase, views::CurveChooser& chooser,
                        const std::string& program)
{
    chooser.curveList->item(0)->setCheckState(Qt::Checked);   // the graphs open without asking
    onNextModal([&](QWidget*) {
        expectShownOnScreen(scene, program + "_scene");
        onNextModal(
            [&](QWidget*) {
                expectShownOnScreen(graphs, program + "_graphs");
                onNextModal(
                    [&](QWidget*) {
                        expectShownOnScreen(chooser, program + "_chooser");
                        chooser.close();
                    },
                    &graphs);
                graphs.chooseButton->click();
                // A time past the run's end is refused in a box over the graphs.
                graphs.timeEdit->setText(QStringLiteral("1000000"));
                expectBoxShownOnScreen(&graphs, program + "_time_refused");
                QTest::keyClick(graphs.timeEdit, Qt::Key_Return);
                graphs.close();
            },
            &scene);
        scene.graphsButton->click();
        onNextModal(
            [&](QWidget*) {
                expectShownOnScreen(phase, program + "_phase");
                phase.close();
            },
            &scene);
        scene.phaseButton->click();
        scene.close();
    });
    visualizationButton.click();
}

// "Отчет…" over a main window: the dialog on the screen, then cancelled.
void checkReportDialog(QWidget& main, QPushButton& reportButton, const std::string& program)
{
    onNextModal(
        [&](QWidget* dialog) {
            expectShownOnScreen(*dialog, program + "_report");
            dialog->close();
        },
        &main);
    reportButton.click();
}

class TableWindowsOnScreen : public testing::TestWithParam<const table_family::TableProgram*> {};

} // namespace

TEST_P(TableWindowsOnScreen, EveryWindowAndDialogPaintsOnTheScreen)
{
    const table_family::TableProgram& program = *GetParam();
    const std::string name = program.instrument.program;
    TempFolder folder;
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / name / (name + ".dat"), folder.path() / (name + ".dat"));
    table_family::TableWindows w = table_family::createTableWindows(program, folder.path());
    w.main->show();
    expectShownOnScreen(*w.main, name + "_main");
    ASSERT_TRUE(w.main->runModel());

    checkResultWindows(*w.main->visualizationButton, *w.visualization, *w.graphs, *w.phase, *w.chooser, name);

    // The parameter window, a refusal over it, and the step question after it.
    onNextModal([&](QWidget*) {
        expectShownOnScreen(*w.parameters, name + "_parameters");
        w.parameters->edit(0)->setText(QStringLiteral("abc"));
        expectBoxShownOnScreen(w.parameters.get(), name + "_refusal");
        w.parameters->acceptButton->click();
        // A step far past the instrument's modes: the question before the run.
        w.parameters->edit(0)->setText(QStringLiteral("0.01"));
        w.parameters->edit(1)->setText(QStringLiteral("0.01"));
        expectBoxShownOnScreen(w.parameters.get(), name + "_step_question");
        w.parameters->acceptButton->click();
    });
    w.main->parametersButton->click();

    checkReportDialog(*w.main, *w.main->reportButton, name);
    w.main->hide();
}

INSTANTIATE_TEST_SUITE_P(Programs, TableWindowsOnScreen,
                         testing::Values(&gyroaccel::windowsDescription(), &gimbal::windowsDescription(),
                                         &dadidavi::windowsDescription()),
                         [](const testing::TestParamInfo<const table_family::TableProgram*>& info) {
                             return std::string(info.param->instrument.program);
                         });

namespace {

class DirectionGyroWindowsOnScreen : public testing::TestWithParam<const direction_gyro::WindowsProgram*> {};

} // namespace

TEST_P(DirectionGyroWindowsOnScreen, EveryWindowAndDialogPaintsOnTheScreen)
{
    using namespace direction_gyro;
    const WindowsProgram& program = *GetParam();
    const std::string name = program.core.program;
    TempFolder folder;
    const fs::path source = fs::path(GYRO_SOURCE_DIR) / name;
    for (GimbalVariant v : {GimbalVariant::without, GimbalVariant::with}) {
        const std::string file = name + program.core.suffix(v);
        fs::copy_file(source / file, folder.path() / file);
    }
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "direction_gyro" / "textur1.bmp", folder.path() / "textur1.bmp");
    Windows w = createWindows(program, folder.path() / (name + ".exe"));
    w.main->show();
    expectShownOnScreen(*w.main, name + "_main");
    ASSERT_TRUE(w.main->loadAndRun());

    checkResultWindows(*w.main->visualizationButton, *w.visualization, *w.graphs, *w.phase, *w.chooser, name);

    // The editor and the refusal of a text that does not read, over it.
    onNextModal([&](QWidget*) {
        expectShownOnScreen(*w.editor, name + "_editor");
        const QString text = w.editor->textEdit->toPlainText();
        w.editor->textEdit->setPlainText(QStringLiteral("0,16, не число\n") + text);
        expectBoxShownOnScreen(w.editor.get(), name + "_editor_refusal");
        w.editor->acceptButton->click();
        w.editor->close();
    });
    w.main->parametersButton->click();

    checkReportDialog(*w.main, *w.main->reportButton, name);
    w.main->hide();
}

INSTANTIATE_TEST_SUITE_P(Programs, DirectionGyroWindowsOnScreen,
                         testing::Values(&orthodrome::windowsDescription(), &pendulum::windowsDescription()),
                         [](const testing::TestParamInfo<const direction_gyro::WindowsProgram*>& info) {
                             return std::string(info.param->core.program);
                         });
