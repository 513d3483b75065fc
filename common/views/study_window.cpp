/*
 * Sweeps one parameter of a program over a range and collects measures of each run. The fields
 * become a request on the window's thread, a worker thread computes it into running_, and a timer
 * on the window's thread watches for its end. While the worker runs, it alone touches running_ and
 * failure_; the two threads talk through pointsDone_, cancel_ and finished_. Then finish joins the
 * worker, moves last_ to previous_ and running_ to last_, and shows the result. The parameters are
 * read again when the window is shown or activated and at each start, but not during a study.
 */
#include "common/views/study_window.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "common/kernel/number_format.h"
#include "common/kernel/text_io.h"
#include "common/shell/toolkit.h"
#include "common/views/study_plot.h"

using namespace kernel;
using namespace shell;

namespace views {

namespace {

// There is no default case, so a compiler that checks switches can point out a measure added
// without a name. The text is UTF-8 and goes through fromUtf8.
const char* russianName(Measure what)
{
    switch (what) {
    case Measure::amplitude: return "амплитуда";
    case Measure::mean: return "среднее";
    case Measure::min: return "минимум";
    case Measure::max: return "максимум";
    case Measure::final: return "конечное значение";
    case Measure::frequency: return "частота";
    }
    return "";
}

// A field's number with either decimal separator; nothing when it holds none.
std::optional<double> fieldNumber(const QLineEdit* edit)
{
    try {
        const double v = StrToFloat(edit->text().trimmed());
        // Infinity and NaN count as no number, so the range checks that follow deal with finite
        // values only.
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The checked rows of a list, by their row numbers.
std::vector<int> checkedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            rows.push_back(i);
    return rows;
}


} // namespace

StudyWindow::StudyWindow(const ProgramDescription& program, std::function<ProgramRunRequest()> files, QWidget* parent)
    : QDialog(parent), program_(program), files_(std::move(files))
{
    setObjectName(QStringLiteral("StudyWindow"));
    setWindowTitle(QStringLiteral("Исследование"));
    setSizeGripEnabled(true);
    // The settings come first: they create the window's layout, and createResults adds its half to
    // it.
    createSettings();
    createResults();
    poll_ = new QTimer(this);
    poll_->setInterval(40);
    connect(poll_, &QTimer::timeout, this, &StudyWindow::poll);
    resize(1040, 640);
}

// The worker uses this object's members, so it has to end before they are destroyed; destroying a
// joinable std::thread would also terminate the program. The wait lasts until runStudy notices the
// cancel flag and returns.
StudyWindow::~StudyWindow()
{
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

void StudyWindow::createSettings()
{
    auto* settings = new QWidget(this);
    auto* column = new QVBoxLayout(settings);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    ParameterBox = new QComboBox(settings);
    ParameterBox->setObjectName(QStringLiteral("ParameterBox"));
    ParameterBox->setMinimumContentsLength(24);
    ParameterBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    form->addRow(QStringLiteral("Параметр"), ParameterBox);
    WorkingLabel = new QLabel(settings);
    form->addRow(QStringLiteral("В файле"), WorkingLabel);
    FromEdit = new QLineEdit(settings);
    ToEdit = new QLineEdit(settings);
    form->addRow(QStringLiteral("От"), FromEdit);
    form->addRow(QStringLiteral("До"), ToEdit);
    PointsBox = new QSpinBox(settings);
    PointsBox->setRange(2, 1000);
    PointsBox->setValue(11);
    form->addRow(QStringLiteral("Точек"), PointsBox);
    LogarithmicBox = new QCheckBox(QStringLiteral("Логарифмический шаг"), settings);
    form->addRow(QString(), LogarithmicBox);
    column->addLayout(form);

    // Takes the member pointer by reference and fills it in. Both groups get the same stretch, so
    // they share the spare height.
    auto list = [&](const QString& title, QListWidget*& widget) {
        auto* group = new QGroupBox(title, settings);
        auto* layout = new QVBoxLayout(group);
        widget = new QListWidget(group);
        layout->addWidget(widget);
        column->addWidget(group, 1);
    };
    list(QStringLiteral("Ряды"), SeriesList);
    // Rows follow the order of seriesNames, and further down that of kMeasures: requestFromFields
    // uses the row numbers as indices into them, so sorting or filtering a list would select the
    // wrong entries. There must be a unit for every name, if only an empty one.
    for (std::size_t i = 0; i < program_.seriesNames.size(); ++i) {
        QString text = QString::fromUtf8(program_.seriesNames[i]);
        if (*program_.seriesUnits[i])
            text += QStringLiteral(", ") + QString::fromUtf8(program_.seriesUnits[i]);
        auto* item = new QListWidgetItem(text, SeriesList);
        item->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    }
    list(QStringLiteral("Измерять"), MeasureList);
    for (const Measure what : kMeasures) {
        auto* item = new QListWidgetItem(QString::fromUtf8(russianName(what)), MeasureList);
        item->setCheckState(what == Measure::amplitude ? Qt::Checked : Qt::Unchecked);
    }
    SeriesList->setMinimumHeight(60);
    MeasureList->setMinimumHeight(60);

    auto* last = new QHBoxLayout;
    last->addWidget(new QLabel(QStringLiteral("По концу расчета:"), settings));
    LastEdit = new QLineEdit(QStringLiteral("0,2"), settings);
    LastEdit->setMaximumWidth(70);
    last->addWidget(LastEdit);
    LastUnitBox = new QComboBox(settings);
    // The order matters: requestFromFields takes index 1 as seconds and index 0 as a fraction of
    // the run.
    LastUnitBox->addItems({QStringLiteral("доля расчета"), QStringLiteral("с")});
    last->addWidget(LastUnitBox);
    column->addLayout(last);
    OverPreviousBox = new QCheckBox(QStringLiteral("Поверх предыдущего исследования"), settings);
    column->addWidget(OverPreviousBox);
    connect(OverPreviousBox, &QCheckBox::toggled, this, [this] { showResults(); });

    auto* buttons = new QHBoxLayout;
    RunButton = new QPushButton(QStringLiteral("Рассчитать"), settings);
    RunButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), settings);
    CancelButton->setEnabled(false);
    buttons->addWidget(RunButton);
    buttons->addWidget(CancelButton);
    column->addLayout(buttons);
    Progress = new QProgressBar(settings);
    Progress->setFormat(QStringLiteral("%v из %m"));
    column->addWidget(Progress);
    // Said here, not in a message box: a study ends whenever it ends, perhaps while
    // the student is in a menu.
    StatusLabel = new QLabel(settings);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    StatusLabel->setStyleSheet(QStringLiteral("color: #a00000;"));
    StatusLabel->hide();
    column->addWidget(StatusLabel);
    connect(RunButton, &QPushButton::clicked, this, &StudyWindow::start);
    // Only raises the flag. The worker sees it at its next callback, and the buttons change back
    // when poll finds the study finished.
    connect(CancelButton, &QPushButton::clicked, this, [this] { cancel_ = true; });
    connect(ParameterBox, &QComboBox::currentIndexChanged, this, &StudyWindow::parameterChosen);

    auto* whole = new QHBoxLayout(this);
    settings->setMaximumWidth(340);
    whole->addWidget(settings);
}

void StudyWindow::showEvent(QShowEvent* event)
{
    if (!running())
        readParameters();
    QDialog::showEvent(event);
}

// The event comes when the window loses activation as well as when it gains it; isActiveWindow
// keeps the second case only.
void StudyWindow::changeEvent(QEvent* event)
{
    // Back from the parameter window, the file may hold other values: "В файле" shows them.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !running())
        readParameters();
    QDialog::changeEvent(event);
}

void StudyWindow::setVisible(bool visible)
{
    // Taken before the base call, after which isVisible() would already be true. The window is
    // fitted only when it really opens, so showing it again while open leaves its place alone.
    const bool opening = visible && !isVisible();
    QDialog::setVisible(visible);
    if (opening)
        fitOnScreen(*this);
}

// Does not wait for the worker: the timer goes on while the window is hidden, and finish collects
// the points as usual.
void StudyWindow::closeEvent(QCloseEvent* event)
{
    cancel_ = true;   // the finished points stay for when the window opens again
    QDialog::closeEvent(event);
}

namespace {

// The first value that is the instrument's own, after the run's step, print step and
// stop time: what a study is first offered.
int firstPhysical(const std::vector<ProgramParameter>& parameters)
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& id = parameters[i].identifier;
        if (id != "calcStep" && id != "printStep" && id != "stopTime")
            return static_cast<int>(i);
    }
    // Also the answer for an empty list; the box then stays at index -1, which the caller checks
    // before using it.
    return 0;
}

} // namespace

// Reads into a local list first, so an error leaves the current parameters and the box as they
// were. The choice is kept by identifier, which still finds it if the parameters change places.
void StudyWindow::readParameters()
{
    const QString chosen = ParameterBox->currentData().toString();
    std::vector<ProgramParameter> read;
    if (auto error = program_.parameters(files_(), read)) {
        messageBox(this, QStringLiteral("Исследование: ") + QString::fromStdString(*error), QStringLiteral("Исследование"));
        return;
    }
    // Values are left out of the comparison because the box shows only captions and identifiers.
    // The sizes are compared first, as std::equal would otherwise read past the end of a shorter
    // parameters_.
    const bool same = read.size() == parameters_.size() &&
                      std::equal(read.begin(), read.end(), parameters_.begin(), [](const auto& a, const auto& b) {
                          return a.identifier == b.identifier && a.caption == b.caption;
                      });
    parameters_ = std::move(read);
    // Before parameterChosen, which looks the nominal value up for its label.
    readNominal();
    if (same) {
        parameterChosen();   // the file's values may have changed
        return;
    }
    // Without this, clearing and refilling the box would emit currentIndexChanged, and
    // parameterChosen would take it for a choice by the user and overwrite the range. It is called
    // directly below instead.
    const QSignalBlocker quiet(ParameterBox);
    ParameterBox->clear();
    for (const ProgramParameter& p : parameters_)
        ParameterBox->addItem(QString::fromStdString(p.caption), QString::fromStdString(p.identifier));
    const int at = ParameterBox->findData(chosen);
    ParameterBox->setCurrentIndex(at >= 0 ? at : firstPhysical(parameters_));
    parameterChosen();
    // A new range is offered only if the earlier choice was not found; otherwise the bounds
    // already typed stay.
    if (at < 0 && ParameterBox->currentIndex() >= 0)
        offerRangeAround(parameters_[static_cast<std::size_t>(ParameterBox->currentIndex())].value);
}

void StudyWindow::offerRangeAround(double v)
{
    // A quarter either side of the value: wide enough to see a trend, narrow enough that the
    // shipped step stays stable at both ends (half the half-width of dadidavi's comb already
    // takes its stiffest damped mode past what RK4 can follow at 3e-6 s).
    FromEdit->setText(shownNumber(v == 0 ? 0 : v * 0.75));
    // A value of 2 gives 1.5 to 2.5. Zero cannot be widened by a factor and gets 0 to 1. For a
    // negative value «От» is the larger bound: -4 gives -3 to -5.
    ToEdit->setText(shownNumber(v == 0 ? 1 : v * 1.25));
}

void StudyWindow::readNominal()
{
    // The shipped file of the same name, as the program was built with it.
    nominal_.clear();
    // The same request as for the working file, with its text replaced by the shipped one, so both
    // are read by the same code. An empty nominal_ means no nominal value is known.
    ProgramRunRequest shipped = files_();
    if (!shipped.parameterFile)
        return;
    const std::string name = pathText(shipped.parameterFile->filename());
    shipped.parameterText = program_.shipped(name);
    // A returned error may leave the list partly filled, so it is emptied rather than used.
    if (shipped.parameterText && program_.parameters(shipped, nominal_))
        nominal_.clear();
}

std::optional<double> StudyWindow::nominalValue(const std::string& identifier) const
{
    for (const ProgramParameter& p : nominal_)
        if (p.identifier == identifier)
            return p.value;
    return std::nullopt;
}

// Reached both from the box's signal and by direct calls after the file was read again, so it must
// work without a sender.
void StudyWindow::parameterChosen()
{
    const int i = ParameterBox->currentIndex();
    if (i < 0 || i >= static_cast<int>(parameters_.size()))
        return;
    const double v = parameters_[static_cast<std::size_t>(i)].value;
    const std::optional<double> nominal = nominalValue(parameters_[static_cast<std::size_t>(i)].identifier);
    // The nominal value is added only where it differs: 3 in the file against a shipped 2 reads "3
    // (номинал 2)", equal values show one number.
    WorkingLabel->setText(nominal && *nominal != v ? shownNumber(v) + QStringLiteral(" (номинал ") + shownNumber(*nominal) + ")"
                                                   : shownNumber(v));
    ParameterBox->setToolTip(ParameterBox->currentText());
    // Only a change made in the box replaces the range; a reread of the file must not discard the
    // bounds the user typed.
    if (sender() == ParameterBox)
        offerRangeAround(v);
}

// Checks the fields in turn and stops at the first fault with one message; an empty result means
// the user has already been told.
std::optional<StudyRequest> StudyWindow::requestFromFields()
{
    auto refuse = [this](const QString& text) {
        messageBox(this, text, QStringLiteral("Исследование"));
        return std::nullopt;
    };
    const int i = ParameterBox->currentIndex();
    if (i < 0 || i >= static_cast<int>(parameters_.size()))
        return refuse(QStringLiteral("Не выбран параметр."));
    StudyRequest r;
    // A pointer, not a copy: program_ has to outlive the request, also while the worker uses it.
    r.program = &program_;
    r.files = files_();
    r.parameter = parameters_[static_cast<std::size_t>(i)].identifier;
    const auto from = fieldNumber(FromEdit), to = fieldNumber(ToEdit);
    if (!from || !to) {
        // When both bounds are wrong, «От» is reported first.
        const QLineEdit* wrong = from ? ToEdit : FromEdit;
        return refuse(QStringLiteral("Границы диапазона «От» и «До» должны быть числами.\n") +
                      QString::fromStdString(entryHint(from ? "Поле «До»" : "Поле «От»",
                                                       wrong->text().toStdString(), userSeparators())));
    }
    r.from = *from;
    r.to = *to;
    r.points = PointsBox->value();
    r.logarithmic = LogarithmicBox->isChecked();
    if (r.logarithmic && !(r.from > 0 && r.to > 0))
        return refuse(QStringLiteral("При логарифмическом шаге границы диапазона должны быть больше 0."));
    // Every checked series is paired with every checked measure, series outermost: 2 series and 3
    // measures give 6 entries. This order becomes the order of table columns and curves.
    for (const int s : checkedRows(SeriesList))
        for (const int m : checkedRows(MeasureList))
            r.measures.push_back({program_.seriesNames[static_cast<std::size_t>(s)], kMeasures[m]});
    // One test covers both lists, since either one without a check leaves no pairs.
    if (r.measures.empty())
        return refuse(QStringLiteral("Отметьте хотя бы один ряд и одну меру."));
    const auto last = fieldNumber(LastEdit);
    const bool seconds = LastUnitBox->currentIndex() == 1;
    if (!last || *last <= 0 || (!seconds && *last > 1))
        return refuse(seconds ? QStringLiteral("Конец расчета задается временем больше 0.")
                              : QStringLiteral("Доля конца расчета должна быть больше 0 и не больше 1."));
    if (seconds)
        r.lastSeconds = *last;
    else
        r.lastFraction = *last;
    // hardware_concurrency may return 0 when the number is unknown; at least one job is asked for.
    r.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return r;
}

void StudyWindow::start()
{
    if (running())
        return;
    // The file may have changed since the window was activated, so the marks below are made from
    // fresh values.
    readParameters();
    std::optional<StudyRequest> request = requestFromFields();
    if (!request)
        return;
    // finish may have moved from running_, or a cancelled study may have left its data there; the
    // new one starts from an empty state.
    running_ = {};
    running_.request = std::move(*request);
    const ProgramParameter& p = parameters_[static_cast<std::size_t>(ParameterBox->currentIndex())];
    running_.parameterTitle = QString::fromStdString(p.caption);
    const std::optional<double> nominal = nominalValue(p.identifier);
    if (nominal)
        running_.marks.emplace_back(*nominal, QStringLiteral("номинал"));
    // Equal values give the single mark "номинал"; a nominal 2 with 3 in the file gives both, the
    // nominal first, which the plot draws dashed.
    if (!nominal || *nominal != p.value)
        running_.marks.emplace_back(p.value, QStringLiteral("в файле"));
    // Titles and units are filled in step with the measures, because the table and the figure use
    // one index m for all three. The search always finds its series: requestFromFields took the
    // names from the same list.
    for (const MeasureSpec& m : running_.request.measures) {
        const auto s = std::find_if(program_.seriesNames.begin(), program_.seriesNames.end(),
                                    [&m](const char* n) { return m.series == n; });
        const char* unit = m.what == Measure::frequency ? "Гц" : program_.seriesUnits[static_cast<std::size_t>(
                                                                     s - program_.seriesNames.begin())];
        running_.titles.push_back(QString::fromStdString(m.series) + QStringLiteral(" — ") +
                                  QString::fromUtf8(russianName(m.what)) +
                                  (*unit ? QStringLiteral(", ") + QString::fromUtf8(unit) : QString()));
        running_.units.push_back(QString::fromUtf8(unit));
    }
    pointsDone_ = 0;
    // All flags are reset before the thread starts. A cancel_ left over from closing the window
    // would stop the new study at once, and a stale finished_ would make the first poll wait in
    // join.
    cancel_ = false;
    finished_ = false;
    failure_.reset();
    StatusLabel->hide();
    Progress->setRange(0, running_.request.points);
    Progress->setValue(0);
    RunButton->setEnabled(false);
    CancelButton->setEnabled(true);
    worker_ = std::thread([this] {
        // "Отмена" stops the runs in progress too: a long run need not be waited for.
        failure_ = runStudy(
            running_.request, running_.result,
            [this](int done) {
                pointsDone_ = done;
                return !cancel_;
            },
            [this] { return !cancel_; });
        // Set last, when the result and failure_ are already written, so that finish has almost
        // nothing to wait for.
        finished_ = true;
    });
    poll_->start();
}

void StudyWindow::poll()
{
    Progress->setValue(pointsDone_);
    if (finished_)
        finish();
}

void StudyWindow::finish()
{
    poll_->stop();
    // The result may be read only after the join, which also leaves worker_ free for the next
    // start: assigning to a joinable thread terminates the program.
    worker_.join();
    RunButton->setEnabled(true);
    CancelButton->setEnabled(false);
    // Every point finished is counted, the last one included.
    const auto finished = std::count(running_.result.done.begin(), running_.result.done.end(), true);
    Progress->setValue(static_cast<int>(finished));
    QStringList said;
    // A failure replaces the last study even with no point finished, while a cancel before the
    // first point keeps it.
    if (finished > 0 || failure_) {
        if (hasLast_) {
            // Only one study back is kept; the one before it is overwritten here, before last_
            // takes the new one.
            previous_ = std::move(last_);
            hasPrevious_ = true;
        }
        last_ = std::move(running_);
        hasLast_ = true;
        showResults();
    } else {
        // Stopped before a point finished: the last study stays, with its table.
        said << (hasLast_ ? QStringLiteral("Исследование отменено до первой рассчитанной точки: показано прежнее.")
                          : QStringLiteral("Исследование отменено до первой рассчитанной точки."));
    }
    if (failure_) {
        QString reason = QString::fromStdString(*failure_);
        while (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);   // one full stop, whether the reason ends its sentence or not
        said << QStringLiteral("Исследование остановлено: ") + reason + QStringLiteral(".");
    }
    // The notes describe the study on show, which after an early cancel is still the earlier one.
    for (const auto& note : {hasLast_ ? divergenceNote(last_.request, last_.result) : std::nullopt,
                             hasLast_ ? unstableStepNote(last_.request, last_.result) : std::nullopt})
        if (note) {
            QString text = QString::fromStdString(*note);
            // The note follows a line break as a sentence of its own, hence the capital; it must
            // hold at least one character.
            text[0] = text[0].toUpper();
            said << text + QStringLiteral(".");
        }
    StatusLabel->setText(said.join(QLatin1Char('\n')));
    StatusLabel->setVisible(!said.isEmpty());
}

void raiseStudyWindow(StudyWindow& window)
{
    // Changing window flags can hide a window, so show comes after. For a window already open show
    // does nothing, and raise and activateWindow bring it to the front.
    window.setWindowFlag(Qt::Window);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace views
