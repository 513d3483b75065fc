#include "table_family/windows/parameter_window.h"

#include <algorithm>
#include <stdexcept>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

#include "common/kernel/run_messages.h"
#include "common/kernel/text_io.h"
#include "common/shell/toolkit.h"
#include "table_family/core/parameter_entry.h"
#include "table_family/core/parameter_file.h"

using namespace kernel;
using namespace shell;

namespace table_family {

namespace {
constexpr int kRowPitch = 26;
constexpr int kScrollWidth = 699;
constexpr int kScrollHeight = 464;
constexpr int kLabelLeft = 121;
constexpr int kNominalWidth = 110;

// A nominal value or range ("0.3", "0,01", "0-4") with the locale's decimal
// separator between its digits, as the rows beside it take numbers.
QString localDecimals(QString hint)
{
    static const QRegularExpression decimal(QStringLiteral("(?<=\\d)[.,](?=\\d)"));
    return hint.replace(decimal, QLocale().decimalPoint());
}
} // namespace

ParameterWindow::ParameterWindow(const InstrumentDescription& instrument, int virtualHeight, QWidget* parent)
    : FormEvents<QDialog>(parent), instrument_(instrument)
{
    setObjectName(QStringLiteral("parameterWindow"));
    setWindowTitle(QStringLiteral("Исходные данные"));
    // Under the buttons, the instrument's own frequencies, when the program knows them.
    const int frequenciesHeight = instrument.oscillations ? 76 : 0;
    const int setsRow = 545 + frequenciesHeight;   // the parameter sets' buttons
    fullHeight_ = setsRow + 40;
    setFixedSize(741, fullHeight_);

    auto* panel = panel_ = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(0, 0, 741, fullHeight_);

    const int left = 21;
    auto heading = [&](const char* name, const char* text, int x) {
        auto* label = new QLabel(QString::fromUtf8(text), panel);
        label->setObjectName(QString::fromLatin1(name));
        label->move(left + x, 12);
    };
    heading("valueHeading", "Значение", 8);
    heading("captionHeading", "Наименование параметра", kLabelLeft);
    heading("nominalHeading", "Номинал", kScrollWidth - kNominalWidth - 10);

    rowsArea = new QScrollArea(panel);
    rowsArea->setObjectName(QStringLiteral("rowsArea"));
    rowsArea->setGeometry(left, 34, kScrollWidth, kScrollHeight);
    rowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rowsArea->setWidget(createRows(virtualHeight));
    rowsArea->verticalScrollBar()->setSingleStep(kRowPitch);
    createButtons(panel, left);
    createSetButtons(panel, setsRow + 2);
    if (instrument.oscillations) {
        // The summary scrolls: an instrument of several modes and drives has more lines
        // than the place holds.
        auto* summaryArea = new QScrollArea(panel);
        summaryArea->setObjectName(QStringLiteral("frequenciesArea"));
        summaryArea->setGeometry(left, 545 - 2, kScrollWidth, frequenciesHeight - 4);
        summaryArea->setFrameShape(QFrame::NoFrame);
        summaryArea->setWidgetResizable(true);
        summaryArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frequencies = new QLabel(summaryArea);
        frequencies->setObjectName(QStringLiteral("frequencies"));
        frequencies->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        frequencies->setWordWrap(true);
        frequencies->setStyleSheet(QStringLiteral("color: #203070;"));
        summaryArea->setWidget(frequencies);
        for (QLineEdit* edit : edits_)
            connect(edit, &QLineEdit::textChanged, this, &ParameterWindow::showFrequencies);
    }
}

void ParameterWindow::formShown()
{
    fitToScreen();
    showFile();
}

void ParameterWindow::fitToScreen()
{
    const int room = shell::roomOnScreen(screen()).height();
    const int shortening = std::clamp(fullHeight_ - room, 0, kScrollHeight - 6 * kRowPitch);
    const int change = shortening - shortenedBy_;
    if (change == 0)
        return;
    const int below = rowsArea->geometry().bottom();
    for (QWidget* child : panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->y() > below)
            child->move(child->x(), child->y() - change);
    rowsArea->resize(rowsArea->width(), rowsArea->height() - change);
    shortenedBy_ = shortening;
    setFixedSize(741, fullHeight_ - shortening);
    panel_->resize(741, fullHeight_ - shortening);
    shell::fitOnScreen(*this);
}

void ParameterWindow::showFrequencies()
{
    // From the values as typed so far; a row that is no number yet counts as 0.
    ParameterSet held(edits_.size(), 0.0f);
    for (std::size_t k = 0; k < edits_.size(); ++k) {
        try {
            held[k] = static_cast<float>(StrToFloat(edits_[k]->text().trimmed()));
        } catch (const ConversionError&) {
            held[k] = 0.0f;
        }
        if (instrument_.rows[k].scale != 0.0L)
            held[k] = static_cast<float>(held[k] * instrument_.rows[k].scale);
    }
    const kernel::Dynamics dynamics = dynamicsOf(instrument_, held);
    std::string summary = kernel::dynamicsSummary(dynamics);
    if (const auto note = kernel::forcedResponseNote(runSettingsOf(held).calcStep, dynamics); note && !summary.empty())
        summary.append("\n").append(kernel::messageOf(*note));
    frequencies->setText(summary.empty() ? QStringLiteral("Собственные частоты: задайте массы и жесткости.")
                                         : QStringLiteral("Собственные частоты при этих значениях:\n") +
                                               QString::fromStdString(summary));
}

QWidget* ParameterWindow::createRows(int virtualHeight)
{
    auto* rows = new QWidget;
    const int contentWidth = kScrollWidth - rowsArea->verticalScrollBar()->sizeHint().width() - 4;
    const int nominalLeft = contentWidth - kNominalWidth - 4;
    int y = 4;
    for (std::size_t k = 0; k < instrument_.rows.size(); ++k) {
        const ParameterRow& row = instrument_.rows[k];
        // A caption too long for its column wraps onto more lines and the row grows;
        // every caption is read whole.
        const int labelWidth = nominalLeft - kLabelLeft - 8;
        auto* label = new QLabel(QString::fromUtf8(row.label), rows);
        label->setWordWrap(true);
        const int height = std::max(22, label->heightForWidth(labelWidth));
        label->setGeometry(kLabelLeft, y, labelWidth, height);

        auto* edit = new QLineEdit(rows);
        edit->setObjectName(QString::fromLatin1(row.identifier));
        edit->setGeometry(8, y, 100, 22);
        edits_.push_back(edit);

        auto* bevel = new QFrame(rows);
        bevel->setFrameShape(QFrame::Panel);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setGeometry(nominalLeft, y, kNominalWidth, 22);
        auto* nominal = new QLabel(localDecimals(QString::fromUtf8(row.nominal)), bevel);
        nominal->setGeometry(4, 1, kNominalWidth - 8, 20);
        y += height + (kRowPitch - 22);
    }
    rows->setFixedSize(contentWidth, std::max(virtualHeight, y + 4));
    return rows;
}

void ParameterWindow::createButtons(QWidget* panel, int left)
{
    acceptButton = new QPushButton(QStringLiteral("Принять"), panel);
    acceptButton->setObjectName(QStringLiteral("acceptButton"));
    acceptButton->setGeometry(left + 180, 34 + kScrollHeight + 8, 120, 28);
    acceptButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), panel);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(left + 400, 34 + kScrollHeight + 8, 120, 28);
    connect(acceptButton, &QPushButton::clicked, this, &ParameterWindow::acceptClicked);
    connect(cancelButton, &QPushButton::clicked, this, &ParameterWindow::cancelClicked);
}

void ParameterWindow::cannotOpen()
{
    if (onCannotOpen)
        onCannotOpen(QString::fromStdString(kernel::pathText(filePath.filename())));
    reject();
}

void ParameterWindow::showFile()
{
    setWindowTitle(shell::titleWithFilesFolder(QStringLiteral("Исходные данные"), userFolder));
    // Values the file does not supply stay empty, so that "Принять" asks for them
    // instead of inventing them.
    readValues_.assign(instrument_.rows.size(), 0.0f);
    const ParameterFileRead read = readParameterFile(filePath, readValues_);
    if (!read.opened) {
        cannotOpen();
        return;
    }
    // Each value as the shortest text that reads back to it: what is shown is what
    // is held, and a row left alone keeps its value exactly.
    shownTexts_.assign(edits_.size(), QString());
    for (std::size_t k = 0; k < edits_.size(); ++k) {
        if (static_cast<int>(k) < read.valuesRead)
            shownTexts_[k] = QString::fromStdString(shortestText(readValues_[k], userSeparators()));
        edits_[k]->setText(shownTexts_[k]);
    }
    readCount_ = read.valuesRead;
    rowsArea->verticalScrollBar()->setValue(0);
}

void ParameterWindow::focusRow(int row)
{
    rowsArea->ensureWidgetVisible(edits_[row]);
    edits_[row]->setFocus();
    edits_[row]->selectAll();
}

std::optional<float> ParameterWindow::rowValue(int row)
{
    QLineEdit* edit = edits_[row];
    if (row < readCount_ && edit->text() == shownTexts_[row])
        return readValues_[row];   // untouched: the value read, not its text
    const ParameterRow& caption = instrument_.rows[row];
    const std::string text = edit->text().toStdString();
    double typed = 0;
    try {
        typed = StrToFloat(edit->text());
    } catch (const ConversionError& error) {
        // The message as it stands, and a line that names the row and the likely fix.
        const std::string hint = entryHint("Строка «" + std::string(caption.label) + "»", text, userSeparators());
        showError(this, std::runtime_error(std::string(error.what()) + "\n" + hint));
        focusRow(row);
        return std::nullopt;
    }
    if (auto problem = entryProblem(caption, typed, Trim(text), userSeparators())) {
        messageBox(this, QString::fromStdString(*problem), QStringLiteral("Ошибка"));
        focusRow(row);
        return std::nullopt;
    }
    return static_cast<float>(typed);
}

void ParameterWindow::acceptClicked()
{
    // Every check comes before the file is touched: a refused entry or run setting
    // leaves the file as it was and the window open with what was typed.
    std::vector<float> values;
    values.reserve(edits_.size());
    for (int k = 0; k < rowCount(); ++k) {
        const std::optional<float> value = rowValue(k);
        if (!value)
            return;
        values.push_back(*value);
    }
    if (auto problem = runSettingsProblem(values, static_cast<int>(instrument_.seriesNames.size()))) {
        messageBox(this, QString::fromStdString(problem->message), QStringLiteral("Ошибка"));
        focusRow(problem->row);
        return;
    }
    // A write that fails (a full disk, no rights) keeps the old file whole and the
    // window open with what was typed: nothing the student entered is lost.
    bool readOnly = false;
    std::string reason;
    if (!writeParameterFile(filePath, instrument_.rows, values, &reason, &readOnly)) {
        if (readOnly)
            reportReadOnlyFolder(this, QString::fromStdString(kernel::pathText(filePath)));
        else
            messageBox(this,
                       QStringLiteral("Параметры не сохранены в файл «%1»: %2.\n\nВведенные значения остались в окне, "
                                      "прежний файл не изменен. Освободите место на диске или сохраните набор в "
                                      "другую папку кнопкой «Сохранить как…».")
                           .arg(QString::fromStdString(kernel::pathText(filePath.filename())),
                                QString::fromStdString(reason)),
                       QStringLiteral("Параметры не сохранены"));
        return;
    }
    done(QDialog::Accepted);
}

void ParameterWindow::cancelClicked()
{
    reject();
}

} // namespace table_family
