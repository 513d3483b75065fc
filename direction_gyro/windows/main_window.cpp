#include "direction_gyro/windows/main_window.h"

#include <stdexcept>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "common/kernel/run_messages.h"
#include "common/shell/picture_kit.h"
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

// The label, the bar and the Escape hint under the picture while a run goes on;
// events are let through now and then, for Escape, and a click meanwhile goes
// nowhere, so no second run can start.
class MainWindow::ProgressBarView : public RunProgressView {
public:
    explicit ProgressBarView(MainWindow& window) : window_(window) {}
    void begin() override
    {
        escape_.emplace();
        for (QWidget* shown : {static_cast<QWidget*>(window_.runningLabel), static_cast<QWidget*>(window_.escapeHint)}) {
            shown->show();
            shown->repaint();
        }
        window_.progressBar->setValue(0);
        window_.progressBar->show();
    }
    bool operator()(int percent) override
    {
        window_.showProgress(percent);
        return escape_->poll();
    }
    void end() override
    {
        window_.runningLabel->hide();
        window_.escapeHint->hide();
        window_.progressBar->hide();
        escape_.reset();
    }

private:
    MainWindow& window_;
    std::optional<EscapeToCancel> escape_;
};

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

void MainWindow::createControls()
{
    // The places are the instrument's; a caption wider than its place widens it.
    auto place = [](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(x, y, std::max(width, w->sizeHint().width()), std::max(height, w->sizeHint().height()));
    };
    auto named = [this](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    withoutGimbal = named(new QRadioButton(QString::fromUtf8(program_.core.withoutCaption), this), "withoutGimbal");
    place(withoutGimbal, 20, 8, 281, 17);
    withoutGimbal->setChecked(true);
    withGimbal = named(new QRadioButton(QString::fromUtf8(program_.core.withCaption), this), "withGimbal");
    place(withGimbal, std::max(340, withoutGimbal->geometry().right() + 16), 8, 277, 17);
    connect(withoutGimbal, &QRadioButton::clicked, this, &MainWindow::variantChosen);
    connect(withGimbal, &QRadioButton::clicked, this, &MainWindow::variantChosen);

    picture = named(new picture::PictureFrame(program_.drawPicture, this), "picture");
    picture->setGeometry(16, 36, 601, program_.pictureHeight);

    // The controls below the picture keep their distances to it.
    const int below = 36 + program_.pictureHeight;
    parametersButton = named(new QPushButton(QStringLiteral("Параметры расчета"), this), "parametersButton");
    place(parametersButton, 12, below + 15, 113, 25);
    visualizationButton = named(new QPushButton(QStringLiteral("Визуализация"), this), "visualizationButton");
    place(visualizationButton, parametersButton->geometry().right() + 15, below + 15, 85, 25);
    studyButton = named(new QPushButton(QStringLiteral("Исследование…"), this), "studyButton");
    place(studyButton, visualizationButton->geometry().right() + 15, below + 15, 100, 25);
    connect(parametersButton, &QPushButton::clicked, this, &MainWindow::editParameters);
    connect(visualizationButton, &QPushButton::clicked, this, &MainWindow::showVisualization);
    connect(studyButton, &QPushButton::clicked, this, &MainWindow::openStudy);

    runningLabel = named(new QLabel(QStringLiteral("Идет расчет..."), this), "runningLabel");
    runningLabel->adjustSize();
    runningLabel->move(278, below + 51);
    runningLabel->hide();
    progressBar = named(new QProgressBar(this), "progressBar");
    progressBar->setGeometry(174, below + 68, 274, 16);
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    progressBar->hide();
    escapeHint = named(new QLabel(QStringLiteral("Esc — прервать"), this), "escapeHint");
    escapeHint->setStyleSheet(QStringLiteral("color: #606060;"));
    escapeHint->adjustSize();
    escapeHint->move(progressBar->geometry().right() + 10,
                     progressBar->geometry().center().y() - escapeHint->height() / 2);
    escapeHint->hide();
    runStatus = named(new QLabel(this), "runStatus");
    runStatus->move(progressBar->geometry().topLeft());
    runStatus->hide();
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
    ProgressBarView progress(*this);
    if (runInWindow(*this, controller_, progress, *runStatus) != RunOutcome::done)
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
        messageBox(this, QString::fromStdString(messageOf(*refusal)));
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
