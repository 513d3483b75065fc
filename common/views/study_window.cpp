#include "common/views/study_window.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/kernel/number_format.h"
#include "common/kernel/text_io.h"
#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"
#include "common/views/study_plot.h"

using namespace kernel;
using namespace shell;

namespace views {

namespace {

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
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString shown(double v)
{
    return FloatToStrF(v, FloatFormat::general, 7, 0);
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

constexpr QSize kFigure(900, 560);

} // namespace

StudyWindow::StudyWindow(const ProgramDescription& program, std::function<ProgramRunRequest()> files, QWidget* parent)
    : QDialog(parent), program_(program), files_(std::move(files))
{
    setObjectName(QStringLiteral("StudyWindow"));
    setWindowTitle(QStringLiteral("Исследование"));
    setSizeGripEnabled(true);
    createSettings();
    createResults();
    poll_ = new QTimer(this);
    poll_->setInterval(40);
    connect(poll_, &QTimer::timeout, this, &StudyWindow::poll);
    resize(1040, 640);
}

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

    auto list = [&](const QString& title, QListWidget*& widget) {
        auto* group = new QGroupBox(title, settings);
        auto* layout = new QVBoxLayout(group);
        widget = new QListWidget(group);
        layout->addWidget(widget);
        column->addWidget(group, 1);
    };
    list(QStringLiteral("Ряды"), SeriesList);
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
    connect(RunButton, &QPushButton::clicked, this, &StudyWindow::start);
    connect(CancelButton, &QPushButton::clicked, this, [this] { cancel_ = true; });
    connect(ParameterBox, &QComboBox::currentIndexChanged, this, &StudyWindow::parameterChosen);

    auto* whole = new QHBoxLayout(this);
    settings->setMaximumWidth(340);
    whole->addWidget(settings);
}

void StudyWindow::createResults()
{
    auto* results = new QWidget(this);
    auto* column = new QVBoxLayout(results);
    column->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, results);
    Plot = new StudyPlot(split);
    Plot->setObjectName(QStringLiteral("StudyPlot"));
    Table = new QTableWidget(split);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    // Ctrl+C: the whole table as tab-separated text, as a spreadsheet pastes it.
    auto* copy = new QAction(QStringLiteral("Копировать таблицу"), Table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Table->addAction(copy);
    Table->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(tableText()); });
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    column->addWidget(split, 1);

    SaveButton = new QPushButton(QStringLiteral("Сохранить"), results);
    auto* menu = new QMenu(SaveButton);
    const QString window = QStringLiteral("исследование");
    connect(menu->addAction(QStringLiteral("Рисунок PNG…")), &QAction::triggered, this,
            [this, window] { result_files::savePicture(this, figureImage(), window); });
    connect(menu->addAction(QStringLiteral("Рисунок PDF…")), &QAction::triggered, this, [this, window] {
        result_files::saveText(this, figurePdf().toStdString(), window, QStringLiteral("pdf"),
                               QStringLiteral("Документ PDF (*.pdf)"));
    });
    connect(menu->addAction(QStringLiteral("Данные (CSV)…")), &QAction::triggered, this, [this, window] {
        result_files::saveText(this, csv(false), window, QStringLiteral("csv"), QStringLiteral("CSV (*.csv)"));
    });
    connect(menu->addAction(QStringLiteral("Данные для Excel…")), &QAction::triggered, this, [this, window] {
        result_files::saveText(this, csv(true), window, QStringLiteral("csv"),
                               QStringLiteral("CSV для Excel (*.csv)"));
    });
    SaveButton->setMenu(menu);
    SaveButton->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(SaveButton);
    column->addLayout(row);
    static_cast<QHBoxLayout*>(layout())->addWidget(results, 1);
}

void StudyWindow::showEvent(QShowEvent* event)
{
    if (!running())
        readParameters();
    QDialog::showEvent(event);
}

void StudyWindow::setVisible(bool visible)
{
    const bool opening = visible && !isVisible();
    QDialog::setVisible(visible);
    if (opening)
        fitOnScreen(*this);
}

void StudyWindow::closeEvent(QCloseEvent* event)
{
    cancel_ = true;   // the finished points stay for when the window opens again
    QDialog::closeEvent(event);
}

void StudyWindow::readParameters()
{
    const QString chosen = ParameterBox->currentData().toString();
    std::vector<ProgramParameter> read;
    if (auto error = program_.parameters(files_(), read)) {
        messageBox(this, QStringLiteral("Исследование: ") + QString::fromStdString(*error));
        return;
    }
    const bool same = read.size() == parameters_.size() &&
                      std::equal(read.begin(), read.end(), parameters_.begin(), [](const auto& a, const auto& b) {
                          return a.identifier == b.identifier && a.caption == b.caption;
                      });
    parameters_ = std::move(read);
    readNominal();
    if (same) {
        parameterChosen();   // the file's values may have changed
        return;
    }
    const QSignalBlocker quiet(ParameterBox);
    ParameterBox->clear();
    for (const ProgramParameter& p : parameters_)
        ParameterBox->addItem(QString::fromStdString(p.caption), QString::fromStdString(p.identifier));
    const int at = ParameterBox->findData(chosen);
    ParameterBox->setCurrentIndex(at >= 0 ? at : 0);
    parameterChosen();
    if (at < 0 && ParameterBox->currentIndex() >= 0) {
        // A new parameter: half to one and a half times its value.
        const double v = parameters_[static_cast<std::size_t>(ParameterBox->currentIndex())].value;
        FromEdit->setText(shown(v == 0 ? 0 : v * 0.5));
        ToEdit->setText(shown(v == 0 ? 1 : v * 1.5));
    }
}

void StudyWindow::readNominal()
{
    // The shipped file of the same name, as the program was built with it.
    nominal_.clear();
    ProgramRunRequest shipped = files_();
    if (!shipped.parameterFile)
        return;
    const std::string name = pathText(shipped.parameterFile->filename());
    shipped.parameterText = program_.shipped(name);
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

void StudyWindow::parameterChosen()
{
    const int i = ParameterBox->currentIndex();
    if (i < 0 || i >= static_cast<int>(parameters_.size()))
        return;
    const double v = parameters_[static_cast<std::size_t>(i)].value;
    const std::optional<double> nominal = nominalValue(parameters_[static_cast<std::size_t>(i)].identifier);
    WorkingLabel->setText(nominal && *nominal != v ? shown(v) + QStringLiteral(" (номинал ") + shown(*nominal) + ")"
                                                   : shown(v));
    ParameterBox->setToolTip(ParameterBox->currentText());
    if (sender() == ParameterBox) {
        FromEdit->setText(shown(v == 0 ? 0 : v * 0.5));
        ToEdit->setText(shown(v == 0 ? 1 : v * 1.5));
    }
}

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
    r.program = &program_;
    r.files = files_();
    r.parameter = parameters_[static_cast<std::size_t>(i)].identifier;
    const auto from = fieldNumber(FromEdit), to = fieldNumber(ToEdit);
    if (!from || !to)
        return refuse(QStringLiteral("Границы диапазона «От» и «До» должны быть числами."));
    r.from = *from;
    r.to = *to;
    r.points = PointsBox->value();
    r.logarithmic = LogarithmicBox->isChecked();
    if (r.logarithmic && !(r.from > 0 && r.to > 0))
        return refuse(QStringLiteral("При логарифмическом шаге границы диапазона должны быть больше 0."));
    for (const int s : checkedRows(SeriesList))
        for (const int m : checkedRows(MeasureList))
            r.measures.push_back({program_.seriesNames[static_cast<std::size_t>(s)], kMeasures[m]});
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
    r.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return r;
}

void StudyWindow::start()
{
    if (running())
        return;
    readParameters();
    std::optional<StudyRequest> request = requestFromFields();
    if (!request)
        return;
    running_ = {};
    running_.request = std::move(*request);
    const ProgramParameter& p = parameters_[static_cast<std::size_t>(ParameterBox->currentIndex())];
    running_.parameterTitle = QString::fromStdString(p.caption);
    const std::optional<double> nominal = nominalValue(p.identifier);
    if (nominal)
        running_.marks.emplace_back(*nominal, QStringLiteral("номинал"));
    if (!nominal || *nominal != p.value)
        running_.marks.emplace_back(p.value, QStringLiteral("в файле"));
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
    cancel_ = false;
    finished_ = false;
    failure_.reset();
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
    worker_.join();
    RunButton->setEnabled(true);
    CancelButton->setEnabled(false);
    if (hasLast_) {
        previous_ = std::move(last_);
        hasPrevious_ = true;
    }
    last_ = std::move(running_);
    hasLast_ = true;
    showResults();
    if (const auto note = divergenceNote(last_.request, last_.result))
        messageBox(this, QStringLiteral("Исследование: ") + QString::fromStdString(*note) + QStringLiteral("."),
                   QStringLiteral("Исследование"));
    if (failure_)
        messageBox(this, QStringLiteral("Исследование остановлено: ") + QString::fromStdString(*failure_),
                   QStringLiteral("Исследование"));
}

void StudyWindow::showResults()
{
    Plot->setFigure(figure(false));
    SaveButton->setEnabled(hasLast_);
    Table->clear();
    if (!hasLast_)
        return;
    QStringList headers{last_.parameterTitle};
    for (const QString& t : last_.titles)
        headers << t;
    Table->setColumnCount(static_cast<int>(headers.size()));
    Table->setHorizontalHeaderLabels(headers);
    const StudyResult& r = last_.result;
    Table->setRowCount(static_cast<int>(std::count(r.done.begin(), r.done.end(), true)));
    int row = 0;
    for (std::size_t k = 0; k < r.values.size(); ++k) {
        if (!r.done[k])
            continue;
        Table->setItem(row, 0, new QTableWidgetItem(shown(r.values[k])));
        for (std::size_t m = 0; m < r.measured[k].size(); ++m) {
            const double v = r.measured[k][m];
            Table->setItem(row, static_cast<int>(m) + 1, new QTableWidgetItem(std::isnan(v) ? QString() : shown(v)));
        }
        ++row;
    }
    Table->resizeColumnsToContents();
}

QString StudyWindow::tableText() const
{
    QString text;
    for (int c = 0; c < Table->columnCount(); ++c)
        text += (c ? QStringLiteral("\t") : QString()) + Table->horizontalHeaderItem(c)->text();
    text += QLatin1Char('\n');
    for (int r = 0; r < Table->rowCount(); ++r) {
        for (int c = 0; c < Table->columnCount(); ++c)
            text += (c ? QStringLiteral("\t") : QString()) + (Table->item(r, c) ? Table->item(r, c)->text() : QString());
        text += QLatin1Char('\n');
    }
    return text;
}

StudyFigure StudyWindow::figure(bool withCaption) const
{
    StudyFigure f;
    if (!hasLast_)
        return f;
    f.parameterTitle = last_.parameterTitle;
    f.logarithmic = last_.request.logarithmic;
    f.marks = last_.marks;
    auto curves = [&f](const Study& s, bool previous) {
        for (std::size_t m = 0; m < s.titles.size(); ++m) {
            StudyCurve c{s.titles[m] + (previous ? QStringLiteral(" (предыдущее)") : QString()), s.units[m],
                         studyColour(static_cast<int>(m)), {}, previous};
            for (std::size_t k = 0; k < s.result.values.size(); ++k)
                if (s.result.done[k])
                    c.points.emplace_back(s.result.values[k], s.result.measured[k][m]);
            f.curves.push_back(std::move(c));
        }
    };
    if (OverPreviousBox->isChecked() && hasPrevious_)
        curves(previous_, true);
    curves(last_, false);
    if (withCaption)
        f.caption = caption();
    return f;
}

QString StudyWindow::caption() const
{
    const StudyRequest& r = last_.request;
    QString text = QString::fromUtf8(program_.title);
    if (r.files.variant)
        text += *r.files.variant == "with" ? QStringLiteral(", с кардановым подвесом")
                                           : QStringLiteral(", без карданова подвеса");
    text += QStringLiteral(": %1 от %2 до %3, точек %4%5; по концу расчета: %6")
                .arg(QString::fromStdString(r.parameter), shown(r.from), shown(r.to))
                .arg(r.points)
                .arg(r.logarithmic ? QStringLiteral(" (логарифмический шаг)") : QString())
                .arg(r.lastSeconds ? shown(*r.lastSeconds) + QStringLiteral(" с")
                                   : shown(r.lastFraction * 100) + QStringLiteral(" %"));
    return text;
}

QImage StudyWindow::figureImage() const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(kFigure * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    paintStudy(p, kFigure.width(), kFigure.height(), figure(true));
    return image;
}

QByteArray StudyWindow::figurePdf() const
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(kFigure), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(caption());
    writer.setCreator(QStringLiteral("gyro_suite"));
    QPainter p(&writer);
    paintStudy(p, kFigure.width(), kFigure.height(), figure(true));
    p.end();
    return pdf;
}

std::string StudyWindow::csv(bool spreadsheet) const
{
    if (!spreadsheet)
        return studyCsv(last_.request, last_.result);
    std::vector<std::string> headers{last_.parameterTitle.toStdString()};
    for (const QString& t : last_.titles)
        headers.push_back(t.toStdString());
    return studyCsv(last_.request, last_.result, spreadsheetCsv({}), headers);
}

} // namespace views
