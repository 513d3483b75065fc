#include "direction_gyro/windows/parameter_editor.h"

#include <cerrno>
#include <cstring>
#include <numbers>
#include <span>
#include <system_error>

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextDocument>

#include "common/kernel/run_messages.h"
#include "common/kernel/text_io.h"
#include "common/shell/toolkit.h"
#include "direction_gyro/core/oscillations.h"

using namespace shell;

namespace direction_gyro {

namespace {

// The toolkit's general error handler shows what the handler raised.
void reportFailure(QWidget* parent, const char* what, const std::filesystem::path& path, const std::string& reason)
{
    const std::runtime_error error(std::string(what) + " \"" + kernel::pathText(path) + "\". " + reason);
    showError(parent, error);
}

} // namespace

// Line and paragraph separators (U+2028, U+2029) are characters of the file, not
// line breaks: the editor shows them as private-use characters that it turns back
// when it writes, so that a file holding them is written as it was read.
constexpr char16_t kShownLineSeparator = 0xE028, kShownParagraphSeparator = 0xE029;

QString shownText(const std::string& utf8)
{
    return QString::fromStdString(utf8)
        .replace(QChar::LineSeparator, QChar(kShownLineSeparator))
        .replace(QChar::ParagraphSeparator, QChar(kShownParagraphSeparator));
}

ParameterEditor::ParameterEditor(const DirectionGyroProgram& program, std::function<std::filesystem::path()> filePath, QWidget* parent)
    : FormEvents<QDialog>(parent), program_(program), filePath_(std::move(filePath))
{
    setObjectName(QStringLiteral("parameterEditor"));
    setWindowTitle(QStringLiteral("Параметры"));
    // The instrument's size at first, the parameter sets' row below its controls; the
    // student may make it larger for long lines or smaller for a small screen.
    resize(741, 625 + 36);
    setMinimumSize(520, 360);
    setSizeGripEnabled(true);

    textEdit = new QPlainTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setGeometry(12, 8, 717, 573);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(19);
    textEdit->setFont(font);
    textEdit->setLineWrapMode(QPlainTextEdit::NoWrap);   // both scroll bars
    textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    acceptButton = new QPushButton(QStringLiteral("Принять"), this);
    acceptButton->setObjectName(QStringLiteral("acceptButton"));
    acceptButton->setGeometry(12, 590, 61, 20);
    acceptButton->setAutoDefault(false);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(84, 590, 61, 20);
    cancelButton->setAutoDefault(false);
    connect(acceptButton, &QPushButton::clicked, this, &ParameterEditor::acceptClicked);
    connect(cancelButton, &QPushButton::clicked, this, &ParameterEditor::cancelClicked);

    frequencies = new QLabel(this);
    frequencies->setObjectName(QStringLiteral("frequencies"));
    frequencies->setGeometry(160, 584, 569, 38);
    frequencies->setStyleSheet(QStringLiteral("color: #203070;"));
    frequencies->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(textEdit, &QPlainTextEdit::textChanged, this, &ParameterEditor::showFrequencies);
    createSetButtons();
    placeControls();
}

void ParameterEditor::placeControls()
{
    // The text takes what the rows below it leave; they keep their distances to the
    // window's bottom and sides.
    if (!saveAsButton)
        return;   // a resize while the controls are being made
    const int w = width(), h = height();
    // Room for four lines of the summary (modes and the precession) above the sets' row.
    textEdit->setGeometry(12, 8, w - 24, h - 106);
    acceptButton->move(12, h - 80);
    cancelButton->move(84, h - 80);
    frequencies->setGeometry(160, h - 94, w - 172, 56);
    const int sets = h - 36;
    nominalButton->move(12, sets);
    saveAsButton->move(w - 12 - saveAsButton->width(), sets);
    openButton->move(saveAsButton->x() - 6 - openButton->width(), sets);
}

void ParameterEditor::resizeEvent(QResizeEvent* event)
{
    FormEvents<QDialog>::resizeEvent(event);
    placeControls();
}

void ParameterEditor::showEvent(QShowEvent* event)
{
    // Never taller or wider than the screen leaves room for: every button stays on it.
    const QSize room = shell::roomOnScreen(screen());
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room).expandedTo(minimumSize()));
    FormEvents<QDialog>::showEvent(event);
}

void ParameterEditor::showFrequencies()
{
    // From the text as it stands: nothing while it does not read as a variant file.
    DirectionGyroParams params;
    if (parseParameters(textEdit->toPlainText().toStdString(), "", shownVariant(), params)) {
        frequencies->clear();
        return;
    }
    // The instrument's own motion; the forcing has its own lines in the text.
    kernel::Dynamics dynamics = program_.dynamics ? program_.dynamics(params) : kernel::Dynamics{};
    const auto forced = kernel::forcedResponseNote(runSettingsOf(params).calcStep, dynamics);
    dynamics.drives.clear();
    QString text = QString::fromStdString(kernel::dynamicsSummary(dynamics));
    if (!text.isEmpty())
        text += QStringLiteral("\n");
    if (forced)
        text += QString::fromStdString(kernel::messageOf(*forced)) + QStringLiteral("\n");
    const double precession = precessionRate(params);
    text += QStringLiteral("Прецессия от небаланса m·g·l/H: %1 1/с (%2 °/ч)")
                .arg(FloatToStrF(precession, kernel::FloatFormat::general, 5, 0),
                     FloatToStrF(precession * 180 / std::numbers::pi * 3600, kernel::FloatFormat::general, 5, 0));
    frequencies->setText(text);
}

void ParameterEditor::showFile()
{
    const std::filesystem::path path = filePath_();
    const QString name = QString::fromStdString(kernel::pathText(path.filename()));
    setWindowTitle(shell::titleWithFilesFolder(QStringLiteral("Параметры — ") + name, userFolder));
    // A file that cannot be read opens empty: never with the text of another file,
    // which "Принять" would write into this one.
    readBytes_.clear();
    shown_ = toEditable(readBytes_);
    textEdit->clear();
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    acceptButton->setEnabled(!exists);   // an existing file that could not be read is never overwritten
    const std::uintmax_t size = exists ? std::filesystem::file_size(path, ec) : 0;
    if (!ec && size > kLargestParameterFile) {
        // Read and shown whole, such a file would hold the editor up for many seconds.
        messageBox(this,
                   QStringLiteral("Файл «%1» занимает %2 КБ, а файл параметров — около 2 КБ: это не файл "
                                  "параметров. Он не открыт и не будет изменен.")
                       .arg(name)
                       .arg(size / 1024),
                   QStringLiteral("Ошибка"));
        return;
    }
    std::string reason;
    const auto bytes = kernel::readWholeFile(path, &reason);
    if (!bytes) {
        reportFailure(this, "Cannot open file", path, reason);
        return;
    }
    readBytes_ = *bytes;
    shown_ = toEditable(readBytes_);
    textEdit->setPlainText(shownText(shown_.utf8));
    acceptButton->setEnabled(true);
}

std::string ParameterEditor::textToWrite() const
{
    // The raw text keeps no-break spaces, which toPlainText() would turn into blanks;
    // its separators are the editor's line breaks.
    QString text = textEdit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar(kShownLineSeparator), QChar::LineSeparator)
        .replace(QChar(kShownParagraphSeparator), QChar::ParagraphSeparator);
    const std::string edited = text.toStdString();
    return edited == shown_.utf8 ? readBytes_ : fromEditable(shown_, edited);
}

void ParameterEditor::acceptClicked()
{
    const std::filesystem::path path = filePath_();
    const std::string bytes = textToWrite();
    // Text that would not read at the next run never replaces the last good file.
    if (auto refusal = acceptRefusal(toEditable(bytes).utf8, shownVariant())) {
        messageBox(this, QString::fromStdString(*refusal), QStringLiteral("Ошибка"));
        return;
    }
    std::string reason;
    bool readOnly = false;
    if (!kernel::writeFileAtomically(path, bytes, &reason, &readOnly)) {
        // The window stays open with the text as typed.
        if (readOnly)
            reportReadOnlyFolder(this, QString::fromStdString(kernel::pathText(path)));
        else
            reportFailure(this, "Cannot create file", path, reason);
        return;
    }
    readBytes_ = bytes;
    shown_ = toEditable(readBytes_);
    done(QDialog::Accepted);
}

void ParameterEditor::cancelClicked()
{
    done(QDialog::Rejected);
}

} // namespace direction_gyro
