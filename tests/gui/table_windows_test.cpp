#include <algorithm>
#include <cstring>
#include <fstream>

#include <QAction>
#include <QCloseEvent>
#include <QProgressDialog>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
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
#include "dadidavi/program.h"
#include "gimbal_sim/parameters.h"
#include "gimbal_sim/program.h"
#include "gyroaccel_sim/parameters.h"
#include "gyroaccel_sim/program.h"
#include "table_family/core/parameter_file.h"
#include "table_family/windows/main_window.h"
#include "table_family/windows/parameter_window.h"
#include "table_family/windows/startup.h"
#include "tests/file_size_limit.h"
#include "tests/gui/gui_helpers.h"
#include "tests/gui/number_style.h"
#include "tests/gui/picture_texts.h"
#include "tests/read_only_folder.h"

using namespace table_family;
using namespace kernel;
using namespace shell;
using namespace views;

namespace fs = std::filesystem;

namespace {

const fs::path sourceFile = fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim" / "gyroaccel_sim.dat";

// A program's windows over a temporary folder holding a copy of its default file.
class TableWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fs::copy_file(sourceFile, file());
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    fs::path file() const { return folder.path() / "gyroaccel_sim.dat"; }
    // The default file with other run settings.
    void writeRunSettings(float calcStep, float printStep, float stopTime) const
    {
        std::vector<float> values(gyroaccel::parameterCount);
        readParameterFile(file(), values);
        values[gyroaccel::calcStep] = calcStep;
        values[gyroaccel::printStep] = printStep;
        values[gyroaccel::stopTime] = stopTime;
        writeParameterFile(file(), gyroaccel::parameterRows, values);
    }
    std::string fileText() const { return readWholeFile(file()).value_or("<none>"); }

    TableWindows& open()
    {
        windows = createTableWindows(gyroaccel::windowsDescription(), folder.path());
        windows.main->terminateProgram = [this] { ++terminations; };
        // Runs show no progress dialog unless a test asks for it.
        windows.main->progressDelay = std::chrono::hours(1);
        windows.main->show();
        return windows;
    }

    // "Параметры расчета" with `value` typed into `row` and accepted; `then` runs on
    // the next modal window after the parameter window, if given.
    void runWith(int row, const QString& value, std::function<void(QWidget*)> then = {})
    {
        onNextModal([=, this](QWidget*) {
            windows.parameters->edit(row)->setText(value);
            if (then)
                onNextModal(then, windows.parameters.get());
            windows.parameters->acceptButton->click();
        });
        windows.main->parametersButton->click();
    }

    TempFolder folder;
    TableWindows windows;
    int terminations = 0;
};

} // namespace

TEST_F(TableWindowsTest, StartsUpInOrderAndReadsTheFileAtFirstShowing)
{
    windows = createTableWindows(gyroaccel::windowsDescription(), folder.path());
    std::vector<QString> names;
    for (QWidget* w : windows.creationOrder)
        names.push_back(w->objectName());
    EXPECT_EQ(names, (std::vector<QString>{"mainWindow", "parameterWindow", "visualizationWindow", "graphsWindow", "phaseWindow",
                                         "curveChooser"}));
    EXPECT_EQ(windows.main->controller().held()[2], 0.0f);   // nothing read before the first showing
    EXPECT_FALSE(windows.main->controller().series().allocated());
    EXPECT_EQ(windows.main->windowTitle(), "Моделирование ЛИРАКС");

    windows.main->show();
    EXPECT_EQ(windows.main->controller().held()[2], 0.3f);
    EXPECT_FLOAT_EQ(windows.main->controller().held()[gyroaccel::massAdd], -0.000001f);   // scaled on loading
    EXPECT_TRUE(windows.main->controller().series().allocated());
    EXPECT_EQ(windows.main->controller().series().sampleCount, sampleCountFor(0.3f, 0.00001f));
    EXPECT_FALSE(windows.main->controller().computed());
    EXPECT_FALSE(windows.visualization->isVisible());
}

TEST_F(TableWindowsTest, MissingFileEndsTheProgramWithItsMessage)
{
    fs::remove(file());
    SeenMessage message;
    closeNextMessage(message);
    open();
    EXPECT_TRUE(message.seen);
    EXPECT_EQ(message.text, "Can't open gyroaccel_sim.dat");
    EXPECT_EQ(message.caption, " ");
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(fs::exists(file()));   // nothing written on that path
}

TEST_F(TableWindowsTest, MissingFileAtStartEndsTheEventLoopThatFollows)
{
    fs::remove(file());
    windows = createTableWindows(gyroaccel::windowsDescription(), folder.path());
    SeenMessage message;
    closeNextMessage(message);
    windows.main->show();   // reads the file before the event loop runs
    EXPECT_TRUE(message.seen);
    EXPECT_FALSE(windows.main->isVisible());
    QTimer guard;   // ends the loop should the program fail to
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 1);
}

TEST_F(TableWindowsTest, ParameterWindowShowsTheFileInTheUserLocale)
{
    for (const auto& [locale, expected] : {std::pair{QLocale(QLocale::Russian, QLocale::Russia), "0,01"},
                                           std::pair{QLocale(QLocale::English, QLocale::UnitedStates), "0.01"}}) {
        QLocale::setDefault(locale);
        TableWindows& w = windows.main ? windows : open();
        QString dampText, nominal, massText;
        onNextModal([&](QWidget* modal) {
            ASSERT_EQ(modal, w.parameters.get());
            dampText = w.parameters->edit(gyroaccel::dampNom)->text();
            massText = w.parameters->edit(gyroaccel::massAdd)->text();
            nominal = w.parameters->findChild<QLineEdit*>("rr") ? "rr" : "";
            w.parameters->cancelButton->click();
        });
        w.main->parametersButton->click();
        EXPECT_EQ(dampText, expected);
        EXPECT_EQ(massText, "-1");        // unscaled: the file's micrograms
        EXPECT_EQ(nominal, "rr");
        EXPECT_EQ(w.parameters->rowCount(), 38);
        EXPECT_EQ(w.main->controller().runs(), 0);      // "Отмена": no run
    }
}

TEST_F(TableWindowsTest, BadEntryIsReportedAndNothingIsWritten)
{
    open();
    const std::string before = fileText();
    SeenMessage error;
    bool stillOpen = false;
    onNextModal([&](QWidget*) {
        windows.parameters->edit(1)->setText("abc");
        closeNextMessage(error, windows.parameters.get());
        windows.parameters->acceptButton->click();   // the error box comes and goes inside
        stillOpen = windows.parameters->isVisible();
        windows.parameters->cancelButton->click();
    });
    windows.main->parametersButton->click();
    EXPECT_TRUE(error.seen);
    // The message as it stands, and a line naming the row and what to do.
    EXPECT_EQ(error.text.toStdString(), std::string("'abc' is not a valid floating point value\nСтрока «") +
                                            gyroaccel::parameterRows[1].label + "»: лишний знак «a»; введите число, "
                                            "например 0" + shell::userSeparators().decimal + "5 или 2e-5.");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(windows.main->controller().runs(), 0);
}

TEST_F(TableWindowsTest, AcceptWritesEveryRowWithItsFormatAndRuns)
{
    // Bx is shown with its fraction, and a row left alone keeps its value exactly.
    std::vector<float> values(38);
    readParameterFile(file(), values);
    values[gyroaccel::Bx] = 0.4f;
    writeParameterFile(file(), gyroaccel::parameterRows, values);

    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    open();
    windows.playback->setIndex(7);
    onNextModal([&](QWidget*) {
        windows.parameters->edit(gyroaccel::stopTime)->setText(" 0,01 ");
        windows.parameters->acceptButton->click();
    });
    windows.main->parametersButton->click();

    // The default file with stopTime 0.01 written "%5.5f" and Bx 0 written "%8.8f".
    const std::string expected =
        " 0.00001,\n"
        " 0.00001,\n"
        "0.01000,\n"
        "0.01000,\n"
        "0.00001000,\n"
        "394.38400269,\n"
        "1256.00000000,\n"
        "6280.00000000,\n"
        "1.00000000,\n"
        "0.00100000,\n"
        "-1.00000000,\n"
        "39.43840027,\n"
        "0.00000000,\n"
        "0.00000000,\n"
        "0.00000000,\n"
        "0.00000000,\n"
        "0.40000001,\n"
        "0.00000000,\n"
        "0.00000000,\n"
        "0.000000,\n"
        "10.00000,\n"
        "0.00000,\n"
        "0.000000,\n"
        "0.00000,\n"
        "0.000000,\n"
        "0.00000,\n"
        "0.000000,\n"
        "0.00000,\n"
        "0.000000,\n"
        "0.00000,\n"
        "0.000000,\n"
        " 0.00000,\n"
        "0.000000,\n"
        "0.00000,\n"
        "0.00000,\n"
        "0.00000,\n"
        "0.000000,\n"
        "0.00000,\n";
    EXPECT_EQ(fileText(), expected);
    EXPECT_EQ(windows.main->controller().runs(), 1);
    EXPECT_TRUE(windows.main->controller().computed());
    EXPECT_EQ(windows.playback->index(), 0);
    EXPECT_EQ(windows.main->controller().held()[gyroaccel::stopTime], 0.01f);
    EXPECT_EQ(windows.main->controller().series().sampleCount, 1001);   // t = 0 … 0,01: every sample recorded
}

TEST_F(TableWindowsTest, ATypedValueIsWhatTheFileHoldsOrTheWindowSaysWhy)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    open();
    // Types into rows and accepts; what the window said, and whether it stayed open.
    auto accept = [&](std::vector<std::pair<int, QString>> typed) {
        SeenMessage said;
        bool stillOpen = false;
        QString shownBy;
        onNextModal([&](QWidget*) {
            shownBy = windows.parameters->edit(gyroaccel::By)->text();
            for (const auto& [row, text] : typed)
                windows.parameters->edit(row)->setText(text);
            // A message box, if one comes while "Принять" is handled, is read and closed.
            QTimer boxes;
            QObject::connect(&boxes, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    said = {box->windowTitle(), box->text(), true};
                    box->accept();
                }
            });
            boxes.start(20);
            ++expectedModals();
            windows.parameters->acceptButton->click();
            --expectedModals();
            boxes.stop();
            stillOpen = windows.parameters->isVisible();
            if (stillOpen)
                windows.parameters->cancelButton->click();
        });
        windows.main->parametersButton->click();
        return std::make_tuple(said, stillOpen, shownBy);
    };
    // 9,81 survives two accepts and an edit of another row.
    accept({{gyroaccel::By, "9,81"}, {gyroaccel::stopTime, "0,01"}});
    accept({{gyroaccel::OM, "2"}});
    const auto [none, open, shown] = accept({{gyroaccel::OM, "3"}});
    EXPECT_EQ(shown, "9,81");
    EXPECT_NE(fileText().find("\n9.81000,\n"), std::string::npos);

    const std::string before = fileText();
    struct Refusal {
        int row;
        QString typed;
        const char* says;
    };
    for (const Refusal& r : {Refusal{gyroaccel::calcStep, "0,000001", "было бы записано 0"},
                             Refusal{gyroaccel::OM, "1E40", "вне пределов"},
                             Refusal{gyroaccel::stopTime, "0,123456", "было бы записано 0,12346"},
                             Refusal{gyroaccel::printStep, "0,00000001", "было бы записано 0"}}) {
        SCOPED_TRACE(r.typed.toStdString());
        const auto [said, stillOpen, unused] = accept({{r.row, r.typed}});
        EXPECT_TRUE(said.text.contains(r.says)) << said.text.toStdString();
        EXPECT_TRUE(said.text.startsWith(QString("Строка «") + gyroaccel::parameterRows[r.row].label + "»: значение " + r.typed))
            << said.text.toStdString();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(fileText(), before);
    }
    // Run settings are checked before the file is written.
    const auto [tooMany, stillOpen, unused] = accept({{gyroaccel::stopTime, "1000"}});
    EXPECT_TRUE(tooMany.text.startsWith("Слишком много точек записи")) << tooMany.text.toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(fileText(), before);
    QLocale::setDefault(QLocale::system());
}

TEST_F(TableWindowsTest, CancelWritesNothingAndTheNextShowingRereadsTheFile)
{
    open();
    const std::string before = fileText();
    onNextModal([&](QWidget*) {
        windows.parameters->edit(0)->setText("123");
        windows.parameters->cancelButton->click();
    });
    windows.main->parametersButton->click();
    EXPECT_EQ(fileText(), before);

    QString shown;
    onNextModal([&](QWidget*) {
        shown = windows.parameters->edit(0)->text();
        windows.parameters->close();   // closing by the frame counts as Cancel
    });
    windows.main->parametersButton->click();
    EXPECT_EQ(shown, "0.00001");
    EXPECT_EQ(windows.main->controller().runs(), 0);
}

TEST_F(TableWindowsTest, VisualizationRunsTheModelOnceAndNotAgain)
{
    writeRunSettings(0.00001f, 0.00001f, 0.01f);   // a short run
    open();
    for (int press = 0; press < 2; ++press) {
        bool shown = false;
        onNextModal([&](QWidget* modal) {
            shown = modal == windows.visualization.get();
            modal->close();
        });
        windows.main->visualizationButton->click();
        EXPECT_TRUE(shown);
        EXPECT_EQ(windows.main->controller().runs(), 1) << "press " << press;
    }
    EXPECT_FALSE(windows.visualization->startStopButton->isChecked());
}

TEST_F(TableWindowsTest, MainWindowTimerPlaysTheRunInTheVisualizationWindow)
{
    writeRunSettings(0.00001f, 0.00001f, 0.00006f);   // six samples
    open();
    ASSERT_TRUE(windows.main->runModel());
    EXPECT_EQ(windows.main->playbackTimer(), windows.playback->timer());
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    bool ticked = false;
    onNextModal([&](QWidget* modal) {
        windows.visualization->startStopButton->click();
        EXPECT_TRUE(windows.main->playbackTimer()->isActive());
        // One tick by hand, the timer held so that only it moves the sample: the
        // scene is drawn once, in the frame that shows the new time.
        windows.main->playbackTimer()->stop();
        const int paints = windows.visualization->repaints();
        windows.main->playbackTick();
        const bool drawn = QTest::qWaitFor([&] { return windows.visualization->repaints() > paints; }, 2000);
        QTest::qWait(30);
        ticked = drawn && windows.playback->index() == 1 && windows.visualization->repaints() == paints + 1 &&
                 windows.visualization->timeLabel->text() == "Время, сек 0,0000";
        windows.main->playbackTimer()->start();
        for (int tick = 0; tick < 10; ++tick)
            windows.main->playbackTick();
        EXPECT_EQ(windows.playback->index(), 5);   // the last sample recorded
        EXPECT_FALSE(windows.main->playbackTimer()->isActive());
        EXPECT_FALSE(windows.visualization->startStopButton->isChecked());   // the start sign again, not the pause
        modal->close();
    });
    windows.main->visualizationButton->click();
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(windows.main->playbackTimer()->isActive());   // closing the window stops playback

    // "Визуализация" after the end starts again from the first sample.
    onNextModal([&](QWidget* modal) { modal->close(); });
    windows.main->visualizationButton->click();
    EXPECT_EQ(windows.playback->index(), 0);
    QLocale::setDefault(QLocale::system());
}

TEST_F(TableWindowsTest, PlaybackNeverReachesSamplesTheRunDidNotRecord)
{
    // printStep half the step: the 10 steps record 11 samples, where the print step
    // would count 20.
    // A print step its file format cannot write: put into the file's text by hand.
    writeRunSettings(0.00001f, 0.00001f, 0.0001f);
    std::string text = fileText();
    text.replace(text.find('\n') + 1, text.find('\n', text.find('\n') + 1) - text.find('\n') - 1, " 0.000005,");
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
    open();
    SeenMessage note;
    closeNextMessage(note);
    ASSERT_TRUE(windows.main->runModel());
    EXPECT_EQ(note.text.toStdString(), "Шаг печати 5E-6 с меньше шага расчета 1E-5 с: точки записываются через "
                                       "1E-5 с, и время на графиках и в файлах данных отсчитывается по этому шагу.");
    EXPECT_EQ(windows.main->controller().series().sampleCount, 11);
    EXPECT_EQ(windows.main->controller().series().recorded, 11);
    EXPECT_EQ(windows.main->controller().series().shown(), 11);
    windows.playback->setIndex(9);
    EXPECT_FALSE(windows.playback->atEnd());
    windows.playback->setIndex(10);   // the last sample recorded
    EXPECT_TRUE(windows.playback->atEnd());
}

TEST_F(TableWindowsTest, CancellingALongRunKeepsThePreviousResultsAndParameters)
{
    open();
    runWith(gyroaccel::stopTime, "0.01");
    ASSERT_EQ(windows.main->controller().runs(), 1);
    windows.playback->setIndex(7);
    const SeriesSet before = windows.main->controller().series();
    const std::vector<float> held(windows.main->controller().held().begin(), windows.main->controller().held().end());

    // A run of 30 s: the dialog comes at once here, and "Отмена" ends it.
    QCoreApplication::processEvents();
    const QSize picture = windows.main->picture->size();
    windows.main->progressDelay = std::chrono::milliseconds(0);
    QString label, title;
    runWith(gyroaccel::stopTime, "30", [&](QWidget* modal) {
        auto* dialog = qobject_cast<QProgressDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        label = dialog->labelText();
        title = dialog->windowTitle();
        dialog->findChild<QPushButton*>()->click();
    });
    EXPECT_EQ(label, "Идет расчет...");
    EXPECT_EQ(title, "Расчет");
    EXPECT_TRUE(windows.main->runStatus->isVisible());
    EXPECT_EQ(windows.main->runStatus->text(), "Расчет прерван: показаны результаты прежнего расчета.");
    // The window grew by the line; the picture kept its size, clear of the line.
    QCoreApplication::processEvents();
    EXPECT_EQ(windows.main->picture->size(), picture);
    EXPECT_LE(windows.main->picture->geometry().bottom(), windows.main->runStatus->geometry().top());
    EXPECT_EQ(windows.main->controller().runs(), 1);
    EXPECT_TRUE(windows.main->controller().computed());
    EXPECT_EQ(windows.playback->index(), 7);
    EXPECT_TRUE(std::ranges::equal(windows.main->controller().held(), held));
    const SeriesSet& after = windows.main->controller().series();
    EXPECT_EQ(after.sampleCount, before.sampleCount);
    EXPECT_EQ(after.recorded, before.recorded);
    for (int r = 0; r < after.count(); ++r) {
        EXPECT_TRUE(std::equal(after[r], after[r] + after.capacity(), before[r], before[r] + before.capacity()));
        EXPECT_EQ(std::memcmp(&after.stats[r], &before.stats[r], sizeof(SeriesStats)), 0);
    }
    // The typed value was saved all the same: the file holds it for the next run.
    EXPECT_NE(fileText().find("30.00000,"), std::string::npos);
}

TEST_F(TableWindowsTest, MainWindowClosedDuringARunClosesOnceItHasEnded)
{
    open();
    runWith(gyroaccel::stopTime, "0.01");
    ASSERT_EQ(windows.main->controller().runs(), 1);
    // A run of 3 s, without its dialog: the close comes from the window system meanwhile.
    bool closeSent = false;
    onNextModal([&](QWidget*) {
        windows.parameters->edit(gyroaccel::stopTime)->setText("3");
        QTimer::singleShot(30, windows.main.get(), [&] {
            closeSent = true;
            QCoreApplication::postEvent(windows.main.get(), new QCloseEvent);
        });
        windows.parameters->acceptButton->click();
        EXPECT_FALSE(closeSent);   // the run began before the close came
    });
    windows.main->parametersButton->click();
    EXPECT_TRUE(closeSent);
    EXPECT_FALSE(windows.main->isVisible());
    EXPECT_FALSE(windows.visualization->isVisible());
    EXPECT_EQ(windows.main->controller().runs(), 1);
}

TEST_F(TableWindowsTest, PreviousRunWithAnotherPrintStepIsDrawnOnItsOwnTimes)
{
    // The same motion recorded every 2 and every 4 steps: drawn each on its own
    // sample times, the previous curve lies under the current one and barely shows.
    open();
    runWith(gyroaccel::stopTime, "0.01");
    runWith(gyroaccel::printStep, "0.00002");
    runWith(gyroaccel::printStep, "0.00004");
    ASSERT_EQ(windows.main->controller().runs(), 3);

    GraphsWindow& graphs = *windows.graphs;
    windows.chooser->curveList->item(1)->setCheckState(Qt::Checked);   // X, the driven motion
    graphs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graphs));
    // Fixed scales: automatic ones would also span the previous run's slightly other peaks.
    graphs.fixedScale->click();
    graphs.showKey->setChecked(false);   // the legend then keeps to its first line
    auto frame = [&] {
        graphs.panel->Repaint();
        return graphs.panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    };
    const QImage alone = frame();
    graphs.showPrevious->trigger();
    const QImage compared = frame();
    ASSERT_FALSE(graphs.legend().isEmpty());
    ASSERT_GT(pixelCentroid(alone, [](QColor c) { return c.blue() > c.red() + 60; }).second, 500);
    // Below the legend, the two pictures differ only at the current curve's edges,
    // where the pale one peeps out: nowhere farther than a few pixels from it.
    auto onCurve = [&](int x, int y) {
        const QColor c = alone.pixelColor(x, y);
        return c.blue() > c.red() + 60;
    };
    const int near = static_cast<int>(std::ceil(3 * graphs.panel->devicePixelRatioF()));
    int apart = 0;
    for (int y = static_cast<int>(30 * graphs.panel->devicePixelRatioF()); y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            if (alone.pixel(x, y) == compared.pixel(x, y))
                continue;
            bool besideTheCurve = false;
            for (int dy = -near; dy <= near && !besideTheCurve; ++dy)
                for (int dx = -near; dx <= near && !besideTheCurve; ++dx)
                    besideTheCurve = alone.rect().contains(x + dx, y + dy) && onCurve(x + dx, y + dy);
            apart += !besideTheCurve;
        }
    EXPECT_LT(apart, 20);
    graphs.showPrevious->trigger();
    graphs.hide();
}

TEST_F(TableWindowsTest, GraphsShowThePreviousRunUnderTheCurrentWithWhatChanged)
{
    open();
    runWith(gyroaccel::stopTime, "0.01");
    runWith(gyroaccel::OM, "3");
    ASSERT_EQ(windows.main->controller().runs(), 2);

    GraphsWindow& graphs = *windows.graphs;
    windows.chooser->curveList->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(graphs.panel->actions().contains(graphs.showPrevious));
    EXPECT_EQ(graphs.showPrevious->text(), "Показать предыдущий расчет");
    graphs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graphs));
    auto paleRed = [](QColor c) { return c.red() > 240 && c.green() > 140 && c.green() < 200 && c.blue() > 140 && c.blue() < 200; };
    auto frame = [&] { return graphs.panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(pixelCentroid(frame(), paleRed).second, 0);
    EXPECT_TRUE(graphs.legend().isEmpty());

    graphs.showPrevious->trigger();
    const QImage shown = frame();
    EXPECT_EQ(graphs.legend(), "Предыдущий расчет: Угловая скорость вращения основания, 1/c 1 → 3");
    EXPECT_GT(pixelCentroid(shown, paleRed).second, 200);
    // The legend is on the panel, at the top left of the plot.
    const QImage legendHidden = [&] {
        graphs.showPrevious->trigger();
        return frame();
    }();
    int changedTopLeft = 0;
    const int rows = static_cast<int>(30 * graphs.panel->devicePixelRatioF());
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < shown.width() / 2; ++x)
            if (shown.pixel(x, y) != legendHidden.pixel(x, y) && qGray(shown.pixel(x, y)) < 100)
                ++changedTopLeft;
    EXPECT_GT(changedTopLeft, 50);

    // The same values again: the legend says so.
    graphs.showPrevious->trigger();
    graphs.hide();
    runWith(gyroaccel::OM, "3");
    graphs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graphs));
    graphs.panel->Repaint();
    EXPECT_EQ(graphs.legend(), "Предыдущий расчет: те же параметры");
    graphs.hide();

    // A scaled row in the file's units, as the student typed it.
    runWith(gyroaccel::By, "9.81");
    runWith(gyroaccel::By, "10");
    graphs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graphs));
    graphs.panel->Repaint();
    EXPECT_EQ(graphs.legend(), "Предыдущий расчет: By ускорение для акселерометра м/c^2 9.81 → 10");
    graphs.hide();
}

TEST_F(TableWindowsTest, TheFigureNamesTheValuesThatDifferFromTheShippedFile)
{
    open();
    GraphsWindow& graphs = *windows.graphs;
    windows.main->runModel();
    EXPECT_EQ(graphs.nominalLine(), "Все параметры номинальные");
    runWith(gyroaccel::stopTime, "0.01");
    runWith(gyroaccel::By, "9.81");   // a scaled row, in the file's units
    EXPECT_EQ(graphs.nominalLine(), "Отличия от номинала: Время остановки счета,с = 0.01 (номинал 0.3); "
                                    "By ускорение для акселерометра м/c^2 = 9.81 (номинал 10)");
    // On its own line under the caption, inside the figure.
    windows.chooser->curveList->item(0)->setCheckState(Qt::Checked);
    graphs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graphs));
    const QImage figure = graphs.figure();
    const qreal ratio = figure.devicePixelRatio();
    const int line = qRound(24 * ratio);
    int dark = 0;
    for (int y = figure.height() - line; y < figure.height(); ++y)
        for (int x = 0; x < figure.width(); ++x)
            dark += qGray(figure.pixel(x, y)) < 100;
    EXPECT_GT(dark, 300);
    EXPECT_EQ(figure.height(), qRound(graphs.vectorFigureSize().height() * ratio));
    // The caption names the program by its main window's title.
    EXPECT_TRUE(graphs.figureCaption().contains("— «Моделирование ЛИРАКС»")) << graphs.figureCaption().toStdString();
    graphs.hide();
}

// A caption longer than the figure is wide wraps: its end (the date and time) is on
// the figure, in the PDF's text too.
TEST_F(TableWindowsTest, ALongFigureCaptionWrapsInsideTheFigure)
{
    open();
    GraphsWindow& graphs = *windows.graphs;
    windows.main->runModel();
    runWith(gyroaccel::stopTime, "0.02");   // a previous run to compare with: a longer caption
    windows.chooser->curveList->item(0)->setCheckState(Qt::Checked);
    graphs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graphs));
    graphs.showPrevious->setChecked(true);
    graphs.resize(graphs.minimumSize());
    QCoreApplication::processEvents();
    ASSERT_TRUE(graphs.figureCaption().contains(QStringLiteral("бледные кривые")));
    // Nothing dark in the right margin under the plot: a caption running off the
    // figure would cross it.
    const QImage figure = graphs.figure().convertToFormat(QImage::Format_RGB32);
    const int margin = qRound(8 * figure.devicePixelRatio());
    int crossing = 0;
    for (int y = figure.height() * 3 / 4; y < figure.height(); ++y)
        for (int x = figure.width() - margin; x < figure.width(); ++x)
            crossing += qGray(figure.pixel(x, y)) < 128;
    EXPECT_EQ(crossing, 0) << graphs.figureCaption().toStdString();
    const QString caption = graphs.figureCaption();
    const QString pdf = pdfText(graphs.vectorFigure()).simplified();
    EXPECT_TRUE(pdf.contains(caption.right(10))) << caption.toStdString() << "\n" << pdf.toStdString();
    graphs.hide();
}

TEST_F(TableWindowsTest, UnusableRunSettingsAreRefusedWithAMessage)
{
    fs::remove(file());
    std::ofstream(file()) << "0,\n 0.00001,\n0.01,\n";   // calcStep 0: the run could never end
    open();
    SeenMessage message;
    closeNextMessage(message);
    windows.main->visualizationButton->click();
    EXPECT_TRUE(message.seen);
    EXPECT_TRUE(message.text.startsWith("Шаг расчета")) << message.text.toStdString();
    EXPECT_TRUE(message.text.endsWith(" В файле gyroaccel_sim.dat прочитано 3 числа из 38."))
        << message.text.toStdString();
    EXPECT_FALSE(windows.main->controller().computed());
    EXPECT_FALSE(windows.visualization->isVisible());
}

TEST_F(TableWindowsTest, SeriesRefusedAtStartUpNameTheirCauseAtEveryRun)
{
    fs::remove(file());
    std::ofstream(file()) << "0.00001,\n 0.00000001,\n1000,\n";   // 1E11 samples
    SeenMessage atStart, atRun;
    closeNextMessage(atStart);
    open();
    closeNextMessage(atRun);
    windows.main->visualizationButton->click();
    EXPECT_TRUE(atStart.text.startsWith("Слишком много точек записи")) << atStart.text.toStdString();
    EXPECT_EQ(atRun.text, atStart.text);
    EXPECT_FALSE(windows.main->controller().computed());
    EXPECT_FALSE(windows.visualization->isVisible());
}

TEST_F(TableWindowsTest, ARunThatStopsBeingFiniteSaysWhenAndShowsWhatWasFinite)
{
    std::vector<float> values(38);
    readParameterFile(file(), values);
    values[gyroaccel::massNom] = 0.0f;
    writeParameterFile(file(), gyroaccel::parameterRows, values);
    open();
    SeenMessage diverged;
    bool visualized = false;
    onNextModal([&](QWidget* box) {
        diverged = {box->windowTitle(), qobject_cast<QMessageBox*>(box)->text(), true};
        qobject_cast<QMessageBox*>(box)->accept();
        onNextModal([&](QWidget* window) {
            visualized = window == windows.visualization.get();
            window->close();
        });
    });
    windows.main->visualizationButton->click();
    EXPECT_EQ(diverged.caption, "Расчет расходится");
    EXPECT_TRUE(diverged.text.startsWith("Решение перестало быть конечным числом в момент t = 1E-5 с"))
        << diverged.text.toStdString();
    EXPECT_TRUE(diverged.text.contains("нулевая масса")) << diverged.text.toStdString();
    EXPECT_TRUE(visualized);
    EXPECT_EQ(windows.main->controller().series().recorded, 1);
}

TEST_F(TableWindowsTest, AStepTooLargeForTheElementsOscillationIsAskedAboutOnce)
{
    open();
    runWith(gyroaccel::stopTime, "0.01");
    ASSERT_EQ(windows.main->controller().runs(), 1);
    // ω·h = 6920 · 0.0005 = 3.5: past RK4's stability.
    auto acceptLargeStep = [&](std::function<void(QWidget*)> then) {
        onNextModal([=, this](QWidget*) {
            windows.parameters->edit(gyroaccel::calcStep)->setText("0.0005");
            windows.parameters->edit(gyroaccel::printStep)->setText("0.0005");
            if (then)
                onNextModal(then, windows.parameters.get());
            windows.parameters->acceptButton->click();
        });
        windows.main->parametersButton->click();
    };
    auto answer = [](SeenMessage& seen, QMessageBox::StandardButton button) {
        return [&seen, button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr) << w->metaObject()->className();
            seen = {box->windowTitle(), box->text(), true};
            box->button(button)->click();
        };
    };
    SeenMessage asked;
    acceptLargeStep(answer(asked, QMessageBox::No));
    EXPECT_EQ(asked.caption, "Шаг расчета");
    EXPECT_TRUE(asked.text.contains("«Колебания ЧЭ по X и Y» ω = 6916.9 1/с")) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains("неустойчив")) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.endsWith("Все равно рассчитать?"));
    EXPECT_EQ(windows.main->controller().runs(), 1);   // "Нет": the previous results stay
    EXPECT_TRUE(windows.main->controller().computed());

    SeenMessage again;
    acceptLargeStep(answer(again, QMessageBox::Yes));
    EXPECT_EQ(again.text, asked.text);
    EXPECT_EQ(windows.main->controller().runs(), 2);
    acceptLargeStep({});   // agreed to once: not asked again for the same step
    EXPECT_EQ(windows.main->controller().runs(), 3);
}

TEST_F(TableWindowsTest, ParameterWindowShowsTheInstrumentsFrequenciesAsValuesAreTyped)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    open();
    QString shown, typed;
    onNextModal([&](QWidget*) {
        shown = windows.parameters->frequencies->text();
        windows.parameters->edit(gyroaccel::massAdd)->setText("0");
        windows.parameters->edit(gyroaccel::stiffAdd)->setText("0");
        typed = windows.parameters->frequencies->text();
        windows.parameters->cancelButton->click();
    });
    windows.main->parametersButton->click();
    // The model's own modes: X and Y, split a little by the Coriolis coupling, each at its
    // damped frequency just below √((394.384 + 39.4384) / (10 − 1) µg) = 6942.8 1/s.
    EXPECT_TRUE(shown.contains("Колебания ЧЭ по X и Y: ω = 6916,9 1/с, f = 1100,9 Гц")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Колебания ЧЭ по X и Y: ω = 6914,9 1/с, f = 1100,5 Гц")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Вынуждающая сила: ω = 6280 1/с, f = 999,49 Гц (воздействие)")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Расстройка «Вынуждающая сила» от «Колебания ЧЭ по X и Y»: Δω = -634,85 1/с"))
        << shown.toStdString();
    // Without the additions √(k/m) is the drive's 6280 1/s; the damped modes lie 23 1/s below it.
    EXPECT_TRUE(typed.contains("Колебания ЧЭ по X и Y: ω = 6256,9 1/с")) << typed.toStdString();
    EXPECT_TRUE(typed.contains("Δω = 23,129 1/с")) << typed.toStdString();

    // In an English locale the summary writes its numbers as the rows take them.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    onNextModal([&](QWidget*) {
        shown = windows.parameters->frequencies->text();
        windows.parameters->cancelButton->click();
    });
    windows.main->parametersButton->click();
    EXPECT_TRUE(shown.contains("Вынуждающая сила: ω = 6280 1/с, f = 999.49 Гц (воздействие)")) << shown.toStdString();
    QLocale::setDefault(QLocale::system());
}

TEST_F(TableWindowsTest, ParameterSetsAreOpenedSavedAndResetWithoutTouchingTheWorkingFile)
{
    open();
    const std::string working = fileText();
    // An assignment file of this program, one of another program, and nominal values.
    std::vector<float> assignment(38);
    readParameterFile(file(), assignment);
    assignment[gyroaccel::By] = 9.81f;
    const fs::path assigned = folder.path() / "задание.dat";
    ASSERT_TRUE(writeParameterFile(assigned, gyroaccel::parameterRows, assignment));
    const fs::path other = folder.path() / "gimbal_sim.dat";
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "gimbal_sim" / "gimbal_sim.dat", other);
    const fs::path saved = folder.path() / "мой.dat";

    SeenMessage refused;
    QString byAfterOpen, omAfterNominal;
    onNextModal([&](QWidget*) {
        ParameterWindow& form = *windows.parameters;
        closeNextMessage(refused, &form);
        EXPECT_FALSE(form.openSet(other));
        EXPECT_EQ(form.edit(gyroaccel::By)->text(), "10");   // unchanged
        EXPECT_TRUE(form.openSet(assigned));
        byAfterOpen = form.edit(gyroaccel::By)->text();
        EXPECT_TRUE(form.saveSetAs(saved));
        form.showNominalValues();
        omAfterNominal = form.edit(gyroaccel::OM)->text();
        form.cancelButton->click();   // nothing written to the working file
    });
    windows.main->parametersButton->click();
    EXPECT_TRUE(refused.text.startsWith("Файл «gimbal_sim.dat» — не набор параметров gyroaccel_sim: в нем 33 числа, а "
                                        "нужно 38.")) << refused.text.toStdString();
    EXPECT_EQ(byAfterOpen, "9.81");
    EXPECT_EQ(*kernel::readWholeFile(saved), *kernel::readWholeFile(assigned));
    EXPECT_EQ(omAfterNominal, "1");   // the shipped file's, not the low end of the column's "0-4"
    EXPECT_EQ(fileText(), working);
}

TEST_F(TableWindowsTest, FolderWithoutRoomForATemporaryFileStillSaves)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    open();
    // As in a read-only folder holding a writable file: no temporary file can be made.
    fs::create_directory(folder.path() / ("gyroaccel_sim.dat.tmp" + std::to_string(::getpid())));
    onNextModal([&](QWidget*) {
        windows.parameters->edit(gyroaccel::stopTime)->setText("0,02");
        windows.parameters->acceptButton->click();
    });
    windows.main->parametersButton->click();
    EXPECT_EQ(terminations, 0);
    EXPECT_NE(fileText().find("0.02000,"), std::string::npos);
    EXPECT_EQ(windows.main->controller().runs(), 1);
    QLocale::setDefault(QLocale::system());
}

TEST_F(TableWindowsTest, ReadOnlyFolderExplainsItselfAndKeepsTheTypedValues)
{
    open();
    const std::string before = fileText();
    SeenMessage message;
    QString kept;
    {
        const ReadOnlyFolder installed(folder.path());
        onNextModal([&](QWidget* modal) {
            windows.parameters->edit(gyroaccel::OM)->setText("3");
            closeNextMessage(message, modal);
            windows.parameters->acceptButton->click();
            kept = windows.parameters->isVisible() ? windows.parameters->edit(gyroaccel::OM)->text() : QString();
            windows.parameters->cancelButton->click();
        });
        windows.main->parametersButton->click();
    }
    EXPECT_TRUE(message.text.startsWith("Папка программы закрыта для записи:\n" +
                                        QDir::toNativeSeparators(folder.qpath())))
        << message.text.toStdString();
    EXPECT_TRUE(message.text.contains("распакуйте переносной архив")) << message.text.toStdString();
    EXPECT_EQ(kept, "3");
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(windows.main->controller().runs(), 0);
}

// A disk that takes no byte more (a full disk, a file-size limit): the old file stays
// whole, and the window stays open with the typed value and says why.
TEST_F(TableWindowsTest, FailedWriteKeepsTheWindowOpenWithTheTypedValuesAndTheOldFile)
{
    open();
    const std::string before = fileText();
    SeenMessage message;
    bool stillOpen = false;
    QString kept;
    onNextModal([&](QWidget*) {
        windows.parameters->edit(gyroaccel::stopTime)->setText("0.25");
        closeNextMessage(message, windows.parameters.get());
        {
            const FileSizeLimit nothingFits(0);   // neither a temporary file nor the file itself takes a byte
            windows.parameters->acceptButton->click();
        }
        QCoreApplication::processEvents();
        stillOpen = windows.parameters->isVisible();
        kept = windows.parameters->edit(gyroaccel::stopTime)->text();
        windows.parameters->cancelButton->click();
    });
    windows.main->parametersButton->click();
    EXPECT_TRUE(message.seen);
    EXPECT_EQ(message.caption, "Параметры не сохранены");
    EXPECT_TRUE(message.text.startsWith("Параметры не сохранены в файл «gyroaccel_sim.dat»: ")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains("Введенные значения остались в окне, прежний файл не изменен."))
        << message.text.toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(kept, "0.25");
    EXPECT_EQ(terminations, 0);
    EXPECT_FALSE(windows.main->terminated());
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(windows.main->controller().runs(), 0);
}

TEST(ParameterCaptions, EveryCaptionIsShownWholeInsideItsRow)
{
    for (const TableProgram* program : {&gyroaccel::windowsDescription(), &gimbal::windowsDescription(), &dadidavi::windowsDescription()}) {
        SCOPED_TRACE(program->instrument.program);
        ParameterWindow form(program->instrument, program->parameterScrollHeight);
        QWidget* rows = form.rowsArea->widget();
        int previousBottom = 0;
        for (int k = 0; k < form.rowCount(); ++k) {
            const QString caption = QString::fromUtf8(program->instrument.rows[k].label);
            QLabel* label = nullptr;
            for (QLabel* candidate : rows->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (candidate->text() == caption)
                    label = candidate;
            ASSERT_NE(label, nullptr) << k << ": " << caption.toStdString();
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << k;   // no line cut off
            EXPECT_LE(label->geometry().bottom(), rows->height()) << k;
            EXPECT_GE(label->y(), previousBottom) << k;                                // rows never overlap
            EXPECT_EQ(form.edit(k)->y(), label->y()) << k;
            previousBottom = label->geometry().bottom();
        }
    }
}

TEST(MainWindowPictures, NoTextTouchesTheDrawing)
{
    for (const TableProgram* program : {&gyroaccel::windowsDescription(), &gimbal::windowsDescription(), &dadidavi::windowsDescription()}) {
        SCOPED_TRACE(program->instrument.program);
        TempFolder folder;
        const std::string name = program->instrument.program;
        fs::copy_file(fs::path(GYRO_SOURCE_DIR) / name / (name + ".dat"), folder.path() / (name + ".dat"));
        Playback playback;
        MainWindow form(*program, folder.path(), playback);
        form.terminateProgram = [] { ADD_FAILURE() << "the program ended"; };
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QWidget* image = form.findChild<QWidget*>(QStringLiteral("picture"));
        ASSERT_NE(image, nullptr);
        const TextsOnPicture seen = textsOnPicture(*image, name);
        EXPECT_GT(seen.textPixels, 200);
        EXPECT_EQ(seen.touching, 0) << "first at " << seen.firstTouch.x() << ", " << seen.firstTouch.y();
    }
}

TEST_F(TableWindowsTest, MainWindowHoldsNoOpenGLAndOwnsTheSceneWindow)
{
    // A main window whose descendants include an OpenGL panel is made an OpenGL
    // window, loading the driver at start-up; the scene window is only owned by it.
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.main.get()));
    EXPECT_EQ(windows.main->windowHandle()->surfaceType(), QSurface::RasterSurface);
    windows.visualization->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.visualization.get()));
    EXPECT_EQ(windows.visualization->windowHandle()->transientParent(), windows.main->windowHandle());
    windows.visualization->hide();
}

// A program's windows with its shipped file in `folder`, after a run, with the
// given curves chosen and the study window opened.
static TableWindows windowsAfterARun(const TableProgram& program, const TempFolder& folder, std::initializer_list<int> curves)
{
    const std::string name = program.instrument.program;
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / name / (name + ".dat"), folder.path() / (name + ".dat"));
    TableWindows w = createTableWindows(program, folder.path());
    w.main->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.main.get()));
    EXPECT_TRUE(w.main->runModel());
    for (int item : curves)
        w.chooser->curveList->item(item)->setCheckState(Qt::Checked);
    w.main->studyButton->click();
    return w;
}

// Every window of a program inside a laptop's screen (in logical pixels: the same at
// twice the density), or a small laptop's of 1024 × 600 in the small-screen run.
TEST(TableScreens, EveryWindowFitsALaptopScreen)
{
    for (const TableProgram* program :
         {&gyroaccel::windowsDescription(), &gimbal::windowsDescription(), &dadidavi::windowsDescription()}) {
        SCOPED_TRACE(program->instrument.program);
        TempFolder folder;
        TableWindows w = windowsAfterARun(*program, folder, {0});
        for (QWidget* window : {static_cast<QWidget*>(w.main.get()), static_cast<QWidget*>(w.parameters.get()),
                                static_cast<QWidget*>(w.visualization.get()), static_cast<QWidget*>(w.graphs.get()),
                                static_cast<QWidget*>(w.phase.get()), static_cast<QWidget*>(w.chooser.get()),
                                static_cast<QWidget*>(w.main->findChild<views::StudyWindow*>())}) {
            expectWholeOnTheScreen(*window);
            window->hide();
        }
    }
}

// Every text of every window after a run, in a Russian and an English locale: one
// style of numbers.
TEST(TableTexts, EveryWindowWritesNumbersInOneStyleInEitherLocale)
{
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English, QLocale::UnitedStates)})
        for (const TableProgram* program :
             {&gyroaccel::windowsDescription(), &gimbal::windowsDescription(), &dadidavi::windowsDescription()}) {
            SCOPED_TRACE(program->instrument.program + std::string(" ") + locale.name().toStdString());
            QLocale::setDefault(locale);
            TempFolder folder;
            TableWindows w = windowsAfterARun(*program, folder, {0, 1, 4});
            const std::vector<ShownText> texts = textsAfterARun(
                {w.main.get(), w.parameters.get(), w.graphs.get(), w.phase.get(), w.chooser.get(),
                 w.main->findChild<views::StudyWindow*>()},
                *w.graphs);
            QStringList captions;   // the rows' own captions, as they stand
            for (const ParameterRow& row : program->instrument.rows)
                captions << QString::fromUtf8(row.label);
            expectOneNumberStyle(texts, locale, captions);
            for (QWidget* window : QApplication::topLevelWidgets())
                window->hide();
        }
    QLocale::setDefault(QLocale::system());
}

// A folder whose name is no UTF-8 (an archive made on Windows, in its code page):
// the parameter file is read, and accepted values are written, through its bytes.
TEST(TableFolders, AFolderNamedInWindows1251IsReadAndWritten)
{
    TempFolder parent;
    const fs::path folder = parent.path() / std::string("\xcf\xe0\xef\xea\xe0");   // "Папка" in Windows-1251
    fs::create_directory(folder);
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "gimbal_sim" / "gimbal_sim.dat", folder / "gimbal_sim.dat");
    TableWindows windows = createTableWindows(gimbal::windowsDescription(), folder);
    windows.main->terminateProgram = [] { ADD_FAILURE() << "the program ended"; };
    windows.main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.main.get()));
    EXPECT_FALSE(windows.main->terminated());
    onNextModal([&](QWidget*) {
        windows.parameters->edit(gimbal::stopTime)->setText(shell::FloatToStrF(0.2, kernel::FloatFormat::general, 4, 0));
        windows.parameters->acceptButton->click();
    });
    windows.main->parametersButton->click();
    EXPECT_TRUE(windows.main->controller().computed());
    EXPECT_EQ(windows.main->controller().runSettings().stopTime, 0.2f);
    windows.main->hide();
}

// dadidavi's summary (its modes, the Fi mode, the drive and the detuning) has more
// lines than the place under the rows: it scrolls, and none is cut.
TEST(TableSummary, EveryLineOfTheFrequenciesCanBeReached)
{
    TempFolder folder;
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "dadidavi" / "dadidavi.dat", folder.path() / "dadidavi.dat");
    TableWindows w = createTableWindows(dadidavi::windowsDescription(), folder.path());
    w.parameters->filePath = folder.path() / "dadidavi.dat";
    w.parameters->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.parameters.get()));
    QLabel* summary = w.parameters->frequencies;
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->text().contains(QStringLiteral("Расстройка"))) << summary->text().toStdString();
    auto* area = w.parameters->findChild<QScrollArea*>(QStringLiteral("frequenciesArea"));
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();
    EXPECT_GE(summary->height(), summary->heightForWidth(summary->width()));   // the label is whole
    if (summary->height() > area->viewport()->height()) {
        EXPECT_GT(area->verticalScrollBar()->maximum(), 0);   // and the rest scrolls into view
    }
    w.parameters->hide();
}

// gimbal_sim's shipped step keeps the free modes stable and accurate, but RK4's own
// damping lowers the driven resonance by about a fifth: the parameter window's summary
// and the line beside the run's results say so and which step would not, without a
// question before the run; at that step both are silent.
TEST(TableStepNotes, TheForcedResponseErrorIsSaidBesideTheResultsNotAsked)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TempFolder folder;
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "gimbal_sim" / "gimbal_sim.dat", folder.path() / "gimbal_sim.dat");
    TableWindows windows = createTableWindows(gimbal::windowsDescription(), folder.path());
    windows.main->terminateProgram = [] { ADD_FAILURE() << "the program ended"; };
    windows.main->progressDelay = std::chrono::hours(1);
    windows.main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.main.get()));

    const QString said = "При шаге расчета 1E-4 с метод Рунге — Кутты занижает амплитуду вынужденных колебаний от "
                         "«Вынуждающий момент»";
    QString summary;
    // Nothing answers a question or a box after "Принять": one would hold the run.
    onNextModal([&](QWidget*) {
        summary = windows.parameters->frequencies->text();
        windows.parameters->acceptButton->click();
    });
    windows.main->parametersButton->click();
    EXPECT_TRUE(summary.contains(said)) << summary.toStdString();
    EXPECT_TRUE(summary.contains("для ошибки меньше 1 % шаг расчета — не больше 5E-5 с.")) << summary.toStdString();
    ASSERT_EQ(windows.main->controller().runs(), 1);
    EXPECT_TRUE(windows.main->runStatus->isVisible());
    EXPECT_TRUE(windows.main->runStatus->text().startsWith(said)) << windows.main->runStatus->text().toStdString();
    // The line is whole inside the window, below the picture.
    QCoreApplication::processEvents();
    EXPECT_LE(windows.main->picture->geometry().bottom(), windows.main->runStatus->geometry().top());
    EXPECT_LE(windows.main->runStatus->geometry().bottom(), windows.main->height());

    onNextModal([&](QWidget*) {
        windows.parameters->edit(gimbal::calcStep)->setText("0,00005");
        summary = windows.parameters->frequencies->text();
        windows.parameters->acceptButton->click();
    });
    windows.main->parametersButton->click();
    ASSERT_EQ(windows.main->controller().runs(), 2);
    EXPECT_FALSE(summary.contains("вынужденных")) << summary.toStdString();
    EXPECT_TRUE(windows.main->runStatus->isHidden());
    windows.main->hide();
    QLocale::setDefault(QLocale::system());
}

// A decimal comma would shift every later value by one; a file so written is named by
// its line when the program starts, and the run is refused until it is put right.
TEST_F(TableWindowsTest, AFileThatWouldShiftItsValuesIsNamedByItsLineAtTheStart)
{
    std::string text = fileText();
    const std::size_t fourth = text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1;
    text.replace(fourth, text.find('\n', fourth) - fourth, "0,5,");
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
    SeenMessage message;
    closeNextMessage(message);
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.main.get()));
    QTest::qWait(50);
    EXPECT_TRUE(message.seen);
    EXPECT_TRUE(message.text.startsWith("Файл «gyroaccel_sim.dat» не прочитан: строка 4 «0,5,»: в строке два числа"))
        << message.text.toStdString();
    EXPECT_EQ(fileText(), text);   // nothing written over it
}
