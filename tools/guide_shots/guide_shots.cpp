// Screenshots of the real windows for the user guide: guide_shots OUTDIR
// Opens every program's windows over copies of its shipped files in a temporary
// folder, does what a student does (a run, a parameter change and a second run,
// playback to the middle, curves chosen), and saves each window as it appears on
// the screen. Run under an X server: scripts/guide-screenshots.sh.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/shell/playback.h"
#include "common/shell/toolkit.h"
#include "common/shell/windowed_program.h"
#include "common/views/report_dialog.h"
#include "common/views/result_views.h"
#include "common/views/study_window.h"
#include "direction_gyro/windows/main_window.h"
#include "direction_gyro/windows/parameter_editor.h"
#include "direction_gyro/windows/startup.h"
#include "gimbal_sim/parameters.h"
#include "gimbal_sim/program.h"
#include "gyroaccel_sim/parameters.h"
#include "gyroaccel_sim/program.h"
#include "table_family/windows/main_window.h"
#include "table_family/windows/parameter_window.h"
#include "table_family/windows/startup.h"

using namespace table_family;
using namespace shell;
using namespace views;

namespace fs = std::filesystem;

namespace {

QDir out;
int failures = 0;

void showMain(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "guide_shots: a main window never showed\n");
        ++failures;
    }
}

// The window as the screen shows it, OpenGL panels included.
void shoot(QWidget& window, const char* name)
{
    if (!window.isVisible())
        window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "guide_shots: %s never showed\n", name);
        ++failures;
        return;
    }
    window.raise();
    window.activateWindow();
    QTest::qWait(300);   // every panel painted and composed
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    const QString file = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (shot.isNull() || !shot.save(file, "PNG")) {
        std::fprintf(stderr, "guide_shots: cannot write %s\n", qPrintable(file));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(file));
}

// Acts on the next modal window once it is up (the way a user answers a dialog).
void onNextModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start(20);
}

void copyShipped(const fs::path& folder, std::initializer_list<const char*> files)
{
    for (const char* file : files)
        fs::copy_file(fs::path(GYRO_SOURCE_DIR) / file, folder / fs::path(file).filename(),
                      fs::copy_options::overwrite_existing);
}

// A table program's windows over a copy of its shipped file, the main window shown.
TableWindows openTable(const TableProgram& program, const fs::path& folder)
{
    const std::string name = program.instrument.program;
    copyShipped(folder, {(name + "/" + program.instrument.parameterFile).c_str()});
    TableWindows w = createTableWindows(program, folder);
    showMain(*w.main);
    return w;
}

// "Параметры расчета" with `value` typed into `row` and accepted, as a student does.
void acceptParameter(TableWindows& w, int row, const QString& value)
{
    onNextModal([&w, row, value](QWidget*) {
        w.parameters->edit(row)->setText(value);
        w.parameters->acceptButton->click();
    });
    w.main->editParameters();
}

void tableProgram(const TableProgram& program, const char* name, const fs::path& folder)
{
    TableWindows w = openTable(program, folder);
    shoot(*w.main, (std::string("main_") + name).c_str());
    w.main->runModel();
    w.playback->setIndex(w.main->controller().series().shown() * 2 / 5);
    shoot(*w.visualization, (std::string("scene_") + name).c_str());
    w.visualization->hide();
    w.main->hide();
}

void gimbalInDetail(const fs::path& folder)
{
    TableWindows w = openTable(gimbal::windowsDescription(), folder);

    // The parameter table, then a run with one value changed and accepted.
    w.parameters->show();
    shoot(*w.parameters, "parameters_gimbal_sim");
    w.parameters->hide();
    w.main->runModel();
    acceptParameter(w, gimbal::stopTime,
                    FloatToStrF(w.main->controller().held()[gimbal::stopTime] / 2, kernel::FloatFormat::general, 4, 0));

    // The curves chosen, playback in the middle, the previous run shown.
    for (int r : {0, 1})
        w.chooser->curveList->item(r)->setCheckState(Qt::Checked);
    shoot(*w.chooser, "chooser_gimbal_sim");
    w.chooser->hide();
    // A tenth of the run, with markers and the time cursor in it.
    w.playback->setIndex(w.main->controller().series().shown() / 20);
    w.graphs->markersBox->setChecked(true);
    w.graphs->show();
    w.graphs->timeEdit->setText(FloatToStrF(0.02, kernel::FloatFormat::general, 4, 0));
    w.graphs->timeEntered();
    shoot(*w.graphs, "graphs_gimbal_sim");
    w.graphs->hide();
    shoot(*w.phase, "phase_gimbal_sim");
    w.phase->hide();
    w.main->hide();
}

void comparisonInGraphs(const fs::path& folder)
{
    TableWindows w = openTable(gyroaccel::windowsDescription(), folder);
    acceptParameter(w, gyroaccel::stopTime, FloatToStrF(0.01, kernel::FloatFormat::general, 4, 0));
    acceptParameter(w, gyroaccel::OM, QStringLiteral("3"));
    w.chooser->curveList->item(0)->setCheckState(Qt::Checked);
    w.graphs->showPrevious->setChecked(true);
    shoot(*w.graphs, "graphs_previous_gyroaccel_sim");
    w.graphs->hide();
    w.main->hide();
}

// The first page of the report of that run and study, as it prints.
void reportFirstPage(TableWindows& w)
{
    if (!w.main->runModel()) {
        ++failures;
        return;
    }
    w.chooser->curveList->item(1)->setCheckState(Qt::Checked);
    w.graphs->show();
    if (!QTest::qWaitForWindowExposed(w.graphs.get())) {
        ++failures;
        return;
    }
    const ReportSources sources = reportSourcesOf(w.main.get(), w.graphs.get(), w.phase.get(), w.visualization.get());
    const ReportContent content = gatherReport(
        sources, {QStringLiteral("Иванова Анна"), QStringLiteral("ПС-21"), QStringLiteral("Гироскоп-акселерометр")}, {});
    const std::unique_ptr<QTextDocument> document(reportDocument(content, true));
    const QSizeF page(794, 1123);   // A4 at 96 dots an inch, with Qt's 2 cm margins
    document->setPageSize(page);
    document->setDocumentMargin(76);
    QImage image(page.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    document->drawContents(&p, QRectF(QPointF(0, 0), page));
    p.end();
    const QString file = out.filePath(QStringLiteral("report_first_page.png"));
    if (!image.save(file, "PNG")) {
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(file));
    w.graphs->hide();
}

// The scale factor's study: the secondary amplitude against the base rate.
void studyOfTheScaleFactor(const fs::path& folder)
{
    TableWindows w = openTable(gyroaccel::windowsDescription(), folder);
    w.main->studyButton->click();
    auto* study = w.main->findChild<views::StudyWindow*>();
    study->ParameterBox->setCurrentIndex(study->ParameterBox->findData(QStringLiteral("OM")));
    study->FromEdit->setText(QStringLiteral("0"));
    study->ToEdit->setText(QStringLiteral("2"));
    study->PointsBox->setValue(11);
    for (int i = 0; i < study->SeriesList->count(); ++i)
        study->SeriesList->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < study->MeasureList->count(); ++i)   // amplitude and frequency: two panels
        study->MeasureList->item(i)->setCheckState(i == 0 || i == 5 ? Qt::Checked : Qt::Unchecked);
    study->RunButton->click();
    if (!QTest::qWaitFor([study] { return !study->running(); }, 120000)) {
        std::fprintf(stderr, "guide_shots: the study never ended\n");
        ++failures;
        return;
    }
    shoot(*study, "study_gyroaccel_sim");
    study->hide();
    reportFirstPage(w);
    w.main->hide();
}

void directionGyroProgram(const direction_gyro::WindowsProgram& program, const char* name, const fs::path& folder,
                          bool editor)
{
    const std::string base(name);
    copyShipped(folder, {(base + "/" + base + program.core.withoutSuffix).c_str(),
                         (base + "/" + base + program.core.withSuffix).c_str(), "direction_gyro/textur1.bmp"});
    direction_gyro::Windows w = direction_gyro::createWindows(program, folder / (base + ".exe"));
    w.main->show();
    shoot(*w.main, ("main_" + base).c_str());
    if (editor) {
        w.editor->show();
        shoot(*w.editor, ("editor_" + base).c_str());
        w.editor->hide();
    }
    w.main->withGimbal->setChecked(true);
    w.main->variantChosen();
    if (w.main->loadAndRun()) {
        w.playback->setIndex(w.main->controller().series().shown() * 2 / 5);
        shoot(*w.visualization, ("scene_" + base).c_str());
        w.visualization->hide();
        if (editor) {
            w.chooser->curveList->item(2)->setCheckState(Qt::Checked);
            w.chooser->curveList->item(3)->setCheckState(Qt::Checked);
            shoot(*w.graphs, ("graphs_" + base).c_str());
            w.graphs->hide();
        }
    } else {
        ++failures;
    }
    w.main->hide();
}

} // namespace

int main(int argc, char** argv)
{
    requestCompatibilityOpenGL();
    ToolkitApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: guide_shots OUTDIR\n");
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    out = QDir(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "guide_shots: cannot make %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir temporary;
    const fs::path folder = temporary.path().toStdString();

    // Every program's main window and scene; the editor and graphs of the last
    // direction gyro.
    const shell::WindowedProgram* lastDirectionGyro = nullptr;
    for (const shell::WindowedProgram* program : shell::windowedPrograms())
        if (program->directionGyro)
            lastDirectionGyro = program;
    for (const shell::WindowedProgram* program : shell::windowedPrograms()) {
        if (program->table)
            tableProgram(*program->table, program->core.name, folder);
        else
            directionGyroProgram(*program->directionGyro, program->core.name, folder, program == lastDirectionGyro);
    }
    gimbalInDetail(folder);
    comparisonInGraphs(folder);
    studyOfTheScaleFactor(folder);
    return failures == 0 ? 0 : 1;
}
