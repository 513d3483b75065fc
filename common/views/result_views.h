// The result views every program opens from its visualization window: the graphs
// window, the phase portrait and the curve chooser.
#pragma once

#include <memory>

#include <QDialog>

#include "instrument.h"

class QListWidget;

// "Выбор графиков": one check item per plottable series; the marks last for the
// program's life.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    TForm9(std::span<const char* const> names, QWidget* parent = nullptr);
    QListWidget* CheckListBox1;
    bool checked(int item) const;
    int count() const;
};

struct ResultViews {
    std::unique_ptr<QDialog> graphs;   // TForm8
    std::unique_ptr<QDialog> phase;    // TForm5
    std::unique_ptr<TForm9> chooser;   // TForm9
};

// Creates the three views, in the order graphs, phase portrait, chooser.
ResultViews createResultViews(const InstrumentDescription& instrument, const SeriesSet& series,
                              const ParameterSet& held, QWidget* parent);
