#include "direction_gyro/windows/main_window.h"

#include <stdexcept>

#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/kernel/run_messages.h"
#include "common/shell/playback.h"
#include "common/shell/run_progress.h"
#include "common/shell/toolkit.h"
#include "common/shell/visualization_window.h"
#include "common/shell/window_run.h"
#include "common/views/study_window.h"
#include "direction_gyro/core/run_model.h"
#include "direction_gyro/windows/parameter_editor.h"

using namespace kernel;
using namespace shell;

namespace direction_gyro {

MainWindow::MainWindow(const WindowsProgram& program, std::filesystem::path executable, Playback& playback,
                       QWidget* parent)
    : QWidget(parent),
      program_(program),
      playback_(playback),
      controller_(std::make_unique<DirectionGyroRunModel>(program.core, program.run, program.description,
                                                          std::move(executable)))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromUtf8(program.core.caption));
    createControls();
    // The window's own size, wider when the captions need it.
    setFixedSize(std::max(program.clientSize.width(), withGimbal->geometry().right() + 16),
                 program.clientSize.height());
}

MainWindow::~MainWindow()
{
    controller_.freeSeries();
}

void MainWindow::attachWindows(ParameterEditor* editor, VisualizationWindow* visualization)
{
    editor_ = editor;
    visualization_ = visualization;
    if (editor_)
        editor_->variant = [this] { return variant(); };
}

GimbalVariant MainWindow::variant() const
{
    return withGimbal->isChecked() ? GimbalVariant::with : GimbalVariant::without;
}

DirectionGyroParams MainWindow::params() const
{
    return paramsOf(controller_.held());
}

void MainWindow::showProgress(int percent)
{
    if (percent == progressBar->value())
        return;
    progressBar->setValue(percent);
    progressShown_.push_back(percent);
    if (onProgress)
        onProgress(percent);
    // Drawn at once: the run takes no events, so no second run can start meanwhile.
    progressBar->repaint();
}

bool MainWindow::runPrepared()
{
    progressShown_.clear();
    ProgressBarView progress(*runningLabel, *progressBar, *escapeHint, [this](int percent) { showProgress(percent); });
    const RunOutcome outcome = runInWindow(*this, controller_, progress, *runStatus);
    if (!runStatus->isHidden()) {
        // The line keeps its width and takes the height its words need.
        runStatus->resize(runStatus->width(), runStatus->heightForWidth(runStatus->width()));
        resize(width(), std::max(height(), runStatus->geometry().bottom() + 8));
    }
    if (outcome != RunOutcome::done)
        return false;
    if (visualization_)
        visualization_->restart();   // playback back to the first sample
    return true;
}

bool MainWindow::runModel()
{
    controller_.prepareRun(RunSource::held);
    return runPrepared();
}

bool MainWindow::loadAndRun()
{
    if (const ParameterRead read = controller_.loadParameters(); read.error) {
        showError(this, std::runtime_error(*read.error));
        return false;
    }
    if (const auto refusal = controller_.allocateSeries()) {
        messageBox(this, QString::fromStdString(messageOf(*refusal)), QStringLiteral("Расчет"));
        return false;
    }
    return runModel();
}

void MainWindow::variantChosen()
{
    controller_.chooseVariant(static_cast<int>(variant()));
    runStatus->hide();
}

void MainWindow::editParameters()
{
    if (!editor_ || showModal(*editor_) != mrOk)
        return;
    if (messageBoxYesNo(this, QStringLiteral("Произвести перерасчет?")) != Answer::yes)
        return;
    // The new values and their run are made aside: Escape during the run leaves the
    // current results and values in force, as if no run had been asked for. A file
    // that cannot be read leaves nothing to show: the next "Визуализация" loads and
    // runs again.
    const ParameterRead read = controller_.prepareRun(RunSource::file);
    if (read.error) {
        showError(this, std::runtime_error(*read.error));
        return;
    }
    runPrepared();
}

void MainWindow::openStudy()
{
    if (!program_.description)
        return;
    if (!study_)
        study_ = new views::StudyWindow(*program_.description, [this] { return controller_.studyRequest(); }, this);
    views::raiseStudyWindow(*study_);
}

void MainWindow::showVisualization()
{
    if (playback_.atEnd())
        playback_.setIndex(0);
    if (!controller_.computed() && !loadAndRun())
        return;
    if (!visualization_)
        return;
    visualization_->releaseStartButton();
    showModal(*visualization_);
}

} // namespace direction_gyro
