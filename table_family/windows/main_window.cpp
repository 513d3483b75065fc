#include "table_family/windows/main_window.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "common/shell/opengl_panel.h"
#include "common/shell/picture_kit.h"
#include "common/shell/playback.h"
#include "common/shell/toolkit.h"
#include "common/shell/visualization_window.h"
#include "common/views/study_window.h"
#include "table_family/core/parameter_file.h"
#include "table_family/windows/parameter_window.h"

using namespace kernel;
using namespace shell;
using namespace views;

namespace table_family {

TForm1::TForm1(const TableProgram& program, std::filesystem::path folder, Playback& playback, QWidget* parent)
    : FormEvents<QWidget>(parent),
      program_(program),
      folder_(std::move(folder)),
      playback_(playback),
      held_(program.instrument.rows.size(), 0.0f),
      rk_(program.instrument.stateSize),
      history_(static_cast<int>(program.instrument.seriesNames.size()))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(program.core.title));
    // Ends every event loop now running and, queued, the main loop even when it has
    // not started yet (the file is first read while the window is being shown).
    terminateProgram = [this] {
        hide();
        QCoreApplication::exit(1);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    };

    Image1 = new picture::PictureFrame(program.drawPicture, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Button1 = new QPushButton(QStringLiteral("Параметры расчета"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("Визуализация"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    StudyButton = new QPushButton(QStringLiteral("Исследование…"), this);
    StudyButton->setObjectName(QStringLiteral("StudyButton"));
    RunStatus = new QLabel(this);
    RunStatus->setObjectName(QStringLiteral("RunStatus"));
    RunStatus->setWordWrap(true);
    RunStatus->hide();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    if (program.buttonsStacked) {
        layout->addWidget(Button1, 0, 0);
        layout->addWidget(Button3, 1, 0);
        layout->addWidget(StudyButton, 2, 0);
        layout->addWidget(RunStatus, 3, 0, Qt::AlignTop);
        layout->setRowStretch(4, 1);
        layout->addWidget(Image1, 0, 1, 5, 1);
        layout->setColumnStretch(1, 1);
    } else {
        layout->addWidget(Image1, 0, 0, 1, 2);
        layout->setRowStretch(0, 1);
        layout->addWidget(Button1, 1, 0);
        layout->addWidget(Button3, 1, 1);
        layout->addWidget(StudyButton, 2, 0, 1, 2);
        layout->addWidget(RunStatus, 3, 0, 1, 2);
    }
    // The picture keeps the instrument's size: the study's row is added below it.
    const int studyRow = program.buttonsStacked ? 0 : StudyButton->sizeHint().height() + layout->verticalSpacing();
    resize(program.clientSize + QSize(0, studyRow));

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(StudyButton, &QPushButton::clicked, this, &TForm1::StudyButtonClick);
}

TForm1::~TForm1()
{
    freeSeries();
}

QTimer* TForm1::Timer1() const
{
    return playback_.timer();
}

void TForm1::attachWindows(TForm3* parameters, TForm2* visualization)
{
    form3_ = parameters;
    form2_ = visualization;
    form3_->filePath = parameterFilePath();
    form3_->onCannotOpen = [this](const QString& fileName) { cannotOpen(fileName); };
}

std::filesystem::path TForm1::parameterFilePath() const
{
    return folder_ / program_.instrument.parameterFile;
}

void TForm1::cannotOpen(const QString& fileName)
{
    messageBox(this, QStringLiteral("Can't open ") + fileName);
    terminated_ = true;
    if (terminateProgram)
        terminateProgram();
}

void TForm1::formShown()
{
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

bool TForm1::loadParameters()
{
    const ParameterFileRead read = loadParameterSet(parameterFilePath(), program_.instrument.rows, held_);
    if (!read.opened) {
        cannotOpen(QString::fromUtf8(program_.instrument.parameterFile));
        return false;
    }
    valuesRead_ = read.valuesRead;
    const RunSettings settings = runSettings();
    history_.series().sampleCount = sampleCountFor(settings.stopTime, settings.printStep);
    return true;
}

bool TForm1::allocateSeries()
{
    const RunSettings settings = runSettings();
    if (auto error = history_.series().allocate(settings.stopTime, settings.printStep)) {
        messageBox(this, QString::fromStdString(*error));
        return false;
    }
    return true;
}

void TForm1::freeSeries()
{
    history_.series().free();
}

RunOutcome TForm1::runOn(ParameterSet& held, SeriesSet& series, int valuesRead)
{
    noteSampleSpacing(this, runSettingsOf(held), spacingNoted_);
    if (program_.instrument.oscillations &&
        !confirmStep(this,
                     stepTooLargeWarning(runSettingsOf(held).calcStep, program_.instrument.oscillations(held)),
                     stepConfirmed_))
        return RunOutcome::refused;
    RunStatus->hide();
    InstrumentRun run;
    HeldCloses closes;
    {
        BusyCursor busy;
        RunProgressDialog progress(this, progressDelay);
        const double stopTime = runSettingsOf(held).stopTime;
        run = runInstrument(program_.instrument, held, rk_, series,
                            [&progress, stopTime](double t) { return progress(t / stopTime); });
    }
    if (closedDuringRun(closes, this))
        return RunOutcome::cancelled;
    if (run.error) {
        // Refused before it started: no results to replay. A file that gave too few
        // values is the likely cause, and is named.
        QString text = QString::fromStdString(*run.error);
        const int needed = static_cast<int>(program_.instrument.rows.size());
        if (valuesRead < needed)
            text += QStringLiteral(" В файле %1 прочитано %2 из %3.")
                        .arg(QString::fromUtf8(program_.instrument.parameterFile))
                        .arg(QString::fromStdString(countOf(valuesRead, "число", "числа", "чисел")))
                        .arg(needed);
        messageBox(this, text);
        return RunOutcome::refused;
    }
    const RunOutcome outcome = outcomeOf(this, run.report);
    if (outcome == RunOutcome::cancelled) {
        RunStatus->setText(cancelledRunText(history_.computed()));
        RunStatus->show();
    }
    return outcome;
}

RunOutcome TForm1::runAside(ParameterSet& held, SeriesSet& series, int valuesRead)
{
    const RunSettings settings = runSettingsOf(held);
    if (auto error = series.allocate(settings.stopTime, settings.printStep)) {
        series.sampleCount = sampleCountFor(settings.stopTime, settings.printStep);
        messageBox(this, QString::fromStdString(*error));
        return RunOutcome::refused;
    }
    return runOn(held, series, valuesRead);
}

bool TForm1::runModel()
{
    if (!history_.computed()) {
        // Series refused at start-up are asked for again: that succeeds, or says why not.
        if (!history_.series().allocated() && !allocateSeries())
            return false;
        // Nothing to keep: the run goes into the held set and series as they are.
        if (runOn(held_, history_.series(), valuesRead_) != RunOutcome::done)
            return false;
        history_.completedInPlace(held_, runSettings());
        return true;
    }
    ParameterSet held = held_;
    SeriesSet series = history_.aside();
    if (runAside(held, series, valuesRead_) != RunOutcome::done)
        return false;
    held_ = std::move(held);
    history_.completed(held_, runSettings(), std::move(series));
    return true;
}

ComparedRun TForm1::comparedRun() const
{
    // Each change by its row's caption, in the units and values the file holds (the
    // student's own, before any scaling for the model).
    ComparedRun compared =
        history_.compared(0, [this](std::size_t i) { return program_.instrument.rows[i].label; });
    asInTheFile(compared.changes);
    return compared;
}

std::vector<kernel::ParameterChange> TForm1::nominalChanges() const
{
    const auto shipped = program_.core.shipped(program_.instrument.parameterFile);
    if (!shipped || held_.empty())
        return {};
    ParameterSet nominal;
    parseParameterSet(*shipped, program_.instrument.rows, nominal);
    std::vector<kernel::ParameterChange> changes = kernel::parameterChanges(
        nominal, held_, [this](std::size_t i) { return program_.instrument.rows[i].label; });
    asInTheFile(changes);
    return changes;
}

void TForm1::asInTheFile(std::vector<kernel::ParameterChange>& changes) const
{
    // Values the model derives are no change the student made.
    std::erase_if(changes, [this](const ParameterChange& change) {
        return std::ranges::find(program_.instrument.derivedRows, static_cast<int>(change.index)) !=
               program_.instrument.derivedRows.end();
    });
    for (ParameterChange& change : changes) {
        const long double scale = program_.instrument.rows[change.index].scale;
        if (scale != 0.0L) {
            change.before = static_cast<float>(change.before / scale);
            change.after = static_cast<float>(change.after / scale);
        }
    }
}

void TForm1::FormShow()
{
    if (loadParameters())
        allocateSeries();
}

void TForm1::Button1Click()
{
    if (!form3_ || showModal(*form3_) != mrOk || terminated_)
        return;
    // The new values and their run are made aside: a cancelled run leaves the
    // previous results and parameters in force, as if it had not been asked for.
    // Values the file does not supply keep the held ones.
    ParameterSet held = held_;
    const ParameterFileRead read = loadParameterSet(parameterFilePath(), program_.instrument.rows, held);
    if (!read.opened) {
        cannotOpen(QString::fromUtf8(program_.instrument.parameterFile));
        return;
    }
    // A cancelled or refused run leaves the current results and playback as they were.
    SeriesSet series = history_.aside();
    if (runAside(held, series, read.valuesRead) != RunOutcome::done)
        return;
    playback_.setIndex(0);
    held_ = std::move(held);
    valuesRead_ = read.valuesRead;
    history_.completed(held_, runSettings(), std::move(series));
}

void TForm1::StudyButtonClick()
{
    if (!study_)
        study_ = new views::StudyWindow(program_.core, [this] {
            return kernel::ProgramRunRequest{.parameterFile = parameterFilePath()};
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
    if (!history_.computed() && !runModel())
        return;
    if (!form2_)
        return;
    showModal(*form2_);
    form2_->releaseStartButton();
}

void TForm1::Timer1Timer()
{
    // The next sample; the visualization window shows it when told.
    playback_.tick();
}

} // namespace table_family
