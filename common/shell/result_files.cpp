#include "common/shell/result_files.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/kernel/series_csv.h"
#include "common/kernel/text_io.h"
#include "common/shell/run_view.h"
#include "common/shell/toolkit.h"

namespace shell {

namespace result_files {

namespace {

QString& folder()
{
    static QString last = [] {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QDir(documents).exists() ? documents : QDir::homePath();
    }();
    return last;
}

// The bytes are made once the user has chosen where they go: a long run's CSV takes
// a while, and a cancelled dialog needs none.
bool save(QWidget* parent, const QString& window, const QString& extension, const QString& filter,
          const std::function<std::string()>& bytes)
{
    const QString proposed = QDir(folder()).filePath(proposedName(window, QDateTime::currentDateTime(), extension));
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить"), proposed, filter);
    if (path.isEmpty())
        return false;
    folder() = QFileInfo(path).absolutePath();
    std::string reason;
    if (!kernel::writeFileAtomically(kernel::pathFromText(path.toStdString()), bytes(), &reason)) {
        messageBox(parent,
                   QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(path, QString::fromStdString(reason)),
                   QStringLiteral("Ошибка"));
        return false;
    }
    return true;
}

} // namespace

QString proposedName(const QString& window, const QDateTime& when, const QString& extension)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return program + '_' + window + '_' + when.toString(QStringLiteral("yyyy-MM-dd_HHmm")) + '.' + extension;
}

bool savePicture(QWidget* parent, const QImage& image, const QString& window)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        messageBox(parent, QStringLiteral("Не удалось сохранить изображение."), QStringLiteral("Ошибка"));
        return false;
    }
    return save(parent, window, QStringLiteral("png"), QStringLiteral("Изображение PNG (*.png)"),
                [&png] { return png.toStdString(); });
}

bool saveRunCsv(QWidget* parent, const RunView& run, const QString& window)
{
    return save(parent, window, QStringLiteral("csv"), QStringLiteral("Данные CSV (*.csv)"),
                [&run] { return runCsv(run); });
}

std::string runCsv(const RunView& run)
{
    std::string csv;
    if (!run.series || !run.series->allocated())
        return csv;
    kernel::writeSeriesCsv(run.names, *run.series, run.settings(), run.startTime ? run.startTime() : 0.0,
                           run.series->recorded, [&csv](std::string_view line) {
                               csv += line;
                               return true;
                           });
    return csv;
}

QAction* addPanelAction(QWidget* panel, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, panel);
    action->setShortcut(shortcut);
    panel->addAction(action);
    panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

SaveActions addSaveActions(QWidget* owner, QWidget* panel, const QString& window, std::function<QImage()> picture,
                           const RunView& run)
{
    SaveActions actions{addPanelAction(panel, QStringLiteral("Сохранить изображение…"),
                                       QKeySequence(QStringLiteral("Ctrl+S"))),
                        addPanelAction(panel, QStringLiteral("Сохранить данные (CSV)…"),
                                       QKeySequence(QStringLiteral("Ctrl+Shift+S")))};
    QObject::connect(actions.picture, &QAction::triggered, owner,
                     [owner, window, picture = std::move(picture)] { savePicture(owner, picture(), window); });
    QObject::connect(actions.data, &QAction::triggered, owner,
                     [owner, window, run] { saveRunCsv(owner, run, window); });
    return actions;
}

QString lastFolder()
{
    return folder();
}

} // namespace result_files

} // namespace shell
