#include "table_family/windows/parameter_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

#include "common/kernel/text_io.h"
#include "common/shell/toolkit.h"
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
} // namespace

TForm3::TForm3(const InstrumentDescription& instrument, int virtualHeight, QWidget* parent)
    : FormEvents<QDialog>(parent), instrument_(instrument)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Исходные данные"));
    setFixedSize(741, 545);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(0, 0, 741, 545);

    const int left = 21;
    auto heading = [&](const char* name, const char* text, int x) {
        auto* label = new QLabel(QString::fromUtf8(text), panel);
        label->setObjectName(QString::fromLatin1(name));
        label->move(left + x, 12);
    };
    heading("Label14", "Значение", 8);
    heading("Label21", "Наименование параметра", kLabelLeft);
    heading("Label22", "Номинал", kScrollWidth - kNominalWidth - 10);

    ScrollBox1 = new QScrollArea(panel);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(left, 34, kScrollWidth, kScrollHeight);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox1->setWidget(createRows(virtualHeight));
    ScrollBox1->verticalScrollBar()->setSingleStep(kRowPitch);
    createButtons(panel, left);
}

QWidget* TForm3::createRows(int virtualHeight)
{
    auto* rows = new QWidget;
    const int contentWidth = kScrollWidth - ScrollBox1->verticalScrollBar()->sizeHint().width() - 4;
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
        edit->setObjectName(QString::fromLatin1(row.editName));
        edit->setGeometry(8, y, 100, 22);
        edits_.push_back(edit);

        auto* bevel = new QFrame(rows);
        bevel->setFrameShape(QFrame::Panel);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setGeometry(nominalLeft, y, kNominalWidth, 22);
        auto* nominal = new QLabel(QString::fromUtf8(row.nominal), bevel);
        nominal->setGeometry(4, 1, kNominalWidth - 8, 20);
        y += height + (kRowPitch - 22);
    }
    rows->setFixedSize(contentWidth, std::max(virtualHeight, y + 4));
    return rows;
}

void TForm3::createButtons(QWidget* panel, int left)
{
    Button1 = new QPushButton(QStringLiteral("Принять"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(left + 180, 34 + kScrollHeight + 8, 120, 28);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(left + 400, 34 + kScrollHeight + 8, 120, 28);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
}

void TForm3::cannotOpen()
{
    if (onCannotOpen)
        onCannotOpen(QString::fromStdString(kernel::pathText(filePath.filename())));
    reject();
}

void TForm3::FormShow()
{
    // Values the file does not supply stay empty, so that "Принять" asks for them
    // instead of inventing them.
    std::vector<float> values(instrument_.rows.size(), 0.0f);
    const ParameterFileRead read = readParameterFile(filePath, values);
    if (!read.opened) {
        cannotOpen();
        return;
    }
    for (std::size_t k = 0; k < edits_.size(); ++k) {
        const DisplayFormat& shown = instrument_.rows[k].shownAs;
        edits_[k]->setText(static_cast<int>(k) < read.valuesRead
                               ? FloatToStrF(values[k], shown.format, shown.precision, shown.digits)
                               : QString());
    }
    ScrollBox1->verticalScrollBar()->setValue(0);
}

void TForm3::Button1Click()
{
    std::vector<float> values;
    values.reserve(edits_.size());
    for (QLineEdit* edit : edits_) {
        try {
            values.push_back(static_cast<float>(StrToFloat(edit->text())));
        } catch (const ConversionError& error) {
            // The first bad entry is reported; the file stays as it was and the
            // window stays open for a correction.
            showError(this, error);
            edit->setFocus();
            return;
        }
    }
    bool readOnly = false;
    if (!writeParameterFile(filePath, instrument_.rows, values, nullptr, &readOnly)) {
        if (readOnly)
            reportReadOnlyFolder(this, QString::fromStdString(kernel::pathText(filePath)));   // the window stays open, the program goes on
        else
            cannotOpen();
        return;
    }
    done(QDialog::Accepted);
}

void TForm3::Button2Click()
{
    reject();
}

} // namespace table_family
