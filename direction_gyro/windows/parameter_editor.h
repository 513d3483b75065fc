// "Параметры": the variant file of the direction-gyro programs as plain text, its
// name in the title. It shows the file, not the values the main window holds;
// "Принять" writes the text as it stands once it reads as the variant's set (else it
// says which line to fix and writes nothing), "Отмена" and the title bar's close
// write nothing. A file that cannot be read is reported and shown empty.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "common/shell/form_events.h"
#include "direction_gyro/core/editable_text.h"
#include "direction_gyro/core/parameter_sets.h"
#include "direction_gyro/core/parameters.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace direction_gyro {

// A variant file takes about 2 KB; one a hundred times larger is something else.
inline constexpr std::uintmax_t kLargestParameterFile = 256 * 1024;
// The editor's text for a file's text (its line separators kept as characters).
QString shownText(const std::string& utf8);

class ParameterEditor : public shell::FormEvents<QDialog> {
    Q_OBJECT
public:
    // `filePath` gives the current variant's file, formed afresh at every use; its
    // bytes are the path's, whatever encoding the folder's name has.
    ParameterEditor(const DirectionGyroProgram& program, std::function<std::filesystem::path()> filePath,
           QWidget* parent = nullptr);

    QPlainTextEdit* textEdit = nullptr;
    QPushButton* acceptButton = nullptr;   // "Принять"
    QPushButton* cancelButton = nullptr;   // "Отмена"
    // The nutation frequency H/J and the precession rate m·g·l/H the text gives,
    // updated as it is typed.
    QLabel* frequencies = nullptr;
    // The variant whose lines the text holds (the main window's choice).
    std::function<GimbalVariant()> variant;
    void showFrequencies();

    // Parameter sets: an assignment file's text shown in place of the working file's,
    // the text saved as a file of one's own, the shipped values of the variant. Only
    // "Принять" writes the working file.
    QPushButton* nominalButton = nullptr;   // "Номинальные значения"
    QPushButton* openButton = nullptr;      // "Открыть…"
    QPushButton* saveAsButton = nullptr;    // "Сохранить как…"
    // The variant's shipped file as the program was built with it.
    std::function<std::optional<std::string>()> nominalText;
    // The shipped sets of the suite's direction gyros: a file opened must carry the
    // chosen set's captions in their order, and another program's is named.
    std::vector<KnownSet> knownSets;
    bool openSet(const std::filesystem::path& path);
    bool saveSetAs(const std::filesystem::path& path);
    void showNominalValues();

    void showFile();
    void acceptClicked();
    void cancelClicked();

    // The user's folder the files live in, named in the title; empty beside the program.
    std::filesystem::path userFolder;

protected:
    void formShown() override { showFile(); }
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createSetButtons();
    void placeControls();
    GimbalVariant shownVariant() const { return variant ? variant() : GimbalVariant::without; }

    // What the window writes for the text as it stands: the bytes read when the text
    // is the one shown, else the text in the file's encoding and line breaks.
    std::string textToWrite() const;

    const DirectionGyroProgram& program_;
    std::function<std::filesystem::path()> filePath_;
    std::string readBytes_;   // the file as last read
    EditableText shown_;      // how it was turned into text
};

} // namespace direction_gyro
