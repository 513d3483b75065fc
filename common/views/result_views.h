// The result views every program opens from its visualization window: the graphs
// window, the phase portrait and the curve chooser, created together.
#pragma once

#include <memory>
#include <span>

#include "chooser_window.h"
#include "graphs_window.h"
#include "phase_window.h"

struct ResultViews {
    std::unique_ptr<TForm8> graphs;
    std::unique_ptr<TForm5> phase;
    std::unique_ptr<TForm9> chooser;
};

// Creates the graphs window, the phase portrait and the curve chooser, in that
// order; the chooser's items are the first curveCount series names.
ResultViews createResultViews(const views::ViewsDescription& description, std::span<const char* const> seriesNames,
                              RunView run, QWidget* parent);
