/*
 * Builds the windows of one table program around a shared playback and a main window, then hands
 * that builder to the shell, which runs the event loop. The main window's controller is the common
 * source: playback takes its last index from it, and the visualization reads its run and held
 * parameters. Windows are created first and wired to each other afterwards, because the wiring
 * takes raw pointers to finished windows. The returned struct owns them all and is moved out to
 * the caller.
 */
#include "table_family/windows/startup.h"

#include <QDialog>

#include "common/kernel/files_folder.h"
#include "common/kernel/text_io.h"
#include "common/shell/playback.h"
#include "common/shell/program_main.h"
#include "common/shell/toolkit.h"
#include "common/shell/visualization_window.h"
#include "common/views/report_dialog.h"
#include "common/views/result_views.h"
#include "table_family/windows/main_window.h"
#include "table_family/windows/parameter_window.h"

using namespace kernel;
using namespace shell;
using namespace views;

namespace table_family {

// Defaulted here and not in the header, which only forward-declares the window classes: unique_ptr
// needs the complete types to destroy them.
TableWindows::TableWindows() = default;
TableWindows::~TableWindows() = default;
TableWindows::TableWindows(TableWindows&&) noexcept = default;
TableWindows& TableWindows::operator=(TableWindows&&) noexcept = default;

TableWindows createTableWindows(const TableProgram& program, const std::filesystem::path& folder)
{
    TableWindows w;
    w.playback = std::make_unique<Playback>();
    w.main = std::make_unique<MainWindow>(program, folder, *w.playback);
    w.creationOrder.push_back(w.main.get());
    MainWindow* main = w.main.get();
    // Captures the heap object and not `w`, so the pointer stays good when the struct is moved
    // out. With 300 samples shown the last index is 299.
    w.playback->setLastIndex([main] { return main->controller().series().shown() - 1; });

    w.parameters = std::make_unique<ParameterWindow>(program.instrument, program.parameterScrollHeight, main);
    // Holds `program` by reference, so the program description must outlive the windows. A null
    // result from `shipped` becomes an empty optional.
    w.parameters->nominalText = [&program]() -> std::optional<std::string> {
        const auto bytes = program.core.shipped(program.instrument.parameterFile);
        return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
    };
    w.creationOrder.push_back(w.parameters.get());

    // The parameters are asked from the controller at each call, so the visualization follows
    // later changes to them.
    const VisualizationSource source{.run = runViewOf(main->controller()),
                                     .parameters = [main] { return main->controller().held(); }};
    RunWindows run = createRunWindows({.visualization = program.visualization,
                                       .views = program.views,
                                       .seriesNames = program.instrument.seriesNames,
                                       .seriesUnits = program.instrument.seriesUnits},
                                      program.createScene ? program.createScene() : nullptr, *w.playback, source, main);
    w.visualization = std::move(run.visualization);
    w.graphs = std::move(run.views.graphs);
    w.phase = std::move(run.views.phase);
    w.chooser = std::move(run.views.chooser);
    for (QWidget* window : std::initializer_list<QWidget*>{w.visualization.get(), w.graphs.get(), w.phase.get(), w.chooser.get()})
        w.creationOrder.push_back(window);

    // Plain pointers only: ownership stays with `w`.
    w.main->attachWindows(w.parameters.get(), w.visualization.get());
    // The sources are gathered now, while the lambda is being made, so the graphs, phase and
    // visualization windows must already exist. The dialog itself is made anew at each opening.
    w.main->openReport = [sources = reportSourcesOf(w.main.get(), w.graphs.get(), w.phase.get(), w.visualization.get()),
                          main = w.main.get()] {
        ReportDialog dialog(sources, main);
        dialog.exec();
    };
    return w;
}

int runProgram(int argc, char** argv, const shell::WindowedProgram& program)
{
    return runProgramWindows(argc, argv, program.icon, [&program] {
        // A copy the user may not write keeps its files in the user's folder.
        const kernel::FilesFolder files = kernel::filesFolder(kernel::executableFolderPath(), program.core);
        TableWindows w = createTableWindows(*program.table, files.folder);
        // Set before the window is shown, since showFile reads it for the title; otherwise it
        // stays empty.
        if (files.perUser)
            w.parameters->userFolder = files.folder;
        return w;
    });
}

} // namespace table_family
