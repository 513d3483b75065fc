/*
 * Builds a dialog that tabulates seven columns for each curve and hands the same table out as
 * text. The constructor formats every measure once into the table's cells and keeps no copy of the
 * curves, so the cells are the only data afterwards. Copying and saving both go through tableText,
 * which reads the cells back; their output therefore has the rounding and dashes seen on screen.
 * The two routes differ in the separator, a tab for the clipboard and a semicolon for the file.
 */
#include "common/views/measures_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/kernel/number_format.h"
#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"

using namespace kernel;
using namespace shell;

namespace views {

namespace {

// The order here must match the list of cells built in the constructor. The list's size also sets
// the table's column count, and tableText writes it as the header row.
const QStringList kColumns = {QStringLiteral("Кривая"),        QStringLiteral("Минимум"),
                              QStringLiteral("Максимум"),      QStringLiteral("Амплитуда"),
                              QStringLiteral("Среднее"),       QStringLiteral("Частота, Гц"),
                              QStringLiteral("Конечное значение")};

// The suite's number style: six significant digits at most, one exponent style.
QString number(double v)
{
    return QString::fromStdString(kernel::significantDigits(v, 6));
}

// Why the frequency cell is empty, in a word or two.
QString noFrequencyText(std::optional<NoFrequency> why)
{
    // No reason was given, so the cell gets a bare dash.
    if (!why)
        return QStringLiteral("—");
    switch (*why) {
    case NoFrequency::flat: return QStringLiteral("— (не меняется)");
    case NoFrequency::trendOnly: return QStringLiteral("— (прямая, без колебаний)");
    case NoFrequency::lessThanAPeriod: return QStringLiteral("— (меньше периода)");
    }
    // Reached only by a value outside the three cases; it keeps the function from ending without a
    // result.
    return QStringLiteral("—");
}

} // namespace

MeasuresWindow::MeasuresWindow(const QString& span, const std::vector<MeasuredCurve>& curves, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MeasuresWindow"));
    setWindowTitle(QStringLiteral("Измерения"));
    auto* layout = new QVBoxLayout(this);
    SpanLabel = new QLabel(span + QStringLiteral("\nАмплитуда — половина размаха; частота — колебаний около тренда "
                                                 "(прямой, проведенной по точкам участка), по ее пересечениям снизу "
                                                 "вверх; ее нет, если виден меньше чем период."),
                           this);
    SpanLabel->setWordWrap(true);
    layout->addWidget(SpanLabel);

    Table = new QTableWidget(static_cast<int>(curves.size()), kColumns.size(), this);
    Table->setHorizontalHeaderLabels(kColumns);
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Ctrl+C copies the whole table: a focused table would copy only its current cell.
    Table->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < static_cast<int>(curves.size()); ++row) {
        const CurveMeasures& m = curves[static_cast<std::size_t>(row)].measures;
        // One entry per column, in the order of kColumns. A shorter list would leave cells without
        // an item, and tableText dereferences every item. The frequency cell holds either a number
        // or the reason there is none, so it is never blank.
        const QStringList cells = {curves[static_cast<std::size_t>(row)].caption,
                                   number(m.min),
                                   number(m.max),
                                   number(m.amplitude),
                                   number(m.mean),
                                   m.frequencyHz ? number(*m.frequencyHz) : noFrequencyText(m.noFrequency),
                                   number(m.final)};
        for (int column = 0; column < cells.size(); ++column)
            Table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // This has to follow the filling, since the widths come from the cells' contents; the window's
    // width below is then taken from the resulting header length.
    Table->resizeColumnsToContents();
    layout->addWidget(Table);

    auto* buttons = new QHBoxLayout;
    CopyButton = new QPushButton(QStringLiteral("Копировать"), this);
    SaveButton = new QPushButton(QStringLiteral("Сохранить…"), this);
    CloseButton = new QPushButton(QStringLiteral("Закрыть"), this);
    buttons->addWidget(CopyButton);
    buttons->addWidget(SaveButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    // Shared by the button and the shortcut, so both put the same text on the clipboard.
    const auto copy = [this] { QApplication::clipboard()->setText(tableText(QLatin1Char('\t'))); };
    connect(CopyButton, &QPushButton::clicked, this, copy);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, copy);
    connect(SaveButton, &QPushButton::clicked, this, [this] {
        // For a spreadsheet set up for Russian: UTF-8 with its mark, ";" between fields.
        const QString text = QStringLiteral("\uFEFF") + tableText(QLatin1Char(';'));
        result_files::saveText(this, text.toStdString(), QStringLiteral("измерения"), QStringLiteral("csv"),
                               QStringLiteral("Данные для Excel (*.csv)"));
    });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // As wide as the table, but never wider than the screen: the table then scrolls.
    QSize size(std::max(620, Table->horizontalHeader()->length() + 40), 150 + 30 * static_cast<int>(curves.size()));
    // Three curves under a header 700 pixels long ask for 740 × 240; a header of 500 would give
    // the minimum width, 620. boundedTo then cuts width and height independently. Without a parent
    // the limit comes from the primary screen.
    resize(size.boundedTo(roomOnScreen(parent ? parent->screen() : QGuiApplication::primaryScreen())));
}

// Works from the table's items, so it needs every cell filled, as the constructor leaves them.
// Each row ends in CR LF, the last one included; with no curves the result is the header row
// alone.
QString MeasuresWindow::tableText(QChar separator) const
{
    QString text = kColumns.join(separator) + QStringLiteral("\r\n");
    for (int row = 0; row < Table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Table->columnCount(); ++column)
            cells << Table->item(row, column)->text();
        text += cells.join(separator) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace views
