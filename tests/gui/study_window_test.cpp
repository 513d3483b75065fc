// The study window driven as a student would: from the main window's button, a
// parameter chosen by its caption, the series and measures ticked, "Рассчитать";
// its table against the command line's study, "Отмена" mid-way, the plot's pixels.
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QScreen>
#include <QTest>

#include "common/shell/windowed_program.h"
#include "common/views/study_layout.h"
#include "common/views/study_plot.h"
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
using views::StudyWindow;

namespace {

std::string commandLine(const std::string& args)
{
    FILE* pipe = ::popen((std::string(GYRO_EXPORT_PATH) + " " + args + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// Ticks exactly the rows whose text starts with one of `wanted`.
void tick(QListWidget* list, const QStringList& wanted)
{
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        const bool on = std::any_of(wanted.begin(), wanted.end(), [&](const QString& w) {
            return text == w || text.startsWith(w + QStringLiteral(","));
        });
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void choose(StudyWindow& w, const char* identifier, const QString& from, const QString& to, int points)
{
    w.ParameterBox->setCurrentIndex(w.ParameterBox->findData(QString::fromLatin1(identifier)));
    w.FromEdit->setText(from);
    w.ToEdit->setText(to);
    w.PointsBox->setValue(points);
}

bool waitForTheStudy(StudyWindow& w)
{
    return QTest::qWaitFor([&] { return !w.running(); }, 120000);
}

int pixelsOf(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 110;
    return n;
}

class StudyWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "gyroaccel_sim" / "gyroaccel_sim.dat", file());
        windows = table_family::createTableWindows(gyroaccel::windowsDescription(), folder.path());
        windows.main->show();
        windows.main->studyButton->click();
        study = windows.main->findChild<StudyWindow*>();
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    fs::path file() const { return folder.path() / "gyroaccel_sim.dat"; }

    TempFolder folder;
    table_family::TableWindows windows;
    StudyWindow* study = nullptr;
};

} // namespace

// Measures of one unit share a panel unless one is far smaller than another: Y's
// 0,027 µm beside X's 16 µm would lie flat along zero.
TEST(StudyLayout, AMeasureFarSmallerThanAnotherOfItsUnitGetsItsOwnPanel)
{
    auto curve = [](const char* title, const char* unit, double size) {
        views::StudyCurve c{QString::fromUtf8(title), QString::fromUtf8(unit), Qt::red, {}};
        for (int k = 0; k <= 10; ++k)
            c.points.emplace_back(k, size * k / 10);
        return c;
    };
    views::StudyFigure figure;
    figure.curves = {curve("X — амплитуда, мкм", "мкм", 16), curve("Y — амплитуда, мкм", "мкм", 0.027),
                     curve("X — частота, Гц", "Гц", 1000), curve("X — конечное значение, мкм", "мкм", 9)};
    const views::StudyLayout layout = views::layoutStudy(figure, 800, 600, 14);
    ASSERT_EQ(layout.panels.size(), 3u);
    EXPECT_EQ(layout.panels[0].curves, (std::vector<std::size_t>{0, 3}));   // 16 and 9 µm together
    EXPECT_EQ(layout.panels[1].curves, (std::vector<std::size_t>{1}));
    EXPECT_EQ(layout.panels[2].curves, (std::vector<std::size_t>{2}));
    EXPECT_LT(layout.panels[1].scale.upper, 0.03);   // Y's own scale
}

// A panel's key stands in the corner its curve leaves free: a rising line crosses
// the top right and the bottom left, so the key goes to the bottom right. Found as
// what changes in the picture when only the curve's title changes.
TEST(StudyLayout, APanelsKeyStandsWhereItsCurvesLeaveRoom)
{
    auto picture = [](const QString& title) {
        views::StudyFigure figure;
        views::StudyCurve rising{title, QStringLiteral("мкм"), QColor(200, 0, 0), {}};
        for (int k = 0; k <= 20; ++k)
            rising.points.emplace_back(k, k);
        figure.curves = {rising};
        QImage image(800, 400, QImage::Format_RGB32);
        QPainter painter(&image);
        views::paintStudy(painter, image.width(), image.height(), figure);
        return image;
    };
    const QImage a = picture(QStringLiteral("Y — амплитуда, мкм")), b = picture(QStringLiteral("X — амплитуда, мкм"));
    QRect key;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                key |= QRect(x, y, 1, 1);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_GT(key.left(), a.width() / 2) << "the key hides the rising line";
    EXPECT_GT(key.top(), a.height() / 2) << "the key hides the rising line";
}

TEST_F(StudyWindowTest, TheFilesValueIsReadAgainWhenTheWindowIsActivated)
{
    ASSERT_TRUE(study && study->isVisible());
    StudyWindow& w = *study;
    choose(w, "OM", QStringLiteral("0"), QStringLiteral("2"), 5);
    EXPECT_EQ(w.WorkingLabel->text(), "1");
    // The parameter window saved another value meanwhile.
    std::vector<float> values(gyroaccel::parameterCount);
    table_family::readParameterFile(file(), values);
    values[gyroaccel::OM] = 3;
    ASSERT_TRUE(table_family::writeParameterFile(file(), gyroaccel::parameterRows, values));
    windows.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.main.get()));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.WorkingLabel->text(), "3 (номинал 1)");
}

TEST_F(StudyWindowTest, TheTableIsTheCommandLinesStudyAndThePlotDrawsEachMeasure)
{
    ASSERT_TRUE(study && study->isVisible());
    StudyWindow& w = *study;
    // On the screen, and small enough for 800 × 600 logical pixels (1600 × 1200 at
    // twice the density).
    EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()));
    EXPECT_LE(w.minimumSizeHint().width(), 800 - 20);
    EXPECT_LE(w.minimumSizeHint().height(), 600 - 80);
    choose(w, "OM", QStringLiteral("0"), QStringLiteral("2"), 5);
    EXPECT_EQ(w.WorkingLabel->text(), "1");
    tick(w.SeriesList, {QStringLiteral("Y")});
    tick(w.MeasureList, {QStringLiteral("амплитуда"), QStringLiteral("частота")});
    w.LastEdit->setText(QStringLiteral("0,25"));
    w.RunButton->click();
    ASSERT_TRUE(waitForTheStudy(w));

    EXPECT_EQ(w.csv(false), commandLine("gyroaccel_sim --params " + file().string() +
                                        " --study OM=0:2:5 --measure Y:amplitude --measure Y:frequency --last 0.25"));
    ASSERT_EQ(w.Table->rowCount(), 5);
    EXPECT_EQ(w.Table->item(3, 0)->text(), "1,5");
    EXPECT_EQ(w.Table->horizontalHeaderItem(1)->text(), QStringLiteral("Y — амплитуда, мкм"));
    w.Table->setFocus();
    QTest::keyClick(w.Table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("Угловая скорость вращения основания, 1/c\tY — амплитуда, мкм\tY — частота, Гц\n0\t0\t\n0,5\t")))
        << QGuiApplication::clipboard()->text().left(120).toStdString();
    const std::string excel = w.csv(true);
    EXPECT_EQ(excel.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(excel.find(";Y — частота, Гц\r\n"), std::string::npos);

    ASSERT_EQ(w.Plot->figure().marks.size(), 1u);   // the file holds the shipped value
    EXPECT_EQ(w.Plot->figure().marks[0].second, "номинал");
    // Each measure in its colour, the file's value marked; a second study over the
    // first keeps the first's curves.
    QImage plot = w.Plot->grab().toImage();
    EXPECT_GT(pixelsOf(plot, views::studyColour(0)), 50);
    EXPECT_GT(pixelsOf(plot, views::studyColour(1)), 50);
    EXPECT_GT(pixelsOf(plot, QColor(120, 120, 120)), 20);
    w.OverPreviousBox->setChecked(true);
    tick(w.MeasureList, {QStringLiteral("среднее")});
    w.RunButton->click();
    ASSERT_TRUE(waitForTheStudy(w));
    ASSERT_EQ(w.Plot->figure().curves.size(), 3u);
    EXPECT_TRUE(w.Plot->figure().curves[0].previous);
    EXPECT_FALSE(w.Plot->figure().curves[2].previous);
    // The saved figure carries its caption under the plot.
    const QImage figure = w.figureImage();
    EXPECT_GT(darkPixels(figure.copy(0, figure.height() - 18, figure.width() / 2, 18)), 100);
    // The PDF's text says the share measured as the window asked for it: a quarter.
    const QString pdf = pdfText(w.figurePdf());
    EXPECT_TRUE(pdf.contains(QStringLiteral("по концу расчета: 25 %"))) << pdf.toStdString();
    // The student's words, not the identifier a script uses.
    EXPECT_TRUE(pdf.contains(QStringLiteral("Угловая скорость вращения основания, 1/c от 0 до 2"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("OM от"))) << pdf.toStdString();
}

TEST_F(StudyWindowTest, CancellingKeepsExactlyTheFinishedPoints)
{
    StudyWindow& w = *study;
    choose(w, "OM", QStringLiteral("0"), QStringLiteral("3"), 61);
    w.RunButton->click();
    ASSERT_TRUE(w.running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Progress->value() >= 2; }, 60000));
    w.CancelButton->click();
    ASSERT_TRUE(waitForTheStudy(w));

    const kernel::StudyResult& kept = w.result();
    const int finished = static_cast<int>(std::count(kept.done.begin(), kept.done.end(), true));
    EXPECT_GE(finished, 2);
    EXPECT_LT(finished, 61);
    ASSERT_EQ(w.Table->rowCount(), finished);
    // Every kept point is the single study's point with that value.
    kernel::StudyRequest one = w.request();
    one.jobs = 1;
    for (std::size_t k = 0; k < kept.done.size(); ++k)
        if (kept.done[k]) {
            one.from = one.to = kept.values[k];
            one.points = 2;
            kernel::StudyResult single;
            ASSERT_FALSE(kernel::runStudy(one, single));
            EXPECT_EQ(single.measured[0], kept.measured[k]) << k;
        }
}

TEST(DirectionGyroStudy, OffersTheVariantFilesCaptionsAndRunsTheChosenVariant)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TempFolder folder;
    for (const char* name : {"orthodrome_sim_n.dat", "orthodrome_sim_k_n.dat"})
        fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "orthodrome_sim" / name, folder.path() / name);
    auto windows = direction_gyro::createWindows(orthodrome::windowsDescription(), folder.path() / "orthodrome_sim.exe");
    windows.main->show();
    windows.main->withGimbal->click();
    windows.main->studyButton->click();
    auto* w = windows.main->findChild<StudyWindow*>();
    ASSERT_TRUE(w);
    const int unbalance = w->ParameterBox->findData(QStringLiteral("unbalanceFactor1"));
    ASSERT_GE(unbalance, 0);
    EXPECT_TRUE(w->ParameterBox->itemText(unbalance).startsWith("Масса несбалансированной части ротора"));
    choose(*w, "unbalanceFactor1", QStringLiteral("0,01"), QStringLiteral("0,05"), 3);
    w->RunButton->click();
    ASSERT_TRUE(waitForTheStudy(*w));
    EXPECT_EQ(w->Table->rowCount(), 3);
    EXPECT_EQ(w->request().files.variant, "with");
    QLocale::setDefault(QLocale::system());
}

TEST_F(StudyWindowTest, WhatStoppedAStudyOrWentUnmeasuredIsSaidInTheWindow)
{
    StudyWindow& w = *study;
    // No mass at the first point: its solution is no number; the second is measured.
    choose(w, "massNom", QStringLiteral("0"), QStringLiteral("0,00001"), 2);
    w.RunButton->click();
    ASSERT_TRUE(waitForTheStudy(w));
    EXPECT_TRUE(w.StatusLabel->isVisible());
    EXPECT_TRUE(w.StatusLabel->text().startsWith("В 1 точке решение перестало быть конечным (первая: massNom = 0"))
        << w.StatusLabel->text().toStdString();
    ASSERT_EQ(w.Table->rowCount(), 2);
    EXPECT_EQ(w.Table->item(0, 1)->text(), "");
    EXPECT_NE(w.Table->item(1, 1)->text(), "");

    // A print step of 0 is refused by the run: the study stops and says at which value.
    choose(w, "printStep", QStringLiteral("0"), QStringLiteral("0,00001"), 2);
    w.PointsBox->setValue(2);
    w.RunButton->click();
    ASSERT_TRUE(waitForTheStudy(w));
    EXPECT_TRUE(w.StatusLabel->text().startsWith("Исследование остановлено: printStep = 0: "))
        << w.StatusLabel->text().toStdString();

    // A study that goes well says nothing.
    choose(w, "OM", QStringLiteral("0"), QStringLiteral("1"), 2);
    w.RunButton->click();
    ASSERT_TRUE(waitForTheStudy(w));
    EXPECT_FALSE(w.StatusLabel->isVisible());
}

TEST_F(StudyWindowTest, CancelledBeforeItsFirstPointTheLastStudyStaysWithItsTable)
{
    StudyWindow& w = *study;
    choose(w, "OM", QStringLiteral("0"), QStringLiteral("2"), 5);
    w.RunButton->click();
    ASSERT_TRUE(waitForTheStudy(w));
    ASSERT_EQ(w.Table->rowCount(), 5);
    const std::size_t curves = w.Plot->figure().curves.size();
    // Runs of 30 s each: none finishes before "Отмена".
    choose(w, "stopTime", QStringLiteral("30"), QStringLiteral("40"), 3);
    w.RunButton->click();
    ASSERT_TRUE(w.running());
    w.CancelButton->click();
    ASSERT_TRUE(waitForTheStudy(w));
    EXPECT_EQ(w.Table->rowCount(), 5);
    EXPECT_EQ(w.Plot->figure().curves.size(), curves);
    EXPECT_FALSE(w.Plot->figure().curves.empty());
    EXPECT_FALSE(w.Plot->figure().curves.front().previous);
    EXPECT_TRUE(w.StatusLabel->text().startsWith("Исследование отменено до первой рассчитанной точки"))
        << w.StatusLabel->text().toStdString();
    EXPECT_EQ(w.csv(false).substr(0, 3), "OM,");   // what is saved is the study shown
}

// The study each window offers first, as a student would start it: every point runs,
// the count reaches "n из n", nothing is said against it. Every program of the list.
TEST(StudyWindowDefault, RunsAllItsPointsInEveryProgram)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    for (const shell::WindowedProgram* program : shell::windowedPrograms()) {
        SCOPED_TRACE(program->core.name);
        TempFolder folder;
        for (const char* name : program->core.defaultFiles)
            fs::copy_file(fs::path(GYRO_SOURCE_DIR) / program->core.name / name, folder.path() / name);
        StudyWindow* w = nullptr;
        table_family::TableWindows table;
        direction_gyro::Windows direction;
        if (program->table) {
            table = table_family::createTableWindows(*program->table, folder.path());
            table.main->studyButton->click();
            w = table.main->findChild<StudyWindow*>();
        } else {
            direction = direction_gyro::createWindows(*program->directionGyro,
                                                      folder.path() / (std::string(program->core.name) + ".exe"));
            direction.main->studyButton->click();
            w = direction.main->findChild<StudyWindow*>();
        }
        ASSERT_TRUE(w);
        const std::string offered = w->ParameterBox->currentData().toString().toStdString();
        EXPECT_NE(offered, "calcStep");
        EXPECT_NE(offered, "printStep");
        EXPECT_NE(offered, "stopTime");
        w->RunButton->click();
        ASSERT_TRUE(waitForTheStudy(*w));
        EXPECT_EQ(w->Progress->value(), w->PointsBox->value());
        EXPECT_EQ(w->Progress->text(), QStringLiteral("%1 из %1").arg(w->PointsBox->value()));
        EXPECT_EQ(w->Table->rowCount(), w->PointsBox->value());
        EXPECT_FALSE(w->StatusLabel->isVisible()) << w->StatusLabel->text().toStdString();
    }
    QLocale::setDefault(QLocale::system());
}
