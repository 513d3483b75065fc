// Start-up of the direction-gyro programs: the six windows created once, in order,
// and the event loop until the main window closes.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "common/shell/windowed_program.h"
#include "direction_gyro/windows/windows_program.h"

namespace shell {
class Playback;
class VisualizationWindow;
}
namespace views {
class PhaseWindow;
class GraphsWindow;
class CurveChooser;
}

class QWidget;

namespace direction_gyro {

class Scene;
class MainWindow;
class ParameterEditor;

// The windows of one program, alive until it ends.
struct Windows {
    std::unique_ptr<shell::Playback> playback;   // the scene window's timer and sample
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<ParameterEditor> editor;
    std::unique_ptr<shell::VisualizationWindow> visualization;
    std::unique_ptr<views::GraphsWindow> graphs;   // graphs
    std::unique_ptr<views::PhaseWindow> phase;   // phase portrait
    std::unique_ptr<views::CurveChooser> chooser;   // curve chooser
    Scene* scene = nullptr;          // owned by the visualization window
    std::vector<QWidget*> creationOrder;

    Windows();
    ~Windows();
    Windows(Windows&&) noexcept;
    Windows& operator=(Windows&&) noexcept;
};

// Creates the windows in the order main, parameters, visualization, graphs, phase
// portrait, curve chooser. `executable` names the variant files (its folder and
// its name up to the first "."); the texture is read from `textureFolder`, by
// default the same folder.
Windows createWindows(const WindowsProgram& program, const std::filesystem::path& executable,
                      const std::filesystem::path& textureFolder = {});

// The executable's path as the variant files' rule expects it: a name without any
// "." gains ".exe", so that "orthodrome_sim" reads orthodrome_sim_n.dat as
// "orthodrome_sim.exe" does.
std::filesystem::path windowsStyleName(std::filesystem::path executable);

// The whole program: toolkit, windows, the main window shown, the event loop.
int runProgram(int argc, char** argv, const shell::WindowedProgram& program);

// The same as a program's main function.
template <const shell::WindowedProgram& (*Program)()>
int mainOf(int argc, char** argv)
{
    return runProgram(argc, argv, Program());
}

} // namespace direction_gyro
