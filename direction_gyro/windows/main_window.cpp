#include "direction_gyro/windows/main_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "common/shell/picture_kit.h"
#include "common/shell/playback.h"
#include "common/shell/toolkit.h"
#include "common/shell/visualization_window.h"
#include "common/views/study_window.h"
#include "direction_gyro/core/oscillations.h"
#include "direction_gyro/windows/parameter_editor.h"

using namespace kernel;
using namespace shell;
using namespace views;

namespace direction_gyro {

TForm1::TForm1(const WindowsProgram& program, std::filesystem::path executable, Playback& playback, QWidget* parent)
    : QWidget(parent),
      program_(program),
      executable_(std::move(executable)),
      playback_(playback),
      rk_(ModelBase::stateSize),
      history_(seriesCount, 2)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(program.core.caption));
    createControls();
    // The window's own size, wider when the captions need it.
    setFixedSize(std::max(program.clientSize.width(), RadioButton2->geometry().right() + 16),
                 program.clientSize.height());
}

TForm1::~TForm1()
{
    freeSeries();
}

void TForm1::createControls()
{
    RadioButton1 = new QRadioButton(QString::fromUtf8(program_.core.withoutCaption), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // The places are the instrument's; a caption wider than its place widens it.
    auto place = [](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(x, y, std::max(width, w->sizeHint().width()), std::max(height, w->sizeHint().height()));
    };
    place(RadioButton1, 20, 8, 281, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QString::fromUtf8(program_.core.withCaption), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    place(RadioButton2, std::max(340, RadioButton1->geometry().right() + 16), 8, 277, 17);
    connect(RadioButton1, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);

    Image1 = new picture::PictureFrame(program_.drawPicture, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 36, 601, program_.pictureHeight);

    // The controls below the picture keep their distances to it.
    const int below = 36 + program_.pictureHeight;
    Button1 = new QPushButton(QStringLiteral("Параметры расчета"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    place(Button1, 12, below + 15, 113, 25);
    Button3 = new QPushButton(QStringLiteral("Визуализация"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    place(Button3, Button1->geometry().right() + 15, below + 15, 85, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    StudyButton = new QPushButton(QStringLiteral("Исследование…"), this);
    StudyButton->setObjectName(QStringLiteral("StudyButton"));
    place(StudyButton, Button3->geometry().right() + 15, below + 15, 100, 25);
    connect(StudyButton, &QPushButton::clicked, this, &TForm1::StudyButtonClick);

    Label1 = new QLabel(QStringLiteral("Идет расчет..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->adjustSize();
    Label1->move(278, below + 51);
    Label1->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(174, below + 68, 274, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    EscapeHint = new QLabel(QStringLiteral("Esc — прервать"), this);
    EscapeHint->setObjectName(QStringLiteral("EscapeHint"));
    EscapeHint->setStyleSheet(QStringLiteral("color: #606060;"));
    EscapeHint->adjustSize();
    EscapeHint->move(ProgressBar1->geometry().right() + 10,
                     ProgressBar1->geometry().center().y() - EscapeHint->height() / 2);
    EscapeHint->hide();
    RunStatus = new QLabel(this);
    RunStatus->setObjectName(QStringLiteral("RunStatus"));
    RunStatus->move(ProgressBar1->geometry().topLeft());
    RunStatus->hide();
}

void TForm1::attachWindows(TForm3* parameters, TForm2* visualization)
{
    form3_ = parameters;
    form2_ = visualization;
    if (form3_)
        form3_->variant = [this] { return variant(); };
}

GimbalVariant TForm1::variant() const
{
    return RadioButton2->isChecked() ? GimbalVariant::with : GimbalVariant::without;
}

std::filesystem::path TForm1::variantFile() const
{
    return variantFilePath(executable_, program_.core, variant());
}

bool TForm1::loadParameters()
{
    if (auto error =
            direction_gyro::loadParameters(variantFile(), program_.core, variant(), params_, nullptr, &captions_)) {
        showError(this, std::runtime_error(*error));
        return false;
    }
    history_.series().sampleCount = sampleCountFor(params_.P[stopTime], params_.P[printStep]) + 1;
    return true;
}

bool TForm1::allocateSeries()
{
    // Sizes the series to their own length and zero-fills exactly that.
    if (auto error = history_.series().allocate(params_.P[stopTime], params_.P[printStep])) {
        messageBox(this, QString::fromStdString(*error));
        return false;
    }
    return true;
}

void TForm1::freeSeries()
{
    history_.series().free();
}

void TForm1::showProgress(int percent)
{
    if (percent == ProgressBar1->value())
        return;
    ProgressBar1->setValue(percent);
    progressShown_.push_back(percent);
    if (onProgress)
        onProgress(percent);
    // Drawn at once: the run takes no events, so no second run can start meanwhile.
    ProgressBar1->repaint();
}

RunOutcome TForm1::runOn(const DirectionGyroParams& params, SeriesSet& series)
{
    progressShown_.clear();
    noteSampleSpacing(this, runSettingsOf(params), spacingNoted_);
    if (!confirmStep(this, stepTooLargeWarning(params.P[calcStep], oscillations(params)), stepConfirmed_))
        return RunOutcome::refused;
    RunStatus->hide();
    DirectionGyroRun run;
    HeldCloses closes;
    {
        BusyCursor busy;
        // Events are let through now and then, for Escape; a click meanwhile goes
        // nowhere, so no second run can start.
        EscapeToCancel escape;
        Label1->show();
        Label1->repaint();
        EscapeHint->show();
        EscapeHint->repaint();
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        run = program_.run(params, rk_, series, [this, &escape](int percent) {
            showProgress(percent);
            return escape.poll();
        });
        Label1->hide();
        EscapeHint->hide();
        ProgressBar1->hide();
    }
    if (closedDuringRun(closes, this))
        return RunOutcome::cancelled;
    if (run.error) {
        // Refused before it started: there are no results to show.
        messageBox(this, QString::fromStdString(*run.error));
        return RunOutcome::refused;
    }
    const RunOutcome outcome = outcomeOf(this, run.report);
    if (outcome == RunOutcome::cancelled) {
        RunStatus->setText(cancelledRunText(history_.computed()));
        RunStatus->adjustSize();
        RunStatus->show();
    }
    return outcome;
}

RunOutcome TForm1::runAside(const DirectionGyroParams& params, SeriesSet& series)
{
    if (auto error = series.allocate(params.P[stopTime], params.P[printStep])) {
        messageBox(this, QString::fromStdString(*error));
        return RunOutcome::refused;
    }
    return runOn(params, series);
}

bool TForm1::runModel()
{
    if (!history_.computed()) {
        // Series refused at start-up are asked for again: that succeeds, or says why not.
        if (!history_.series().allocated() && !allocateSeries())
            return false;
        // Nothing to keep: the run goes into the series as they are.
        if (runOn(params_, history_.series()) != RunOutcome::done)
            return false;
        completed(std::nullopt);
        return true;
    }
    // Made aside: Escape leaves the current results in force.
    SeriesSet series = history_.aside();
    if (runAside(params_, series) != RunOutcome::done)
        return false;
    completed(std::move(series));
    return true;
}

void TForm1::completed(std::optional<SeriesSet> aside)
{
    const auto values = allValues(params_);
    if (aside)
        history_.completed(values, runSettings(), std::move(*aside), static_cast<int>(variant()));
    else
        history_.completedInPlace(values, runSettings(), static_cast<int>(variant()));
    if (form2_)
        form2_->Button3Click();   // playback back to the first sample
}

ComparedRun TForm1::comparedRun() const
{
    // Each change by its line's caption in the variant file, as the student reads it there.
    return history_.compared(static_cast<int>(variant()), [this](std::size_t i) {
        return captions_[i].empty() ? valueIdentifiers[i] : captions_[i].c_str();
    });
}

std::vector<kernel::ParameterChange> TForm1::nominalChanges() const
{
    const std::string name = std::string(program_.core.program) + program_.core.suffix(variant());
    const auto shipped = program_.description ? program_.description->shipped(name) : std::nullopt;
    DirectionGyroParams nominal;
    if (!shipped || parseParameters(*shipped, name, variant(), nominal))
        return {};
    const auto before = allValues(nominal), after = allValues(params_);
    return kernel::parameterChanges(before, after, [this](std::size_t i) {
        return captions_[i].empty() ? valueIdentifiers[i] : captions_[i].c_str();
    });
}

void TForm1::RadioButton1Click()
{
    history_.retire();
    RunStatus->hide();
}

void TForm1::Button1Click()
{
    if (!form3_ || showModal(*form3_) != mrOk)
        return;
    if (messageBoxYesNo(this, QStringLiteral("Произвести перерасчет?")) != Answer::yes)
        return;
    // The new values and their run are made aside: Escape during the run leaves the
    // current results and values in force, as if no run had been asked for.
    DirectionGyroParams params = params_;
    if (auto error =
            direction_gyro::loadParameters(variantFile(), program_.core, variant(), params, nullptr, &captions_)) {
        // A file that cannot be read leaves nothing to show: the next "Визуализация"
        // loads and runs again.
        showError(this, std::runtime_error(*error));
        history_.retire();
        return;
    }
    // A cancelled or refused run leaves the current results viewable, as they were.
    SeriesSet series = history_.aside();
    if (runAside(params, series) != RunOutcome::done)
        return;
    params_ = params;
    completed(std::move(series));
}

void TForm1::StudyButtonClick()
{
    if (!program_.description)
        return;
    if (!study_)
        study_ = new views::StudyWindow(*program_.description, [this] {
            return kernel::ProgramRunRequest{.parameterFile = variantFile(),
                                             .variant = variant() == GimbalVariant::with ? "with" : "without"};
        }, this);
    study_->setWindowFlag(Qt::Window);
    study_->show();
    study_->raise();
    study_->activateWindow();
}

void TForm1::Button3Click()
{
    if (playback_.atEnd())
        playback_.setIndex(0);
    if (!history_.computed() && (!loadParameters() || !allocateSeries() || !runModel()))
        return;
    if (!form2_)
        return;
    form2_->releaseStartButton();
    showModal(*form2_);
}

} // namespace direction_gyro
