// "Выбор графиков": one check item per plottable series; the marks last for the
// program's life and are read by the graphs window.
#pragma once

#include <memory>
#include <span>

#include <QDialog>

#include "common/views/curve_selection.h"
#include "common/views/views_description.h"

class QListWidget;

namespace views {

class CurveChooser : public QDialog {
    Q_OBJECT
public:
    // The marks go into `selection` as they are set.
    CurveChooser(std::span<const char* const> names, const views::ViewsLayout& layout,
                 std::shared_ptr<CurveSelection> selection, QWidget* parent = nullptr);

    QListWidget* curveList;
    int count() const;
};

} // namespace views
