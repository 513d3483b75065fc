/*
 * Gathers the report from the run and the open windows, and lets the user choose its parts and
 * save it. The dialog looks once, when it is built, at which parts exist and offers only those; a
 * save then reads the fields, remembers the author, gathers the content afresh, makes the bytes
 * and asks for a file. The graphs, the phase portrait and the study are not copied as figures:
 * their paint functions keep pointers to the windows and draw them later. Those windows must
 * therefore live until the bytes are made, which report() does in the same call.
 */
#include "common/views/report_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/kernel/run_controller.h"
#include "common/shell/opengl_panel.h"
#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"
#include "common/shell/visualization_window.h"
#include "common/views/graphs_window.h"
#include "common/views/measures_window.h"
#include "common/views/phase_window.h"
#include "common/views/study_window.h"

using namespace shell;

namespace views {

namespace {

// Values, nominals and changes all pass through here, so equal numbers read the same in every
// section.
QString shown(float value)
{
    return FloatToStrF(value, kernel::FloatFormat::general, 7, 0);
}

// A table widget's cells as the window shows them.
ReportTable tableOf(const QTableWidget& t)
{
    // A cell or heading never set has no item and becomes an empty string, so each row keeps as
    // many cells as there are columns.
    ReportTable table;
    for (int c = 0; c < t.columnCount(); ++c)
        table.header << (t.horizontalHeaderItem(c) ? t.horizontalHeaderItem(c)->text() : QString());
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < t.columnCount(); ++c)
            row << (t.item(r, c) ? t.item(r, c)->text() : QString());
        table.rows.push_back(row);
    }
    return table;
}

// The graphs window has drawn at least once: its panel and font exist.
bool graphsDrawn(const GraphsWindow* graphs)
{
    // The tests go from the window to its panel to its curves, each needed by the next. A valid
    // panel with no curves counts as not drawn, which leaves out both the figure and the measures.
    return graphs && graphs->panel->isValid() && !graphs->plotFrame().curves.empty();
}

// Reading and remembering the author both go through here and so meet in one file of the user's.
// QSettings can't be copied, so it has to be built in the return statement itself.
QSettings authorSettings()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QSettings(QDir(folder).filePath(QStringLiteral("report.ini")), QSettings::IniFormat);
}

} // namespace

// A part goes in only if it is chosen and its source exists; otherwise its field stays empty and
// reportDocument() leaves the section out. It reads and renders widgets, so it belongs on the GUI
// thread.
ReportContent gatherReport(const ReportSources& s, const ReportAuthor& author, const ReportChoice& choice)
{
    ReportContent c;
    c.author = author;
    c.program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    c.instrument = s.instrument;
    c.made = QDateTime::currentDateTime();
    // Needed by every part but the study, which has its own test. It also proves that the
    // controller isn't null for the uses below.
    const bool computed = s.controller && s.controller->computed();
    if (choice.parameters && computed)
        for (const kernel::RunController::ParameterLine& line : s.controller->parameterLines())
            c.parameters.push_back({QString::fromStdString(line.caption).simplified(), shown(line.value),
                                    line.nominal ? shown(*line.nominal) : QString(), line.differs});
    if (choice.graphs && computed && graphsDrawn(s.graphs)) {
        GraphsWindow* graphs = s.graphs;
        // The figure names the program, the stretch and the time under its plot.
        c.figures.push_back({QStringLiteral("Графики выбранных кривых"), graphs->vectorFigureSize(),
                             [graphs](QPainter& p) { graphs->drawVectorFigure(p); }});
    }
    if (choice.phase && computed && s.phase) {
        PhasePaintBox* portrait = s.phase->portrait;
        // Horizontal quantity first, vertical second; the caption turns them round to read as
        // vertical against horizontal.
        const auto [h, v] = portrait->shownPair();
        c.figures.push_back({QStringLiteral("Фазовый портрет: ") + portrait->axisTitle(v) + QStringLiteral(" от ") +
                                 portrait->axisTitle(h),
                             QSizeF(portrait->size()), [portrait](QPainter& p) {
                                 // render() is called with no flags, so it paints neither the
                                 // widget's background nor its children; the white ground has to
                                 // come from here.
                                 p.fillRect(QRectF(QPointF(0, 0), QSizeF(portrait->size())), Qt::white);
                                 portrait->render(&p, QPoint(), QRegion(), QWidget::RenderFlags());
                             }});
    }
    if (choice.scene && computed && s.visualization && s.visualization->panel->isValid()) {
        // Grabbed now and held by value in the paint function, so the animation may go on without
        // changing the figure or its caption.
        const QImage frame = s.visualization->panel->grabFramebuffer();
        // The natural size is in logical pixels: a 1600 × 1200 frame at ratio 2 makes an 800 × 600
        // figure. A ratio of zero would divide by zero, so 1 stands in.
        const qreal ratio = frame.devicePixelRatio() > 0 ? frame.devicePixelRatio() : 1;
        c.figures.push_back({QStringLiteral("Прибор в момент ") + s.visualization->timeLabel->text(),
                             QSizeF(frame.size()) / ratio, [frame, ratio](QPainter& p) {
                                 p.drawImage(QRectF(QPointF(0, 0), QSizeF(frame.size()) / ratio), frame);
                             }});
    }
    if (choice.measures && computed && graphsDrawn(s.graphs)) {
        // Through the measures window itself: the report's numbers are the window's.
        const MeasuresWindow window(s.graphs->measuredSpan(), s.graphs->measuredCurves());
        // The cells are copied as text, so the result doesn't depend on the window, which goes at
        // the end of this block.
        c.measures = tableOf(*window.Table);
        c.measuresSpan = s.graphs->measuredSpan();
    }
    // Calling an empty std::function throws, so it is tested first; the function may also give no
    // window. This part doesn't ask for a computed run.
    if (StudyWindow* study = s.study ? s.study() : nullptr; choice.study && study && study->hasStudy()) {
        c.studyFigure = ReportFigure{QStringLiteral("Исследование (что и как изменялось — под графиком)"),
                                     StudyWindow::figureSize(),
                                     [study](QPainter& p) { study->paintFigure(p); }};
        c.studyTable = tableOf(*study->Table);
    }
    // The comparison follows the graphs window's switch for the previous run: with it off, the
    // section is left out.
    if (choice.comparison && computed && s.graphs && s.graphs->showPrevious->isChecked()) {
        const kernel::ComparedRun compared = s.controller->comparedRun();
        if (compared.series) {
            for (const kernel::ParameterChange& change : compared.changes)
                c.comparison << QStringLiteral("%1: %2 → %3")
                                    .arg(QString::fromUtf8(change.identifier).simplified(), shown(change.before),
                                         shown(change.after));
            // Tested before the line about the pale curves is added, as after it the list is never
            // empty.
            if (c.comparison.isEmpty())
                c.comparison << QStringLiteral("Параметры те же, что в предыдущем расчете.");
            c.comparison << QStringLiteral("Кривые предыдущего расчета — бледные линии на рисунке графиков.");
        }
    }
    return c;
}

ReportDialog::ReportDialog(ReportSources sources, QWidget* parent) : QDialog(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("reportDialog"));
    setWindowTitle(QStringLiteral("Отчет о работе"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    nameEdit = new QLineEdit(this);
    groupEdit = new QLineEdit(this);
    workEdit = new QLineEdit(this);
    form->addRow(QStringLiteral("Студент:"), nameEdit);
    form->addRow(QStringLiteral("Группа:"), groupEdit);
    form->addRow(QStringLiteral("Работа:"), workEdit);
    layout->addLayout(form);
    // On the first use there are no stored values, and the fields start empty.
    QSettings settings = authorSettings();
    nameEdit->setText(settings.value(QStringLiteral("name")).toString());
    groupEdit->setText(settings.value(QStringLiteral("group")).toString());
    workEdit->setText(settings.value(QStringLiteral("work")).toString());

    const bool computed = sources_.controller && sources_.controller->computed();
    // The provider may be absent or give null; either way the study's box is disabled below.
    const StudyWindow* study = sources_.study ? sources_.study() : nullptr;
    // Adds the box to the layout at once, so the order of the calls is the order on screen. A part
    // that doesn't exist is both unticked and disabled, so choice() gives false for it.
    auto box = [&](const QString& text, bool exists) {
        auto* b = new QCheckBox(text, this);
        b->setChecked(exists);
        b->setEnabled(exists);
        layout->addWidget(b);
        return b;
    };
    layout->addWidget(new QLabel(computed ? QStringLiteral("В отчет войдут:")
                                          : QStringLiteral("Расчета еще не было: в отчет войдут только заголовок и "
                                                           "раздел «Выводы». Сначала выполните расчет."),
                                 this));
    parametersBox = box(QStringLiteral("параметры расчета и их отличия от номинала"), computed);
    graphsBox = box(QStringLiteral("графики (выбранные кривые, показанный отрезок)"), computed && graphsDrawn(sources_.graphs));
    phaseBox = box(QStringLiteral("фазовый портрет"), computed && sources_.phase);
    sceneBox = box(QStringLiteral("кадр анимации"),
                   computed && sources_.visualization && sources_.visualization->panel->isValid());
    measuresBox = box(QStringLiteral("измерения показанного отрезка"), computed && graphsDrawn(sources_.graphs));
    studyBox = box(QStringLiteral("исследование: график и таблица"), study && study->hasStudy());
    comparisonBox = box(QStringLiteral("сравнение с предыдущим расчетом"),
                        computed && sources_.graphs && sources_.graphs->showPrevious->isChecked());
    layout->addWidget(new QLabel(QStringLiteral("Раздел «Выводы» остается пустым: его пишут в документе ODT."), this));

    auto* buttons = new QHBoxLayout;
    odtButton = new QPushButton(QStringLiteral("Сохранить ODT…"), this);
    pdfButton = new QPushButton(QStringLiteral("Сохранить PDF…"), this);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    buttons->addWidget(odtButton);
    buttons->addWidget(pdfButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(odtButton, &QPushButton::clicked, this, [this] { save(false); });
    connect(pdfButton, &QPushButton::clicked, this, [this] { save(true); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ReportAuthor ReportDialog::author() const
{
    return {nameEdit->text().trimmed(), groupEdit->text().trimmed(), workEdit->text().trimmed()};
}

ReportChoice ReportDialog::choice() const
{
    // The values go by position, so they must keep the order of ReportChoice's fields; as all are
    // bool, the compiler would not notice two swapped.
    return {parametersBox->isChecked(), graphsBox->isChecked(),   phaseBox->isChecked(),     sceneBox->isChecked(),
            measuresBox->isChecked(),   studyBox->isChecked(),    comparisonBox->isChecked()};
}

std::optional<std::string> ReportDialog::report(bool pdf)
{
    const ReportAuthor who = author();
    QSettings settings = authorSettings();
    // Stored before the report is made, so the author is remembered even if making it fails or no
    // file is saved afterwards.
    settings.setValue(QStringLiteral("name"), who.name);
    settings.setValue(QStringLiteral("group"), who.group);
    settings.setValue(QStringLiteral("work"), who.work);
    const ReportContent content = gatherReport(sources_, who, choice());
    return pdf ? reportPdf(content) : reportOdt(content);
}

void ReportDialog::save(bool pdf)
{
    // The bytes are made before a file is asked for, so a failure here touches no file.
    const std::optional<std::string> bytes = report(pdf);
    if (!bytes) {
        messageBox(this, QStringLiteral("Не удалось составить отчет."), QStringLiteral("Ошибка"));
        return;
    }
    // The dialog closes only when saving succeeds; otherwise it stays open with its fields and
    // choices for another try.
    if (result_files::saveText(this, *bytes, QStringLiteral("отчет"), pdf ? QStringLiteral("pdf") : QStringLiteral("odt"),
                               pdf ? QStringLiteral("Документ PDF (*.pdf)")
                                   : QStringLiteral("Документ OpenDocument (*.odt)")))
        accept();
}

} // namespace views
