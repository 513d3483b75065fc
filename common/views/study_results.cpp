// The study window's results: the table under the plot, the figure and the saves.
#include <cmath>

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QCheckBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"
#include "common/views/study_plot.h"
#include "common/views/study_window.h"

using namespace kernel;
using namespace shell;

namespace views {

namespace {

// The size of a saved figure in logical units: the PNG multiplies it by the screen's pixel ratio,
// the PDF takes one unit as one point.
constexpr QSize kFigure(900, 560);

} // namespace

QString StudyWindow::shownNumber(double v)
{
    return FloatToStrF(v, FloatFormat::general, 7, 0);
}

// Runs after createSettings, which installs the horizontal layout that the last line casts and
// adds to; without it layout() would be null.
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
    // Works only while the table or a child of it has the focus, so Ctrl+C in the entry fields
    // still copies their own text.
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
        // The PDF's bytes travel as a std::string, which carries its length, so zero bytes inside
        // do not cut the text short here.
        result_files::saveText(this, figurePdf().toStdString(), window, QStringLiteral("pdf"),
                               QStringLiteral("Документ PDF (*.pdf)"));
    });
    connect(menu->addAction(QStringLiteral("Данные (CSV)…")), &QAction::triggered, this, [this, window] {
        result_files::saveText(this, csv(false), window, QStringLiteral("csv"), QStringLiteral("CSV (*.csv)"));
    });
    // A name of its own: the plain CSV's would be offered again, to be overwritten.
    connect(menu->addAction(QStringLiteral("Данные для Excel…")), &QAction::triggered, this, [this, window] {
        result_files::saveText(this, csv(true), window + QStringLiteral("_Excel"), QStringLiteral("csv"),
                               QStringLiteral("CSV для Excel (*.csv)"));
    });
    SaveButton->setMenu(menu);
    // showResults enables it once there is a study, since the figure and the CSV are both made
    // from last_.
    SaveButton->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(SaveButton);
    column->addLayout(row);
    static_cast<QHBoxLayout*>(layout())->addWidget(results, 1);
}

// Redraws everything from last_, so it serves both the end of a study and a toggle of
// OverPreviousBox, which needs no new run.
void StudyWindow::showResults()
{
    // Comes before the early return: without a study figure() gives an empty figure, and the plot
    // is cleared as well.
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
    // Rows count finished points only, while k runs over all the values: with done = {true, false,
    // true} there are two rows, and k = 2 fills row 1.
    Table->setRowCount(static_cast<int>(std::count(r.done.begin(), r.done.end(), true)));
    int row = 0;
    for (std::size_t k = 0; k < r.values.size(); ++k) {
        if (!r.done[k])
            continue;
        Table->setItem(row, 0, new QTableWidgetItem(shownNumber(r.values[k])));
        for (std::size_t m = 0; m < r.measured[k].size(); ++m) {
            const double v = r.measured[k][m];
            // Column 0 holds the parameter, so measure m goes to column m + 1; a NaN measure
            // leaves its cell blank.
            Table->setItem(row, static_cast<int>(m) + 1, new QTableWidgetItem(std::isnan(v) ? QString() : shownNumber(v)));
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
        // A cell without an item becomes empty text but keeps its tab, so the columns after it
        // stay aligned.
        for (int c = 0; c < Table->columnCount(); ++c)
            text += (c ? QStringLiteral("\t") : QString()) + (Table->item(r, c) ? Table->item(r, c)->text() : QString());
        text += QLatin1Char('\n');
    }
    return text;
}

// Curves carry the colour of their position in their own study, so measure m of the previous study
// looks like measure m of the last one, told apart by its dashes and its title. The axis title,
// scale type and marks come from the last study alone.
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
            // Points not finished are left out, so the line joins their neighbours; a finished
            // point with a NaN measure is kept, and the painting breaks the line there.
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
    // The part of the run that was measured is given in seconds if the request has them, otherwise
    // as a percentage: a lastFraction of 0.2 reads "20 %".
    text += QStringLiteral(": %1 от %2 до %3, точек %4%5; по концу расчета: %6")
                .arg(last_.parameterTitle, shownNumber(r.from), shownNumber(r.to))
                .arg(r.points)
                .arg(r.logarithmic ? QStringLiteral(" (логарифмический шаг)") : QString())
                .arg(r.lastSeconds ? shownNumber(*r.lastSeconds) + QStringLiteral(" с")
                                   : shownNumber(r.lastFraction * 100) + QStringLiteral(" %"));
    return text;
}

// At a pixel ratio of 2 the image is 1800 × 1120 pixels, yet the painter still works in 900 × 560
// units, so the layout is the same on every screen. The new image holds undefined pixels until
// paintStudy fills it with white.
QImage StudyWindow::figureImage() const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(kFigure * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    paintStudy(p, kFigure.width(), kFigure.height(), figure(true));
    return image;
}

void StudyWindow::paintFigure(QPainter& painter) const
{
    paintStudy(painter, kFigure.width(), kFigure.height(), figure(true));
}

QSizeF StudyWindow::figureSize()
{
    return QSizeF(kFigure);
}

QByteArray StudyWindow::figurePdf() const
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch a painter unit is one point, so 900 × 560 units fill the page exactly.
    // Resolution, page size and margins are set before the painter begins the page.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(kFigure), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(caption());
    writer.setCreator(QStringLiteral("gyro_suite"));
    QPainter p(&writer);
    paintStudy(p, kFigure.width(), kFigure.height(), figure(true));
    // Ending the painter completes the document in the buffer; returned earlier, the bytes would
    // lack its closing part.
    p.end();
    return pdf;
}

// The spreadsheet form passes the headers seen in the table, the parameter first and then the
// measures in the order of titles.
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
