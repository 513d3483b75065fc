// Saving what a result window shows, for a lab report: its picture as PNG, its
// series as CSV. The file dialog offers a name made of the program, the window and
// the time, in the folder used last; the file is replaced whole or not at all, and
// a failure is reported.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDateTime>
#include <QImage>
#include <QString>

class QAction;
class QKeySequence;
class QWidget;

namespace shell {

struct RunView;

namespace result_files {

// "<program>_<window>_<yyyy-MM-dd_HHmm>.<extension>", the program being the
// executable's name.
QString proposedName(const QString& window, const QDateTime& when, const QString& extension);

// Asks where to save, in the folder used last, and writes there. False when the
// user cancelled or the write failed (reported in a message box).
bool savePicture(QWidget* parent, const QImage& image, const QString& window);
// The same for a text made already (`filter` as the dialog lists it).
bool saveText(QWidget* parent, const std::string& bytes, const QString& window, const QString& extension,
              const QString& filter);
// The run's series in gyro_export's CSV format (or, for a spreadsheet, as
// gyro_export --excel writes them), streamed into the chosen file with progress and
// "Отмена" (a cancelled save leaves no file).
enum class CsvFor { tools, spreadsheet };
// `shown`, when given, is the samples a time window shows: the user is asked
// whether to save only those.
struct SampleRange {
    int first, end;
    QString text;   // "t = 0,1 … 0,2 с"
};
bool saveRunCsv(QWidget* parent, const RunView& run, const QString& window, CsvFor format = CsvFor::tools,
                const std::optional<SampleRange>& shown = std::nullopt);

// An action on `panel`: in its context menu (right click) and, with its shortcut,
// anywhere in the panel's window.
QAction* addPanelAction(QWidget* panel, const QString& text, const QKeySequence& shortcut);

// "Сохранить изображение…" (Ctrl+S), saving what `picture` gives, "Сохранить
// данные (CSV)…" (Ctrl+Shift+S) and "Сохранить данные для Excel…" (Ctrl+E), saving
// the run's series, on a result window's panel; `window` names the window in the
// proposed file name.
struct SaveActions {
    QAction* picture;
    QAction* data;
    QAction* spreadsheet;
};
SaveActions addSaveActions(QWidget* owner, QWidget* panel, const QString& window, std::function<QImage()> picture,
                           const RunView& run, std::function<std::optional<SampleRange>()> shown = {});

// The folder the next dialog opens in (the one used last).
QString lastFolder();

} // namespace result_files

} // namespace shell
