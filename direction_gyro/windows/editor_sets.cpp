// Parameter sets in the variant file's editor: a teacher's assignment file shown in
// place of the working file's text ("Открыть…"), the text written to a file of
// one's own ("Сохранить как…"), and the shipped values of the chosen variant
// ("Номинальные значения"). The file beside the program stays the working set:
// only "Принять" writes it.
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/kernel/text_io.h"
#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"
#include "direction_gyro/core/parameter_sets.h"
#include "direction_gyro/windows/parameter_editor.h"

using namespace kernel;
using namespace shell;

namespace direction_gyro {

void TForm3::createSetButtons()
{
    const int top = 625;
    NominalButton = new QPushButton(QStringLiteral("Номинальные значения"), this);
    NominalButton->setObjectName(QStringLiteral("NominalButton"));
    NominalButton->setGeometry(12, top, std::max(170, NominalButton->sizeHint().width()), 26);
    SaveAsButton = new QPushButton(QStringLiteral("Сохранить как…"), this);
    SaveAsButton->setObjectName(QStringLiteral("SaveAsButton"));
    OpenButton = new QPushButton(QStringLiteral("Открыть…"), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    const int saveWidth = std::max(110, SaveAsButton->sizeHint().width());
    const int openWidth = std::max(90, OpenButton->sizeHint().width());
    SaveAsButton->setGeometry(729 - saveWidth, top, saveWidth, 26);
    OpenButton->setGeometry(729 - saveWidth - 6 - openWidth, top, openWidth, 26);
    for (QPushButton* button : {NominalButton, OpenButton, SaveAsButton})
        button->setAutoDefault(false);
    connect(NominalButton, &QPushButton::clicked, this, &TForm3::showNominalValues);
    connect(OpenButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть набор параметров"),
                                                          result_files::lastFolder(),
                                                          QStringLiteral("Параметры (*.dat);;Все файлы (*)"));
        if (!path.isEmpty())
            openSet(pathFromText(path.toStdString()));
    });
    connect(SaveAsButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить набор параметров"),
                                                          result_files::lastFolder() + QStringLiteral("/набор.dat"),
                                                          QStringLiteral("Параметры (*.dat)"));
        if (!path.isEmpty())
            saveSetAs(pathFromText(path.toStdString()));
    });
}

void TForm3::showNominalValues()
{
    const std::optional<std::string> bytes = nominalText ? nominalText() : std::nullopt;
    if (!bytes) {
        messageBox(this, QStringLiteral("Номинальные значения этого варианта не известны."), QStringLiteral("Ошибка"));
        return;
    }
    // Shown as typed: "Принять" writes them into the working file.
    Memo1->setPlainText(shownText(toEditable(*bytes).utf8));
}

bool TForm3::openSet(const std::filesystem::path& path)
{
    const std::string name = pathText(path.filename());
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::string reason;
    std::optional<std::string> bytes;
    if (!ec && size > kLargestParameterFile)
        reason = "он занимает " + std::to_string(size / 1024) + " КБ, а файл параметров — около 2 КБ";
    else
        bytes = readWholeFile(path, &reason);
    if (!bytes) {
        messageBox(this,
                   QStringLiteral("Не удалось открыть файл «%1»: %2")
                       .arg(QString::fromStdString(name), QString::fromStdString(reason)),
                   QStringLiteral("Ошибка"));
        return false;
    }
    const std::string text = toEditable(*bytes).utf8;
    if (auto refusal = setRefusal(text, name, program_, shownVariant())) {
        messageBox(this, QString::fromStdString(*refusal) + QStringLiteral(" Текст в окне не изменен."),
                   QStringLiteral("Ошибка"));
        return false;
    }
    Memo1->setPlainText(shownText(text));
    return true;
}

bool TForm3::saveSetAs(const std::filesystem::path& path)
{
    const std::string bytes = textToWrite();
    if (auto refusal = setRefusal(toEditable(bytes).utf8, pathText(path.filename()), program_, shownVariant())) {
        messageBox(this, QStringLiteral("Текст в окне — не набор параметров, он не сохранен. ") +
                             QString::fromStdString(*refusal),
                   QStringLiteral("Ошибка"));
        return false;
    }
    std::string reason;
    if (!writeFileAtomically(path, bytes, &reason)) {
        messageBox(this,
                   QStringLiteral("Не удалось сохранить файл «%1»: %2")
                       .arg(QString::fromStdString(pathText(path)), QString::fromStdString(reason)),
                   QStringLiteral("Ошибка"));
        return false;
    }
    return true;
}

} // namespace direction_gyro
