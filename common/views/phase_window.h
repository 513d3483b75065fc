// "Фазовый портрет": one series against another over the whole run, as dots (the
// table-window programs) or a connected line with a choice of three pairs (the
// direction-gyro programs).
#pragma once

#include <optional>
#include <utility>

#include <QDialog>
#include <QWidget>

#include "common/shell/run_view.h"
#include "common/views/graph_math.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace views {

class PhasePaintBox : public QWidget {
public:
    PhasePaintBox(const views::ViewsDescription& description, shell::RunView run, QWidget* parent);
    int pair = 0;   // index into the description's pairs
    // A pair the student chose among the recorded series instead: (horizontal, vertical).
    std::optional<std::pair<int, int>> chosenPair;
    // The pair drawn now.
    std::pair<int, int> shownPair() const;
    // The axis title of series r: "Beta, рад".
    QString axisTitle(int r) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const views::ViewsDescription& description_;
    shell::RunView run_;
};

class PhaseWindow : public QDialog {
    Q_OBJECT
public:
    PhaseWindow(const views::ViewsDescription& description, shell::RunView run, QWidget* parent = nullptr);

    PhasePaintBox* portrait;
    QPushButton* closeButton;          // "Закрыть"
    QLabel* pairLabel = nullptr;      // the pair's name (table-window programs)
    QButtonGroup* pairGroup = nullptr;   // the pair (direction-gyro programs)
    // "Другая пара": any two recorded series, horizontal and vertical.
    QCheckBox* otherPair;
    QComboBox* horizontalSeries;
    QComboBox* verticalSeries;
    // In the picture's context menu: "Сохранить изображение…" (Ctrl+S) and
    // "Сохранить данные (CSV)…" (Ctrl+Shift+S).
    QAction* savePicture;
    QAction* saveData;
    QAction* saveSpreadsheet;   // "Сохранить данные для Excel…"
};

} // namespace views
