// "Исходные данные": the parameter table window of the table-window programs, built
// from the instrument's parameter rows. It shows the parameter file, not the values
// the main window holds, and writes the file on "Принять".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "common/shell/form_events.h"
#include "table_family/core/instrument.h"

class QLabel;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace table_family {

class ParameterWindow : public shell::FormEvents<QDialog> {
    Q_OBJECT
public:
    ParameterWindow(const table_family::InstrumentDescription& instrument, int virtualHeight, QWidget* parent = nullptr);

    // Where the parameter file lives; the window reads it at every showing.
    std::filesystem::path filePath;   // byte-exact
    // The user's folder the file lives in, named in the title; empty beside the program.
    std::filesystem::path userFolder;
    // Called when the file cannot be read or written; the window then closes with
    // Cancel and nothing is read or written on that path.
    std::function<void(const QString& fileName)> onCannotOpen;
    // The shipped file as the program was built with it: what "Номинальные значения"
    // puts in the rows (the "Номинал" column is a hint, ranges and all).
    std::function<std::optional<std::string>()> nominalText;

    QLineEdit* edit(int row) const { return edits_[row]; }
    int rowCount() const { return static_cast<int>(edits_.size()); }

    QPushButton* acceptButton;   // "Принять"
    QPushButton* cancelButton;   // "Отмена"
    QScrollArea* rowsArea;
    // The modes' and the driving frequencies the typed values give, updated as they
    // are typed (none for a program that does not know its modes).
    QLabel* frequencies = nullptr;
    void showFrequencies();

    // Parameter sets: "Открыть…" reads a file of this program into the rows (a file
    // of another is refused, the rows unchanged), "Сохранить как…" writes the rows,
    // checked as "Принять" checks them, to a file of one's own, "Номинальные
    // значения" puts the "Номинал" column's values into the rows. Only "Принять"
    // writes the working file.
    QPushButton* openButton;
    QPushButton* saveAsButton;
    QPushButton* nominalButton;
    bool openSet(const std::filesystem::path& path);
    bool saveSetAs(const std::filesystem::path& path);
    void showNominalValues();

    void showFile();
    void acceptClicked();
    void cancelClicked();

protected:
    void formShown() override;

private:
    // One row per parameter: its edit, caption and nominal value; the scroll area's
    // contents.
    QWidget* createRows(int virtualHeight);
    void createButtons(QWidget* panel, int left);
    void createSetButtons(QWidget* panel, int top);
    void showTyped(std::span<const float> values);
    void cannotOpen();
    void focusRow(int row);
    // On a screen too short for the whole window the rows' list gives up height (it
    // scrolls), down to a few rows, and everything under it moves up.
    void fitToScreen();
    // The value a row gives: the one read when the row is untouched, else the typed
    // one once it is checked; nothing after a message about it.
    std::optional<float> rowValue(int row);

    const table_family::InstrumentDescription& instrument_;
    std::vector<QLineEdit*> edits_;
    std::vector<float> readValues_;     // the file's values at the last showing
    std::vector<QString> shownTexts_;   // and the texts shown for them
    int readCount_ = 0;
    QFrame* panel_;
    int fullHeight_;
    int shortenedBy_ = 0;
};

} // namespace table_family
