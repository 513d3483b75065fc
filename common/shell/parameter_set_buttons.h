// The row of parameter-set buttons both families' parameter windows have:
// "Номинальные значения" at the left, "Открыть…" and "Сохранить как…" at the
// right, each file asked for in the folder used last.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <QString>

class QPushButton;
class QWidget;

namespace shell {

struct ParameterSetButtons {
    QPushButton* nominal;
    QPushButton* open;
    QPushButton* saveAs;
};

struct ParameterSetActions {
    std::function<void()> nominal;
    std::function<void(const std::filesystem::path&)> open;
    std::function<void(const std::filesystem::path&)> saveAs;
    QString proposedName;   // of the file "Сохранить как…" offers
};

// The buttons on `parent` in the row at `top`, from `left` to `right`.
ParameterSetButtons addParameterSetButtons(QWidget* parent, int left, int right, int top, int height,
                                           ParameterSetActions actions);

// "Не удалось открыть файл «…»: …" or "Не удалось сохранить…", under "Ошибка".
enum class SetFileAction { open, save };
void reportSetFileError(QWidget* parent, SetFileAction action, const QString& file, const std::string& reason);

} // namespace shell
