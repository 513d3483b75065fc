// The lab report of a run in each family, read back as a student's word processor
// and printer would: the ODT's text (content.xml), the PDF's text (pdftotext), its
// pages' pixels (pdftoppm).
#include <filesystem>
#include <fstream>
#include <string>

#include <QImage>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextDocument>

#include "common/kernel/text_io.h"
#include "common/shell/opengl_panel.h"
#include "common/shell/visualization_window.h"
#include "common/views/chooser_window.h"
#include "common/views/graphs_window.h"
#include "common/views/measures_window.h"
#include "common/views/phase_window.h"
#include "common/views/report_dialog.h"
#include "common/views/study_window.h"
#include "direction_gyro/windows/main_window.h"
#include "direction_gyro/windows/startup.h"
#include "gyroaccel_sim/parameters.h"
#include "gyroaccel_sim/program.h"
#include "orthodrome_sim/program.h"
#include "table_family/core/parameter_file.h"
#include "table_family/windows/main_window.h"
#include "table_family/windows/startup.h"
#include "tests/gui/gui_helpers.h"

namespace fs = std::filesystem;

namespace {

// Whatever runs of blanks and line breaks a format puts in, one blank.
QString flattened(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// `part` in `text`, blanks aside: a PDF's text has them where its lines and glyph
// runs break ("1/ c^2"), a cell's text not.
bool holds(const QString& text, const QString& part)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).remove(blanks).contains(QString(part).remove(blanks));
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The ODT's text: content.xml without its tags, entities read.
QString odtText(const fs::path& file)
{
    return flattened(run(QStringLiteral("python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral("import html, re, sys, zipfile\n"
                                         "xml = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()\n"
                                         "xml = re.sub(r'<text:s[^>]*/>', ' ', xml)\n"
                                         "sys.stdout.write(html.unescape(re.sub(r'<[^>]+>', ' ', xml)))\n"),
                          QString::fromStdString(file.string())}));
}

struct Written {
    QString odt, pdf;
    std::vector<QImage> pages;
    fs::path pdfFile;
};

Written written(const views::ReportContent& content, const TempFolder& folder)
{
    Written w;
    const fs::path odt = folder.path() / "отчет.odt", pdf = folder.path() / "отчет.pdf";
    const auto odtBytes = views::reportOdt(content);
    const auto pdfBytes = views::reportPdf(content);
    EXPECT_TRUE(odtBytes && pdfBytes);
    if (!odtBytes || !pdfBytes)
        return w;
    EXPECT_TRUE(kernel::writeFileAtomically(odt, *odtBytes));
    EXPECT_TRUE(kernel::writeFileAtomically(pdf, *pdfBytes));
    w.odt = odtText(odt);
    w.pdf = flattened(run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")}));
    w.pdfFile = pdf;
    const QString prefix = QString::fromStdString((folder.path() / "page").string());
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                     QString::fromStdString(pdf.string()), prefix});
    for (int page = 1; page < 20; ++page) {
        QImage image;
        for (const char* format : {"%1-%2.png", "%1-0%2.png", "%1-00%2.png"})
            if (image.load(QString::fromLatin1(format).arg(prefix).arg(page)))
                break;
        if (image.isNull())
            break;
        w.pages.push_back(image.convertToFormat(QImage::Format_RGB32));
    }
    return w;
}

int colouredPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)).saturation() > 80;
    return n;
}

int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

const views::ReportAuthor kAuthor{QStringLiteral("Иванова Анна"), QStringLiteral("ПС-21"),
                                  QStringLiteral("Гироскоп-акселерометр")};

// What every report of a run holds, in both formats.
void expectTheRunsReport(const Written& w, const views::ReportContent& content)
{
    for (const QString& text : {w.odt, w.pdf}) {
        for (const QString& part : {kAuthor.work, kAuthor.name, kAuthor.group, content.program, content.instrument,
                                    QStringLiteral("Параметры расчета"), QStringLiteral("Выводы")})
            EXPECT_TRUE(holds(text, part)) << part.toStdString() << "\n" << text.left(400).toStdString();
        for (const views::ReportParameter& p : content.parameters)
            EXPECT_TRUE(holds(text, p.caption + p.value)) << p.caption.toStdString();
        // The measures exactly as the window shows them.
        ASSERT_TRUE(content.measures);
        for (const QStringList& row : content.measures->rows)
            for (const QString& cell : row)
                EXPECT_TRUE(holds(text, cell)) << cell.toStdString();
        // Nothing but a run: no study and no comparison, not even their headings.
        EXPECT_FALSE(text.contains(QStringLiteral("Исследование")));
        EXPECT_FALSE(text.contains(QStringLiteral("Сравнение с предыдущим")));
    }
    ASSERT_FALSE(w.pages.empty());
    EXPECT_GT(darkPixels(w.pages[0]), 500);   // the first page has text on it
    int coloured = 0;
    for (const QImage& page : w.pages)
        coloured += colouredPixels(page);
    EXPECT_GT(coloured, 200);   // the figures' curves
    // The graphs are vectors: their own texts are text in the PDF, and no picture in it
    // is as large as a page (at 300 dpi an A4 page's text is about 2000 pixels wide).
    EXPECT_TRUE(w.pdf.contains(QStringLiteral("Рисунок 1. Графики"))) << w.pdf.toStdString();
    const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"),
                                                                 QString::fromStdString(w.pdfFile.string())})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(images.size(), 2);   // the list's two header lines
    for (qsizetype i = 2; i < images.size(); ++i) {
        const QStringList fields = images[i].simplified().split(QLatin1Char(' '));
        ASSERT_GT(fields.size(), 4);
        EXPECT_LT(fields[3].toInt(), 1500) << images[i].toStdString();   // its width in pixels
    }
}

} // namespace

TEST(Report, OfATableProgramsRunHoldsItsPartsInBothFormats)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TempFolder folder;
    std::vector<float> values(gyroaccel::parameterCount);
    table_family::readParameterFile(fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim" / "gyroaccel_sim.dat", values);
    values[gyroaccel::OM] = 2;   // one value off the shipped file
    values[gyroaccel::stopTime] = 0.02f;
    ASSERT_TRUE(table_family::writeParameterFile(folder.path() / "gyroaccel_sim.dat", gyroaccel::parameterRows, values));
    table_family::TableWindows w = table_family::createTableWindows(gyroaccel::windowsDescription(), folder.path());
    w.main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.main.get()));
    ASSERT_TRUE(w.main->runModel());
    w.chooser->curveList->item(1)->setCheckState(Qt::Checked);
    w.graphs->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.graphs.get()));

    const views::ReportSources sources =
        views::reportSourcesOf(w.main.get(), w.graphs.get(), w.phase.get(), w.visualization.get());
    const views::ReportContent content = views::gatherReport(sources, kAuthor, {});
    EXPECT_GT(content.parameters.size(), 30u);   // every row the student sets (the derived ones left out)
    const auto om = std::ranges::find_if(content.parameters, [](const views::ReportParameter& p) {
        return p.caption.startsWith(QStringLiteral("Угловая скорость вращения основания"));
    });
    ASSERT_NE(om, content.parameters.end());
    EXPECT_TRUE(om->differs);
    EXPECT_EQ(om->value, "2");
    EXPECT_EQ(om->nominal, "1");
    // OM and the stop time, nothing else.
    EXPECT_EQ(std::ranges::count_if(content.parameters, [](const views::ReportParameter& p) { return p.differs; }), 2);
    const Written written_ = written(content, folder);
    expectTheRunsReport(written_, content);
    // The difference marked: beside its values in the ODT; in the PDF the mark's column
    // comes out after the table's other text, once for each of the two.
    EXPECT_TRUE(holds(written_.odt, om->caption + QStringLiteral("21изменен"))) << written_.odt.toStdString();
    EXPECT_TRUE(holds(written_.pdf, om->caption + QStringLiteral("21"))) << written_.pdf.toStdString();
    EXPECT_GE(written_.pdf.count(QStringLiteral("изменен")), 1 + 2);   // the note and the two marks
    w.graphs->hide();
    w.main->hide();
    QLocale::setDefault(QLocale::system());
}

TEST(Report, OfADirectionGyrosRunHoldsItsPartsAndItsStudyWhenThereIsOne)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TempFolder folder;
    const auto& program = orthodrome::windowsDescription();
    for (const char* name : {"orthodrome_sim_n.dat", "orthodrome_sim_k_n.dat"})
        fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "orthodrome_sim" / name, folder.path() / name);
    direction_gyro::Windows w = direction_gyro::createWindows(program, folder.path() / "orthodrome_sim.exe");
    w.main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.main.get()));
    ASSERT_TRUE(w.main->loadAndRun());
    w.chooser->curveList->item(2)->setCheckState(Qt::Checked);
    w.graphs->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.graphs.get()));
    const views::ReportSources sources =
        views::reportSourcesOf(w.main.get(), w.graphs.get(), w.phase.get(), w.visualization.get());
    const views::ReportContent content = views::gatherReport(sources, kAuthor, {});
    EXPECT_EQ(content.parameters.size(), 22u);   // the variant file's lines
    EXPECT_TRUE(std::ranges::none_of(content.parameters, [](const views::ReportParameter& p) { return p.differs; }));
    TempFolder out;
    expectTheRunsReport(written(content, out), content);

    // With a study: its plot and its table as the window shows them.
    w.main->studyButton->click();
    views::StudyWindow* study = w.main->study();
    ASSERT_NE(study, nullptr);
    study->PointsBox->setValue(3);
    study->RunButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !study->running(); }, 60000));
    ASSERT_TRUE(study->hasStudy());
    const views::ReportContent withStudy = views::gatherReport(sources, kAuthor, {});
    ASSERT_TRUE(withStudy.studyTable);
    TempFolder out2;
    const Written w2 = written(withStudy, out2);
    for (const QString& text : {w2.odt, w2.pdf}) {
        EXPECT_TRUE(text.contains(QStringLiteral("Исследование"))) << text.toStdString();
        for (const QString& cell : withStudy.studyTable->rows.front())
            EXPECT_TRUE(holds(text, cell)) << cell.toStdString();
    }
    study->hide();
    w.graphs->hide();
    w.main->hide();
    QLocale::setDefault(QLocale::system());
}

TEST(Report, TheDialogRemembersWhoHandsItIn)
{
    QStandardPaths::setTestModeEnabled(true);
    TempFolder folder;
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim" / "gyroaccel_sim.dat", folder.path() / "gyroaccel_sim.dat");
    table_family::TableWindows w = table_family::createTableWindows(gyroaccel::windowsDescription(), folder.path());
    w.main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.main.get()));
    const views::ReportSources sources{
        .controller = &w.main->controller(), .instrument = w.main->windowTitle(), .study = {}};
    {
        views::ReportDialog dialog(sources);
        dialog.nameEdit->setText(kAuthor.name);
        dialog.groupEdit->setText(kAuthor.group);
        dialog.workEdit->setText(kAuthor.work);
        EXPECT_FALSE(dialog.studyBox->isEnabled());   // no study yet
        EXPECT_FALSE(dialog.comparisonBox->isChecked());
        ASSERT_TRUE(dialog.report(true));
    }
    views::ReportDialog again(sources);
    EXPECT_EQ(again.nameEdit->text(), kAuthor.name);
    EXPECT_EQ(again.groupEdit->text(), kAuthor.group);
    EXPECT_EQ(again.workEdit->text(), kAuthor.work);
    w.main->hide();
    QStandardPaths::setTestModeEnabled(false);
}
