// Named parameter sets in the parameter window: a teacher's assignment file read
// into the rows ("Открыть…"), the rows written to a file of one's own ("Сохранить
// как…"), and the nominal values: the shipped file's. The file beside the
// program stays the working set: only "Принять" writes it.
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "common/kernel/text_io.h"
#include "common/shell/parameter_set_buttons.h"
#include "common/shell/toolkit.h"
#include "table_family/core/parameter_entry.h"
#include "table_family/core/parameter_file.h"
#include "table_family/windows/parameter_window.h"

using namespace kernel;
using namespace shell;

namespace table_family {

void ParameterWindow::createSetButtons(QWidget* panel, int top)
{
    const ParameterSetButtons buttons = addParameterSetButtons(
        panel, 21, 720, top, 28,
        {.nominal = [this] { showNominalValues(); },
         .open = [this](const std::filesystem::path& path) { openSet(path); },
         .saveAs = [this](const std::filesystem::path& path) { saveSetAs(path); },
         .proposedName = QString::fromUtf8(instrument_.parameterFile)
                             .replace(QStringLiteral(".dat"), QStringLiteral("_набор.dat"))});
    nominalButton = buttons.nominal;
    openButton = buttons.open;
    saveAsButton = buttons.saveAs;
}

void ParameterWindow::showTyped(std::span<const float> values)
{
    // Shown as typed: "Принять" checks them and writes them into the working file.
    for (std::size_t k = 0; k < edits_.size() && k < values.size(); ++k)
        edits_[k]->setText(QString::fromStdString(shortestText(values[k], userSeparators())));
}

void ParameterWindow::showNominalValues()
{
    const std::optional<std::string> text = nominalText ? nominalText() : std::nullopt;
    std::vector<float> values(instrument_.rows.size(), 0.0f);
    if (!text || scanCommaSeparated(*text, values) != static_cast<int>(values.size())) {
        messageBox(this, QStringLiteral("Номинальные значения этой программы не известны."), QStringLiteral("Ошибка"));
        return;
    }
    showTyped(values);
}

bool ParameterWindow::openSet(const std::filesystem::path& path)
{
    // Read with room for more values than this program has: a longer file is
    // another program's.
    std::vector<float> values(instrument_.rows.size() + 64, 0.0f);
    const ParameterFileRead read = readParameterFile(path, values);
    const QString name = QString::fromStdString(pathText(path.filename()));
    if (!read.opened) {
        reportSetFileError(this, SetFileAction::open, name, read.reason);
        return false;
    }
    if (read.flaw) {
        messageBox(this,
                   QStringLiteral("Файл «%1» не прочитан: %2 Значения в окне не изменены.")
                       .arg(name, QString::fromStdString(*read.flaw)),
                   QStringLiteral("Ошибка"));
        return false;
    }
    const int needed = static_cast<int>(instrument_.rows.size());
    if (read.valuesRead != needed) {
        messageBox(this,
                   QStringLiteral("Файл «%1» — не набор параметров %2: в нем %3, а нужно %4. Это файл другой "
                                  "программы или не файл параметров; значения в окне не изменены.")
                       .arg(name, QString::fromUtf8(instrument_.program),
                            QString::fromStdString(countOf(read.valuesRead, "число", "числа", "чисел")))
                       .arg(needed),
                   QStringLiteral("Ошибка"));
        return false;
    }
    showTyped(std::span(values).first(instrument_.rows.size()));
    return true;
}

bool ParameterWindow::saveSetAs(const std::filesystem::path& path)
{
    std::vector<float> values;
    for (int k = 0; k < rowCount(); ++k) {
        const std::optional<float> value = rowValue(k);
        if (!value)
            return false;
        values.push_back(*value);
    }
    std::string reason;
    if (!writeParameterFile(path, instrument_.rows, values, &reason)) {
        reportSetFileError(this, SetFileAction::save, QString::fromStdString(pathText(path)), reason);
        return false;
    }
    return true;
}

} // namespace table_family
