/*
 * Builds a direction-gyro program's windows and connects them. runProgram() settles the
 * executable's path and the folder for its files, then createWindows() makes the main window
 * first, since the editor, the scene and the result windows all ask it for the variant, the run or
 * the parameters through callbacks. These callbacks hold plain pointers to the windows, not to the
 * Windows struct, so they stay good when the struct is moved out. The program description is held
 * by reference and must outlive the windows.
 */
#include "direction_gyro/windows/startup.h"

#include <QDialog>

#include "common/kernel/program.h"
#include "common/kernel/files_folder.h"
#include "common/kernel/text_io.h"
#include "common/shell/playback.h"
#include "common/shell/program_main.h"
#include "common/shell/toolkit.h"
#include "common/views/report_dialog.h"
#include "common/views/result_views.h"
#include "direction_gyro/windows/main_window.h"
#include "direction_gyro/windows/parameter_editor.h"
#include "direction_gyro/windows/scene.h"

using namespace shell;
using namespace views;

namespace direction_gyro {

namespace {

// The shipped sets of every direction gyro of the list, each variant's.
std::vector<KnownSet> knownSets()
{
    std::vector<KnownSet> sets;
    for (const kernel::ProgramDescription* p : kernel::programs()) {
        if (p->family != kernel::ProgramFamily::directionGyro)
            continue;
        // A variant with no shipped file or no name is left out. The name "with" selects the
        // gimbal variant; any other name counts as without.
        for (const kernel::ProgramVariant& v : p->variants)
            if (const auto bytes = p->shipped(v.file); bytes && v.name)
                sets.push_back({p->name, std::string_view(v.name) == "with" ? GimbalVariant::with : GimbalVariant::without,
                                toEditable(std::string(*bytes)).utf8});
    }
    return sets;
}

} // namespace

// The extern declaration in windows_program.h has to be seen first, because a const at namespace
// scope is otherwise local to its source. The speed control's end position 90 gives 100 - 90 = 10
// ms, so the interval does not reach 0.
const VisualizationDescription visualizationDescription{
    .panelSize = 621,
    .viewHalfWidth = 100,
    .viewDepth = 150,
    .viewAngleX = 15,
    .viewAngleY = 45,
    .resetViewAtShowing = true,
    .viewAngleXAtShowing = 15,
    .viewAngleYAtShowing = 25,
    .scaleBars = {},
    .speed = {.maximumPosition = 90, .intervalBase = 100},
    .timeDecimals = {.onTick = 3, .onRestart = 3, .onShow = 3},
};

// Defined here, not in the header, because the header only forward-declares the window classes and
// unique_ptr needs the full types to delete them. The members are destroyed in reverse order, so
// main goes after the windows whose callbacks use it, and playback last.
Windows::Windows() = default;
Windows::~Windows() = default;
Windows::Windows(Windows&&) noexcept = default;
Windows& Windows::operator=(Windows&&) noexcept = default;

Windows createWindows(const WindowsProgram& program, const std::filesystem::path& executable,
                      const std::filesystem::path& textureFolder)
{
    Windows w;
    w.playback = std::make_unique<Playback>();
    w.playback->setInterval(100);
    w.main = std::make_unique<MainWindow>(program, executable, *w.playback);
    w.creationOrder.push_back(w.main.get());
    MainWindow* main = w.main.get();
    // Turns a count into an index: 500 shown samples give 499. It is asked anew through the
    // callback, so it follows later runs.
    w.playback->setLastIndex([main] { return main->controller().series().shown() - 1; });

    w.editor = std::make_unique<ParameterEditor>(program.core, [main] { return main->variantFile(); }, main);
    // Looks up the shipped set of the variant checked at the moment of the call. No description,
    // or no set of that name, gives an empty result rather than an error.
    w.editor->nominalText = [&program, main]() -> std::optional<std::string> {
        const std::string name = std::string(program.core.program) + program.core.suffix(main->variant());
        if (!program.description)
            return std::nullopt;
        const auto bytes = program.description->shipped(name);
        return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
    };
    w.editor->knownSets = knownSets();
    w.creationOrder.push_back(w.editor.get());

    auto scene = std::make_unique<Scene>(
        program.sceneLayout, [main] { return main->variant() == GimbalVariant::with; },
        textureFolder.empty() ? executable.parent_path() : textureFolder);
    // Taken before the scene is moved into the visualization window below, which then owns it;
    // this pointer must not be deleted.
    w.scene = scene.get();
    const VisualizationSource source{.run = runViewOf(main->controller()),
                                     .parameters = [main] { return main->controller().held(); }};
    RunWindows run = createRunWindows(
        {.visualization = visualizationDescription, .views = program.views, .seriesNames = seriesNames, .seriesUnits = seriesUnits},
        std::move(scene), *w.playback, source, main);
    w.visualization = std::move(run.visualization);
    w.graphs = std::move(run.views.graphs);
    w.phase = std::move(run.views.phase);
    w.chooser = std::move(run.views.chooser);
    for (QWidget* window : std::initializer_list<QWidget*>{w.visualization.get(), w.graphs.get(), w.phase.get(), w.chooser.get()})
        w.creationOrder.push_back(window);

    // Possible only now: main was made first, before the two windows it is given here.
    main->attachWindows(w.editor.get(), w.visualization.get());
    // The sources are gathered once and copied into the callback, while the dialog is built afresh
    // at each opening and blocks until it is closed.
    w.main->openReport = [sources = reportSourcesOf(w.main.get(), w.graphs.get(), w.phase.get(), w.visualization.get()),
                          main = w.main.get()] {
        ReportDialog dialog(sources, main);
        dialog.exec();
    };
    return w;
}

// Only the file name is searched, so a "." in a folder does not count:
// "/opt/gyro.d/orthodrome_sim" still gains ".exe".
std::filesystem::path windowsStyleName(std::filesystem::path executable)
{
    // The variant files are named after the executable up to the first "." of its
    // name, a rule made for "orthodrome_sim.exe"; a name without any "." (as
    // executables are named here) is taken as that name with ".exe".
    if (executable.filename().string().find('.') == std::string::npos)
        executable += ".exe";
    return executable;
}

// program.directionGyro must be set, as it is dereferenced for the windows.
int runProgram(int argc, char** argv, const shell::WindowedProgram& program)
{
    return runProgramWindows(argc, argv, program.icon, [&program] {
        // A copy the user may not write keeps its files in the user's folder, named
        // there as beside the executable.
        const std::filesystem::path executable = windowsStyleName(kernel::executablePath());
        const kernel::FilesFolder files = kernel::filesFolder(executable.parent_path(), program.core);
        // The two folders can differ: the variant files follow files.folder, while the texture is
        // still read beside the executable.
        Windows w = createWindows(*program.directionGyro, files.folder / executable.filename(), executable.parent_path());
        if (files.perUser)
            w.editor->userFolder = files.folder;
        return w;
    });
}

} // namespace direction_gyro
