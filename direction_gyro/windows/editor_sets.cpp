// Parameter sets in the variant file's editor: a teacher's assignment file shown in
// place of the working file's text ("Открыть…"), the text written to a file of
// one's own ("Сохранить как…"), and the shipped values of the chosen variant
// ("Номинальные значения"). The file beside the program stays the working set:
// only "Принять" writes it.
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/kernel/text_io.h"
#include "common/shell/parameter_set_buttons.h"
#include "common/shell/toolkit.h"
#include "direction_gyro/core/parameter_sets.h"
#include "direction_gyro/windows/parameter_editor.h"

using namespace kernel;
using namespace shell;

namespace direction_gyro {

void ParameterEditor::createSetButtons()
{
    const ParameterSetButtons buttons = addParameterSetButtons(
        this, 12, 729, 625, 26,
        {.nominal = [this] { showNominalValues(); },
         .open = [this](const std::filesystem::path& path) { openSet(path); },
         .saveAs = [this](const std::filesystem::path& path) { saveSetAs(path); },
         .proposedName = QStringLiteral("набор.dat")});
    nominalButton = buttons.nominal;
    openButton = buttons.open;
    saveAsButton = buttons.saveAs;
}

void ParameterEditor::showNominalValues()
{
    const std::optional<std::string> bytes = nominalText ? nominalText() : std::nullopt;
    if (!bytes) {
        messageBox(this, QStringLiteral("Номинальные значения этого варианта не известны."), QStringLiteral("Ошибка"));
        return;
    }
    // Shown as typed: "Принять" writes them into the working file.
    textEdit->setPlainText(shownText(toEditable(*bytes).utf8));
}

bool ParameterEditor::openSet(const std::filesystem::path& path)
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
        reportSetFileError(this, SetFileAction::open, QString::fromStdString(name), reason);
        return false;
    }
    const std::string text = toEditable(*bytes).utf8;
    if (auto refusal = setRefusal(text, name, program_, shownVariant(), knownSets)) {
        messageBox(this, QString::fromStdString(*refusal) + QStringLiteral(" Текст в окне не изменен."),
                   QStringLiteral("Ошибка"));
        return false;
    }
    textEdit->setPlainText(shownText(text));
    if (auto note = readAsOwnNote(name, program_, shownVariant(), knownSets))
        messageBox(this, QString::fromStdString(*note), QStringLiteral("Набор другой программы"));
    return true;
}

bool ParameterEditor::saveSetAs(const std::filesystem::path& path)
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
        reportSetFileError(this, SetFileAction::save, QString::fromStdString(pathText(path)), reason);
        return false;
    }
    return true;
}

} // namespace direction_gyro
