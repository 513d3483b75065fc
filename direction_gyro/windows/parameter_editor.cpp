#include "direction_gyro/windows/parameter_editor.h"

#include <cerrno>
#include <cstring>

#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>

#include "common/kernel/text_io.h"
#include "common/shell/toolkit.h"

using namespace shell;

namespace direction_gyro {

namespace {

// The toolkit's general error handler shows what the handler raised.
void reportFailure(QWidget* parent, const char* what, const QString& path, const std::string& reason)
{
    const std::runtime_error error(std::string(what) + " \"" + path.toStdString() + "\". " + reason);
    showError(parent, error);
}

} // namespace

TForm3::TForm3(std::function<QString()> filePath, QWidget* parent) : FormEvents<QDialog>(parent), filePath_(std::move(filePath))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Параметры"));
    setFixedSize(741, 625);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(12, 8, 717, 573);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(19);
    Memo1->setFont(font);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);   // both scroll bars
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Button1 = new QPushButton(QStringLiteral("Принять"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(12, 590, 61, 20);
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(84, 590, 61, 20);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
}

void TForm3::FormShow()
{
    const QString path = filePath_();
    std::string reason;
    const auto bytes = kernel::readWholeFile(path.toStdString(), &reason);
    if (!bytes) {
        // The window opens all the same with the text it showed last.
        reportFailure(this, "Cannot open file", path, reason);
        return;
    }
    readBytes_ = *bytes;
    shown_ = toEditable(readBytes_);
    Memo1->setPlainText(QString::fromStdString(shown_.utf8));
}

std::string TForm3::textToWrite() const
{
    // The raw text keeps no-break spaces, which toPlainText() would turn into blanks.
    QString text = Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    const std::string edited = text.toStdString();
    return edited == shown_.utf8 ? readBytes_ : fromEditable(shown_, edited);
}

void TForm3::Button1Click()
{
    const QString path = filePath_();
    std::string reason;
    const std::string bytes = textToWrite();
    bool readOnly = false;
    if (!kernel::writeFileAtomically(path.toStdString(), bytes, &reason, &readOnly)) {
        // The window stays open with the text as typed.
        if (readOnly)
            reportReadOnlyFolder(this, path);
        else
            reportFailure(this, "Cannot create file", path, reason);
        return;
    }
    readBytes_ = bytes;
    shown_ = toEditable(readBytes_);
    done(QDialog::Accepted);
}

void TForm3::Button2Click()
{
    done(QDialog::Rejected);
}

} // namespace direction_gyro
