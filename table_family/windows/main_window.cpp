/*
 * Builds the main window and carries each button click through the run controller to a run, its
 * status line and the playback. A run has two steps: its values are prepared, from the held set or
 * from the file, and then run under a progress dialog. The parameter and visualization windows are
 * made elsewhere and must be attached first; until then editing does nothing and no scene opens. A
 * parameter file that cannot be opened ends the program from wherever it is noticed.
 */
#include "table_family/windows/main_window.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/kernel/run_messages.h"
#include "common/kernel/text_io.h"
#include "common/shell/picture_kit.h"
#include "common/shell/playback.h"
#include "common/shell/run_progress.h"
#include "common/shell/toolkit.h"
#include "common/shell/visualization_window.h"
#include "common/shell/window_run.h"
#include "common/views/study_window.h"
#include "table_family/core/run_model.h"
#include "table_family/windows/parameter_window.h"

using namespace kernel;
using namespace shell;

namespace table_family {

// The program description and the playback are kept by reference and must outlive the window.
MainWindow::MainWindow(const TableProgram& program, std::filesystem::path folder, Playback& playback,
                       QWidget* parent)
    : FormEvents<QWidget>(parent),
      program_(program),
      playback_(playback),
      controller_(std::make_unique<TableRunModel>(program.instrument, program.core, std::move(folder)))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromUtf8(program.core.title));
    // Ends every event loop now running and, queued, the main loop even when it has
    // not started yet (the file is first read while the window is being shown).
    terminateProgram = [this] {
        hide();
        QCoreApplication::exit(1);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    };

    picture = new picture::PictureFrame(program.drawPicture, this);
    picture->setObjectName(QStringLiteral("picture"));
    parametersButton = new QPushButton(QStringLiteral("Параметры расчета"), this);
    parametersButton->setObjectName(QStringLiteral("parametersButton"));
    visualizationButton = new QPushButton(QStringLiteral("Визуализация"), this);
    visualizationButton->setObjectName(QStringLiteral("visualizationButton"));
    studyButton = new QPushButton(QStringLiteral("Исследование…"), this);
    studyButton->setObjectName(QStringLiteral("studyButton"));
    reportButton = new QPushButton(QStringLiteral("Отчет…"), this);
    reportButton->setObjectName(QStringLiteral("reportButton"));
    runStatus = new QLabel(this);
    runStatus->setObjectName(QStringLiteral("runStatus"));
    runStatus->setWordWrap(true);
    runStatus->hide();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    if (program.buttonsStacked) {
        layout->addWidget(parametersButton, 0, 0);
        layout->addWidget(visualizationButton, 1, 0);
        layout->addWidget(studyButton, 2, 0);
        layout->addWidget(reportButton, 3, 0);
        layout->addWidget(runStatus, 4, 0, Qt::AlignTop);
        // The empty sixth row takes the spare height, which keeps the buttons at the top while the
        // picture spans all six rows.
        layout->setRowStretch(5, 1);
        layout->addWidget(picture, 0, 1, 6, 1);
        layout->setColumnStretch(1, 1);
    } else {
        layout->addWidget(picture, 0, 0, 1, 2);
        layout->setRowStretch(0, 1);
        layout->addWidget(parametersButton, 1, 0);
        layout->addWidget(visualizationButton, 1, 1);
        layout->addWidget(studyButton, 2, 0);
        layout->addWidget(reportButton, 2, 1);
        layout->addWidget(runStatus, 3, 0, 1, 2);
    }
    // The picture keeps the instrument's size: the study's row is added below it.
    const int studyRow = program.buttonsStacked ? 0 : studyButton->sizeHint().height() + layout->verticalSpacing();
    // With the buttons below, a study button 24 high and a spacing of 6 turn a 400 by 300 client
    // size into 400 by 330. Stacked buttons stand beside the picture and add nothing.
    resize(program.clientSize + QSize(0, studyRow));

    connect(parametersButton, &QPushButton::clicked, this, &MainWindow::editParameters);
    connect(visualizationButton, &QPushButton::clicked, this, &MainWindow::showVisualization);
    connect(studyButton, &QPushButton::clicked, this, &MainWindow::openStudy);
    // Tested at the click, not here, because the handler is assigned after construction.
    connect(reportButton, &QPushButton::clicked, this, [this] {
        if (openReport)
            openReport();
    });
}

MainWindow::~MainWindow()
{
    // Child widgets, such as the study window, are deleted by the Qt base class after the
    // controller is gone, so their destructors must not call into it.
    controller_.freeSeries();
}

QTimer* MainWindow::playbackTimer() const
{
    return playback_.timer();
}

void MainWindow::attachWindows(ParameterWindow* parameters, VisualizationWindow* visualization)
{
    parameterWindow_ = parameters;
    visualization_ = visualization;
    // Both sides get the same path, so what the parameter window writes is what the controller
    // reads. The parameter window must not be null; the visualization window may be.
    parameterWindow_->filePath = controller_.parameterFile();
    parameterWindow_->onCannotOpen = [this](const QString&) { cannotOpen(); };
}

void MainWindow::cannotOpen()
{
    messageBox(this, QStringLiteral("Can't open ") + QString::fromUtf8(program_.instrument.parameterFile));
    // Set before the program is told to end, so that editParameters, which may still be waiting in
    // its modal dialog, sees it on return and stops.
    terminated_ = true;
    if (terminateProgram)
        terminateProgram();
}

void MainWindow::formShown()
{
    if (shown_)
        return;
    // Set before the read, because a message box runs its own event loop and the window could be
    // shown again meanwhile.
    shown_ = true;
    const kernel::ParameterRead read = controller_.loadParameters();
    if (!read.opened) {
        cannotOpen();
        return;
    }
    // A flawed file is reported but does not end the program: the window stays usable, so the
    // values can be corrected.
    if (read.error)
        messageBox(this, QString::fromStdString(*read.error), QStringLiteral("Ошибка"));
    if (auto refusal = controller_.allocateSeries())
        messageBox(this, QString::fromStdString(messageOf(*refusal)), QStringLiteral("Расчет"));
}

bool MainWindow::runPrepared()
{
    RunProgressDialog progress(this, progressDelay);
    const bool done = runInWindow(*this, controller_, progress, *runStatus) == RunOutcome::done;
    // Adjusted whatever the outcome, since the run may have shown, changed or hidden the status
    // line.
    roomForRunStatus();
    return done;
}

void MainWindow::roomForRunStatus()
{
    if (program_.buttonsStacked)
        return;   // the line stands in the buttons' column, beside the picture
    // isHidden tells whether the label itself was hidden, while isVisible would also be false when
    // the window is not on screen. The 16 is the layout's left and right margins of 8.
    const int room = !runStatus->isHidden()
                         ? runStatus->heightForWidth(width() - 16) + layout()->spacing()
                         : 0;
    if (room == statusRoom_)
        return;
    // Only the difference is added, which keeps a size the user has chosen: room going from 0 to
    // 22 adds 22, then to 38 adds 16, and back to 0 takes off 38.
    resize(width(), height() + room - statusRoom_);
    statusRoom_ = room;
}

bool MainWindow::runModel()
{
    controller_.prepareRun(RunSource::held);
    return runPrepared();
}

void MainWindow::editParameters()
{
    // The dialog can close with OK after the file failed to open inside it, hence the last test.
    if (!parameterWindow_ || showModal(*parameterWindow_) != mrOk || terminated_)
        return;
    // The file's values and their run are made aside: a cancelled or refused run
    // leaves the previous results, parameters and playback in force, as if it had
    // not been asked for. Values the file does not supply keep the held ones.
    if (!controller_.prepareRun(RunSource::file).opened) {
        cannotOpen();
        return;
    }
    // Playback is rewound only for a completed run; otherwise it keeps its place in the earlier
    // results.
    if (runPrepared())
        playback_.setIndex(0);
}

void MainWindow::openStudy()
{
    // Made once and reused. The lambda asks the controller for the request when called, so the
    // study is not tied to the values of the moment it was created.
    if (!study_)
        study_ = new views::StudyWindow(program_.core, [this] { return controller_.studyRequest(); }, this);
    views::raiseStudyWindow(*study_);
}

void MainWindow::showVisualization()
{
    // A finished playback starts again from the first sample; one stopped midway keeps its
    // position.
    if (playback_.atEnd())
        playback_.setIndex(0);
    // Existing results are shown without a new run, and a run that does not complete opens no
    // scene.
    if (!controller_.computed() && !runModel())
        return;
    if (!visualization_)
        return;
    showModal(*visualization_);
    // Runs after the modal loop has returned, however the window was closed.
    visualization_->releaseStartButton();
}

void MainWindow::playbackTick()
{
    // The next sample; the visualization window shows it when told.
    playback_.tick();
}

} // namespace table_family
