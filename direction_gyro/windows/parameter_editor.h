// "Параметры": the variant file of the direction-gyro programs as plain text, its
// name in the title. It shows the file, not the values the main window holds;
// "Принять" writes the text as it stands, "Отмена" and the title bar's close write
// nothing. A file that cannot be read is reported and shown empty.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

#include "common/shell/form_events.h"
#include "direction_gyro/core/editable_text.h"
#include "direction_gyro/core/parameters.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace direction_gyro {

class TForm3 : public shell::FormEvents<QDialog> {
    Q_OBJECT
public:
    // `filePath` gives the current variant's file, formed afresh at every use; its
    // bytes are the path's, whatever encoding the folder's name has.
    TForm3(std::function<std::filesystem::path()> filePath, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* Button1;   // "Принять"
    QPushButton* Button2;   // "Отмена"
    // The nutation frequency H/J and the precession rate m·g·l/H the text gives,
    // updated as it is typed.
    QLabel* Frequencies;
    // The variant whose lines the text holds (the main window's choice).
    std::function<GimbalVariant()> variant;
    void showFrequencies();

    void FormShow();
    void Button1Click();
    void Button2Click();

protected:
    void formShown() override { FormShow(); }

private:
    // What the window writes for the text as it stands: the bytes read when the text
    // is the one shown, else the text in the file's encoding and line breaks.
    std::string textToWrite() const;

    std::function<std::filesystem::path()> filePath_;
    std::string readBytes_;   // the file as last read
    EditableText shown_;      // how it was turned into text
};

} // namespace direction_gyro
