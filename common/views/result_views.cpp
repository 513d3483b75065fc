/*
 * Builds the windows over one run and wires them together: the graphs ask for the chooser through
 * a signal, both share one curve selection, and names or units the run lacks are filled in from
 * the description.
 */
#include "common/views/result_views.h"

#include "common/shell/toolkit.h"

using namespace shell;

namespace views {

ResultViews createResultViews(const views::ViewsDescription& description, std::span<const char* const> seriesNames,
                              RunView run, QWidget* parent)
{
    if (run.names.empty())
        run.names = seriesNames;
    ResultViews views;
    auto curves = std::make_shared<CurveSelection>(description.curveCount);
    views.graphs = std::make_unique<GraphsWindow>(description, run, curves, parent);
    views.phase = std::make_unique<PhaseWindow>(description, run, parent);
    views.chooser =
        std::make_unique<CurveChooser>(seriesNames.first(description.curveCount), description.layout, curves, parent);
    CurveChooser* chooser = views.chooser.get();
    // The chooser is also the connection's context, so the link ends with it and the raw pointer
    // is not used after it is gone.
    QObject::connect(views.graphs.get(), &GraphsWindow::curvesAsked, chooser, [chooser] { shell::showModal(*chooser); });
    return views;
}

RunWindows createRunWindows(const RunWindowsDescription& description, std::unique_ptr<InstrumentScene> scene,
                            Playback& playback, const VisualizationSource& source, QWidget* parent)
{
    RunWindows windows;
    windows.visualization = std::make_unique<VisualizationWindow>(description.visualization, std::move(scene), playback, source, parent);
    RunView run = source.run;
    if (run.names.empty())
        run.names = description.seriesNames;
    if (run.units.empty())
        run.units = description.seriesUnits;
    // The views are children of the visualization window; RunWindows declares them after it, so
    // they are destroyed first, before their parent.
    windows.views = createResultViews(description.views, description.seriesNames, run, windows.visualization.get());
    windows.views.graphs->setPlayback(&playback);
    windows.visualization->setResultViews(windows.views.graphs.get(), windows.views.phase.get());
    return windows;
}

} // namespace views
