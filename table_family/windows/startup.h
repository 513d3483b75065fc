// Start-up of the table-window programs: the six windows created once, in order,
// and the event loop until the main window closes.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <QString>

#include "common/shell/windowed_program.h"
#include "table_family/windows/table_program.h"

namespace shell {
class Playback;
class VisualizationWindow;
}
namespace views {
class PhaseWindow;
class GraphsWindow;
class CurveChooser;
}

class QDialog;
class QWidget;

namespace table_family {

class MainWindow;
class ParameterWindow;

// The windows of one program, alive until it ends.
struct TableWindows {
    std::unique_ptr<shell::Playback> playback;   // outlives every window that shows it
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<ParameterWindow> parameters;
    std::unique_ptr<shell::VisualizationWindow> visualization;
    std::unique_ptr<views::GraphsWindow> graphs;   // graphs
    std::unique_ptr<views::PhaseWindow> phase;   // phase portrait
    std::unique_ptr<views::CurveChooser> chooser;   // curve chooser
    std::vector<QWidget*> creationOrder;

    TableWindows();
    ~TableWindows();
    TableWindows(TableWindows&&) noexcept;
    TableWindows& operator=(TableWindows&&) noexcept;
};

// Creates the windows in the order main, parameters, visualization, graphs, phase
// portrait, curve chooser; `folder` holds the parameter file.
TableWindows createTableWindows(const TableProgram& program, const std::filesystem::path& folder);

// The whole program: toolkit, windows, the main window shown, the event loop.
int runProgram(int argc, char** argv, const shell::WindowedProgram& program);

// The same as a program's main function.
template <const shell::WindowedProgram& (*Program)()>
int mainOf(int argc, char** argv)
{
    return runProgram(argc, argv, Program());
}

} // namespace table_family
