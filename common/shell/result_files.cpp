/*
 * Saves a picture, a text or a run's samples to a file the user picks, and puts the matching
 * actions on a panel. An action fetches its picture or shown range when triggered and passes it to
 * a save function, which asks for the path through one shared dialog helper. That helper keeps the
 * last used folder for the whole process, so the kinds of save follow one another into the same
 * place. A cancelled dialog and a failed write both return false, but only the failure brings up a
 * message.
 */
#include "common/shell/result_files.h"

#include <algorithm>

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#include "common/kernel/series_csv.h"
#include "common/kernel/text_io.h"
#include "common/shell/run_view.h"
#include "common/shell/toolkit.h"

namespace shell {

namespace result_files {

namespace {

// Returns a reference so that chooseFile() can assign the new folder through it. The starting
// value is worked out on the first call and lasts only as long as the process.
QString& folder()
{
    static QString last = [] {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents location may be named by the system without existing, hence the fallback
        // to the home folder.
        return QDir(documents).exists() ? documents : QDir::homePath();
    }();
    return last;
}

// Where to save, asked in the folder used last: the chosen path, or nothing.
QString chooseFile(QWidget* parent, const QString& window, const QString& extension, const QString& filter)
{
    const QString proposed = QDir(folder()).filePath(proposedName(window, QDateTime::currentDateTime(), extension));
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить"), proposed, filter);
    // A cancelled dialog leaves the remembered folder alone. A chosen one is remembered before
    // anything is written, so it stays even if the write then fails.
    if (!path.isEmpty())
        folder() = QFileInfo(path).absolutePath();
    return path;
}

void reportFailure(QWidget* parent, const QString& path, const std::string& reason)
{
    // The two-argument arg() fills both places in one pass, so a path that itself contains "%2" is
    // not substituted again.
    messageBox(parent, QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(path, QString::fromStdString(reason)),
               QStringLiteral("Ошибка"));
}

} // namespace

QString proposedName(const QString& window, const QDateTime& when, const QString& extension)
{
    // Only the last suffix is dropped: "a.b.exe" gives "a.b". The time goes down to minutes, so
    // two saves of one window within a minute are offered the same name.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return program + '_' + window + '_' + when.toString(QStringLiteral("yyyy-MM-dd_HHmm")) + '.' + extension;
}

bool saveText(QWidget* parent, const std::string& bytes, const QString& window, const QString& extension,
              const QString& filter)
{
    const QString path = chooseFile(parent, window, extension, filter);
    if (path.isEmpty())
        return false;
    std::string reason;
    if (!kernel::writeFileAtomically(kernel::pathFromText(path.toStdString()), bytes, &reason)) {
        reportFailure(parent, path, reason);
        return false;
    }
    return true;
}

bool savePicture(QWidget* parent, const QImage& image, const QString& window)
{
    // The PNG is encoded in memory first, so an encoding failure is reported before the user is
    // asked for a path, and the writer receives the complete bytes.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        messageBox(parent, QStringLiteral("Не удалось сохранить изображение."), QStringLiteral("Ошибка"));
        return false;
    }
    const QString path = chooseFile(parent, window, QStringLiteral("png"), QStringLiteral("Изображение PNG (*.png)"));
    if (path.isEmpty())
        return false;
    std::string reason;
    if (!kernel::writeFileAtomically(kernel::pathFromText(path.toStdString()), png.toStdString(), &reason)) {
        reportFailure(parent, path, reason);
        return false;
    }
    return true;
}

// A long run's CSV takes a while: it is streamed to the file, with progress and
// "Отмена", the application's windows held still meanwhile (a new run must not
// replace the series being written).
bool saveRunCsv(QWidget* parent, const RunView& run, const QString& window, CsvFor format,
                const std::optional<SampleRange>& shown)
{
    // The samples run from first up to, but not including, end; without a series both are 0.
    int first = 0, end = run.series ? std::min(run.series->recorded, run.series->capacity()) : 0;
    // The question is asked only if the shown range cuts something off: with 1000 samples, 200 to
    // 500 asks, while 0 to 1000 goes straight to the dialog.
    if (shown && (shown->first > 0 || shown->end < end)) {
        if (messageBoxYesNo(parent,
                            QStringLiteral("Сохранить только показанный отрезок (%1)? «Нет» — весь расчет.")
                                .arg(shown->text),
                            QStringLiteral("Сохранение")) == Answer::yes) {
            first = shown->first;
            end = shown->end;
        }
    }
    const bool spreadsheet = format == CsvFor::spreadsheet;
    const QString path = chooseFile(parent, spreadsheet ? window + QStringLiteral("_excel") : window,
                                    QStringLiteral("csv"),
                                    spreadsheet ? QStringLiteral("Данные для Excel (*.csv)")
                                                : QStringLiteral("Данные CSV (*.csv)"));
    if (path.isEmpty() || !run.series || !run.series->allocated())
        return false;
    // This is the end index, not a count: for samples 200 to 500 it is 500, and the start, 200, is
    // passed separately as the last argument of the save call.
    const int rows = end;
    QProgressDialog progress(QStringLiteral("Сохранение данных…"), QStringLiteral("Отмена"), 0, rows, parent);
    progress.setWindowTitle(QStringLiteral("Сохранение"));
    progress.setWindowModality(Qt::ApplicationModal);
    // Saves expected to finish within half a second show no progress window.
    progress.setMinimumDuration(500);
    std::string reason;
    const kernel::SaveResult result = kernel::saveSeriesCsv(
        kernel::pathFromText(path.toStdString()), run.names, *run.series, run.settings(),
        run.startTime ? run.startTime() : 0.0, rows,
        [&progress](int written) {
            progress.setValue(written);   // once shown, this also handles the windows' events
            // Until the dialog is visible, setValue() does not process events, so it is done here.
            // User input is held back because no modal window blocks the other windows yet.
            if (!progress.isVisible())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // False tells the writer to stop, which is how the cancel button takes effect.
            return !progress.wasCanceled();
        },
        &reason, spreadsheet ? kernel::spreadsheetCsv(run.units) : kernel::kPlainCsv, first);
    // A cancelled save is neither failed nor saved: it returns false without a message.
    if (result == kernel::SaveResult::failed)
        reportFailure(parent, path, reason);
    return result == kernel::SaveResult::saved;
}

QAction* addPanelAction(QWidget* panel, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, panel);
    action->setShortcut(shortcut);
    panel->addAction(action);
    // With this policy Qt builds the context menu from the panel's own actions, in the order they
    // were added; setting it again for each action changes nothing.
    panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

SaveActions addSaveActions(QWidget* owner, QWidget* panel, const QString& window, std::function<QImage()> picture,
                           const RunView& run, std::function<std::optional<SampleRange>()> shown)
{
    // Braced initialisers are evaluated left to right, so the order here must match the fields of
    // SaveActions and also fixes the order in the menu.
    SaveActions actions{addPanelAction(panel, QStringLiteral("Сохранить изображение…"),
                                       QKeySequence(QStringLiteral("Ctrl+S"))),
                        addPanelAction(panel, QStringLiteral("Сохранить данные (CSV)…"),
                                       QKeySequence(QStringLiteral("Ctrl+Shift+S"))),
                        addPanelAction(panel, QStringLiteral("Сохранить данные для Excel…"),
                                       QKeySequence(QStringLiteral("Ctrl+E")))};
    // With owner as the context object, the connection ends when owner is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(actions.picture, &QAction::triggered, owner,
                     [owner, window, picture = std::move(picture)] { savePicture(owner, picture(), window); });
    // The run is captured by value, so the caller's RunView need not outlive this call. An empty
    // shown function gives no range, and the whole run is saved without a question.
    QObject::connect(actions.data, &QAction::triggered, owner,
                     [owner, window, run, shown] {
                         saveRunCsv(owner, run, window, CsvFor::tools, shown ? shown() : std::nullopt);
                     });
    QObject::connect(actions.spreadsheet, &QAction::triggered, owner, [owner, window, run, shown] {
        saveRunCsv(owner, run, window, CsvFor::spreadsheet, shown ? shown() : std::nullopt);
    });
    return actions;
}

QString lastFolder()
{
    return folder();
}

} // namespace result_files

} // namespace shell
