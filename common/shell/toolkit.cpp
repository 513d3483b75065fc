/*
 * The layer between the programs and Qt: number text in the user's locale, modal dialogs and
 * messages, the application object, the OpenGL format and window sizes. ToolkitApplication ties it
 * together: it gives the kernel the locale's separators, loads Qt's Russian texts and turns
 * exceptions that escape event handlers into message boxes through showError and messageBox.
 * requestCompatibilityOpenGL has to run before the first OpenGL surface is made, as it sets the
 * default for later ones.
 */
#include "common/shell/toolkit.h"

#include <exception>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTranslator>

#include "common/kernel/text_io.h"
#include "common/shell/startup_probe.h"

using namespace kernel;

namespace shell {

NumberSeparators userSeparators()
{
    const QLocale locale;
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

// Separators limited to single characters below 256, with replacements for the rest. A locale with
// a comma and a narrow no-break space (U+202F) gets the comma and U+00A0. The strings returned are
// UTF-8, so U+00A0 takes two bytes in them.
kernel::NumberSeparators panelSeparators()
{
    const QLocale locale;
    auto drawable = [](const QString& separator) { return separator.size() == 1 && separator[0].unicode() < 256; };
    const bool ownDecimal = drawable(locale.decimalPoint());
    const QString decimal = ownDecimal ? locale.decimalPoint() : QStringLiteral(".");
    QString thousands = locale.groupSeparator();
    // The two must differ, or a number could be read two ways. If the decimal sign was replaced by
    // a point and the locale groups with a point too, grouping becomes a comma. An empty group
    // separator is replaced as well.
    if (!drawable(thousands) || thousands == decimal)
        thousands = ownDecimal ? QString(QChar(0x00A0)) : QStringLiteral(",");
    return {decimal.toStdString(), thousands.toStdString()};
}

QString FloatToStrF(double value, FloatFormat format, int precision, int digits)
{
    return QString::fromStdString(kernel::formatNumber(value, format, precision, digits, userSeparators()));
}

double StrToFloat(const QString& text)
{
    return kernel::parseNumber(text.toStdString(), userSeparators());
}

// Closing the dialog or pressing Escape counts as mrCancel, like any result but Accepted.
int showModal(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void messageBox(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

// Any way out other than the Yes button answers no, so a caller can put the risky action behind
// yes.
Answer messageBoxYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    return box.exec() == QMessageBox::Yes ? Answer::yes : Answer::no;
}

void showError(QWidget* parent, const std::exception& error)
{
    messageBox(parent, QString::fromUtf8(error.what()), QStringLiteral("Ошибка"));
}

// Qt keeps override cursors on a stack, so these objects may nest; the destructor takes one off,
// also when an exception ends the scope.
BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

ToolkitApplication::ToolkitApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    startup_probe::installIfAsked(*this);
    // Numbers in messages, summaries and keys as the windows' locale writes them.
    kernel::setDisplaySeparators(&userSeparators);
    // The programs speak Russian whatever the locale; so do Qt's own dialogs (the
    // file dialog of "Сохранить изображение…").
    auto* qtTexts = new QTranslator(this);
    // Without the translation file nothing is installed and Qt's dialogs keep their built-in
    // texts; the program starts all the same.
    if (qtTexts->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
}

// Qt's event loop is not made for exceptions passing through it, so they are stopped here, at the
// delivery of the event. The user sees the message, the event counts as not handled and the
// program goes on.
bool ToolkitApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(activeWindow(), error);
    } catch (...) {
        messageBox(activeWindow(), QStringLiteral("Неизвестная ошибка"), QStringLiteral("Ошибка"));
    }
    return false;
}

void requestCompatibilityOpenGL()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // 2.1 with the compatibility profile keeps glBegin, display lists and the matrix stack, which
    // the scenes draw with.
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);
}

void reportReadOnlyFolder(QWidget* parent, const QString& filePath)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(filePath).absolutePath());
    messageBox(parent,
               QStringLiteral("Папка программы закрыта для записи:\n%1\n\n"
                              "Изменения не сохранены, введенные значения остались в окне. Программа установлена "
                              "в системную папку и считает с параметрами по умолчанию.\n\n"
                              "Чтобы изменять параметры, распакуйте переносной архив набора "
                              "(gyro-suite-<версия>-Linux.tar.gz) в свою папку, например в домашнюю, и запускайте "
                              "программы оттуда.")
                   .arg(folder),
               QStringLiteral("Параметры не сохранены"));
}

QString titleWithFilesFolder(const QString& title, const std::filesystem::path& userFolder)
{
    if (userFolder.empty())
        return title;
    return title + QStringLiteral(" — файлы в ") + QString::fromStdString(kernel::pathText(userFolder));
}

// An available area of 1920 by 1080 gives 1904 by 1032; without a screen there is no limit.
QSize roomOnScreen(const QScreen* screen)
{
    return screen ? screen->availableGeometry().size() - QSize(16, 48) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Shrinks a window that is too large, never enlarges one, then moves it into the screen's
// available area. The size goes first, because the position depends on it.
void fitOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // Before the window manager has framed the window its frame is not known yet: room
    // for a title bar and borders is kept all the same.
    const QSize known = window.frameGeometry().size() - window.size();
    const QSize frame(std::max(known.width(), 8), std::max(known.height(), 32));
    // resize() counts without the frame, so the frame comes off the free area: 1280 by 720 leaves
    // at most 1272 by 688 while the frame is unknown.
    window.resize(std::min(window.width(), free.width() - frame.width()),
                  std::min(window.height(), free.height() - frame.height()));
    QPoint at = window.pos();
    // With free x from 0 to 1279, a window 800 wide and a frame of 8, x may reach 471. The inner
    // max keeps the upper bound from falling below the lower, which std::clamp does not allow; a
    // window whose minimum size is too wide then starts at the left edge.
    at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - window.width() - frame.width())));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - window.height() - frame.height())));
    window.move(at);
}

} // namespace shell
