// "Выбор графиков": one check item per plottable series; the marks last for the
// program's life and are read by the graphs window.
#pragma once

#include <span>

#include <QDialog>

#include "common/views/views_description.h"

class QListWidget;

namespace views {

class CurveChooser : public QDialog {
    Q_OBJECT
public:
    CurveChooser(std::span<const char* const> names, const views::ViewsLayout& layout, QWidget* parent = nullptr);

    QListWidget* curveList;
    bool checked(int item) const;
    int count() const;
    bool anyChecked() const;
};

} // namespace views
