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
class TForm2;
}
namespace views {
class TForm5;
class TForm8;
class TForm9;
}

class QDialog;
class QWidget;

namespace table_family {

class TForm1;
class TForm3;

// The windows of one program, alive until it ends.
struct TableWindows {
    std::unique_ptr<shell::Playback> playback;   // outlives every window that shows it
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<shell::TForm2> form2;
    std::unique_ptr<views::TForm8> form8;   // graphs
    std::unique_ptr<views::TForm5> form5;   // phase portrait
    std::unique_ptr<views::TForm9> form9;   // curve chooser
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
