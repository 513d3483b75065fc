/*
 * Builds three buttons on the caller's widget, ties their clicks to the caller's callbacks, and
 * words the message for a set file that could not be opened or saved. The two file buttons first
 * ask for a path and pass it on once one is chosen; what happens to the file is up to the
 * callback. The click handlers don't call the error message themselves.
 */
#include "common/shell/parameter_set_buttons.h"

#include <algorithm>

#include <QFileDialog>
#include <QPushButton>

#include "common/kernel/text_io.h"
#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"

namespace shell {

ParameterSetButtons addParameterSetButtons(QWidget* parent, int left, int right, int top, int height,
                                           ParameterSetActions actions)
{
    ParameterSetButtons b;
    b.nominal = new QPushButton(QStringLiteral("Номинальные значения"), parent);
    b.nominal->setObjectName(QStringLiteral("nominalButton"));
    // The fixed widths are minimums: a caption that needs more room in the current font widens its
    // button.
    b.nominal->setGeometry(left, top, std::max(170, b.nominal->sizeHint().width()), height);
    b.open = new QPushButton(QStringLiteral("Открыть…"), parent);
    b.open->setObjectName(QStringLiteral("openButton"));
    b.saveAs = new QPushButton(QStringLiteral("Сохранить как…"), parent);
    b.saveAs->setObjectName(QStringLiteral("saveAsButton"));
    const int saveWidth = std::max(110, b.saveAs->sizeHint().width());
    const int openWidth = std::max(90, b.open->sizeHint().width());
    // Laid out from the right edge: with right = 500 and widths of 110 and 90, saving starts at
    // 390 and opening at 294, leaving a gap of 6.
    b.saveAs->setGeometry(right - saveWidth, top, saveWidth, height);
    b.open->setGeometry(right - saveWidth - 6 - openWidth, top, openWidth, height);
    // Otherwise Enter in a dialog could press one of these buttons.
    for (QPushButton* button : {b.nominal, b.open, b.saveAs})
        button->setAutoDefault(false);

    // With the parent as context, the connections end when it is destroyed. Each callback must
    // hold a function, since calling an empty std::function throws.
    QObject::connect(b.nominal, &QPushButton::clicked, parent, actions.nominal);
    QObject::connect(b.open, &QPushButton::clicked, parent, [parent, open = actions.open] {
        const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть набор параметров"),
                                                          result_files::lastFolder(),
                                                          QStringLiteral("Параметры (*.dat);;Все файлы (*)"));
        if (!path.isEmpty())
            open(kernel::pathFromText(path.toStdString()));
    });
    QObject::connect(b.saveAs, &QPushButton::clicked, parent,
                     [parent, saveAs = actions.saveAs, name = actions.proposedName] {
                         // The folder is looked up at each click, but the proposed name was copied
                         // when the buttons were made.
                         const QString path = QFileDialog::getSaveFileName(
                             parent, QStringLiteral("Сохранить набор параметров"),
                             result_files::lastFolder() + QStringLiteral("/") + name,
                             QStringLiteral("Параметры (*.dat)"));
                         if (!path.isEmpty())
                             saveAs(kernel::pathFromText(path.toStdString()));
                     });
    return b;
}

void reportSetFileError(QWidget* parent, SetFileAction action, const QString& file, const std::string& reason)
{
    const QString text = action == SetFileAction::open ? QStringLiteral("Не удалось открыть файл «%1»: %2")
                                                       : QStringLiteral("Не удалось сохранить файл «%1»: %2");
    // Both values go in by one arg call, so a "%2" inside the file name is left alone.
    messageBox(parent, text.arg(file, QString::fromStdString(reason)), QStringLiteral("Ошибка"));
}

} // namespace shell
