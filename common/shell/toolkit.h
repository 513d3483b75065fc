// The few window-toolkit operations the programs rely on, on top of Qt Widgets:
// number display and entry in the user's locale, message boxes with the programs'
// caption, modal results, the busy pointer and the error handler of the event loop.
#pragma once

#include <filesystem>

#include <QApplication>
#include <QString>

class QScreen;

#include <exception>

#include "common/kernel/number_format.h"

class QWidget;

namespace shell {

// Separators of the user's locale (QLocale()).
kernel::NumberSeparators userSeparators();
// The same for text the OpenGL panels draw with their Latin-1 bitmap fonts: a
// separator the fonts lack (an Arabic locale's U+066B, U+066C) becomes the C
// locale's, so that "12,83" never reads "12?83".
kernel::NumberSeparators panelSeparators();

QString FloatToStrF(double value, kernel::FloatFormat format, int precision, int digits);
// Raises ConversionError with the toolkit's message on text that is not a number.
double StrToFloat(const QString& text);

// Results of a modal window: a dialog closed any other way counts as Cancel.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };
int showModal(class QDialog& dialog);

// A message box with a single OK button; the programs use the caption " ".
void messageBox(QWidget* parent, const QString& text, const QString& caption = QStringLiteral(" "));
// Yes and No; the answer.
enum class Answer { yes, no };
Answer messageBoxYesNo(QWidget* parent, const QString& text, const QString& caption = QStringLiteral(" "));

// The toolkit's error box: the error's text under the caption "Ошибка".
void showError(QWidget* parent, const std::exception& error);

// The hourglass pointer for the lifetime of the object.
// Saving into the program's folder was refused because the folder and the file may
// not be written (an installed copy): says so, in Russian, and where a writable
// copy can run. The caller keeps its window open with the typed values.
void reportReadOnlyFolder(QWidget* parent, const QString& filePath);

// A parameter window's title, naming the folder its files live in when that is the
// user's own rather than the program's (an installed copy): "Исходные данные —
// файлы в /home/…/gyro-suite".
QString titleWithFilesFolder(const QString& title, const std::filesystem::path& userFolder);

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// An error that escapes an event handler is shown in a message box with its text,
// and the event loop goes on.
class ToolkitApplication : public QApplication {
public:
    ToolkitApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Asks for an OpenGL context in which the fixed-function, immediate-mode drawing
// works; must run before the application object exists.
void requestCompatibilityOpenGL();

// The largest window that stays whole on `screen` once framed: its free area less a
// title bar and borders; no limit without a screen.
QSize roomOnScreen(const QScreen* screen);

// A window just shown made no larger than its screen's free area and moved wholly
// onto it.
void fitOnScreen(QWidget& window);

} // namespace shell
