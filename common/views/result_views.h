// The windows every program opens over its last run: the visualization window and,
// from it, the graphs window, the phase portrait and the curve chooser.
#pragma once

#include <memory>
#include <span>

#include "common/shell/visualization_window.h"
#include "common/views/chooser_window.h"
#include "common/views/graphs_window.h"
#include "common/views/phase_window.h"

namespace views {

struct ResultViews {
    std::unique_ptr<GraphsWindow> graphs;
    std::unique_ptr<PhaseWindow> phase;
    std::unique_ptr<CurveChooser> chooser;
};

// Creates the graphs window, the phase portrait and the curve chooser, in that
// order; the chooser's items are the first curveCount series names.
ResultViews createResultViews(const views::ViewsDescription& description, std::span<const char* const> seriesNames,
                              shell::RunView run, QWidget* parent);

// The visualization window and the result views over one run, created in that
// order and wired together ("Графики" and "Фазовый портрет" open the views).
struct RunWindows {
    std::unique_ptr<shell::VisualizationWindow> visualization;
    ResultViews views;
};
struct RunWindowsDescription {
    const shell::VisualizationDescription& visualization;
    const views::ViewsDescription& views;
    std::span<const char* const> seriesNames;
    std::span<const char* const> seriesUnits;
};
RunWindows createRunWindows(const RunWindowsDescription& description, std::unique_ptr<shell::InstrumentScene> scene,
                            shell::Playback& playback, const shell::VisualizationSource& source, QWidget* parent);

} // namespace views
