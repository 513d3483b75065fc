#include "table_family/windows/startup.h"

#include <QDialog>

#include "common/kernel/text_io.h"
#include "common/shell/playback.h"
#include "common/shell/program_main.h"
#include "common/shell/toolkit.h"
#include "common/shell/visualization_window.h"
#include "common/views/result_views.h"
#include "table_family/windows/main_window.h"
#include "table_family/windows/parameter_window.h"

using namespace kernel;
using namespace shell;
using namespace views;

namespace table_family {

TableWindows::TableWindows() = default;
TableWindows::~TableWindows() = default;
TableWindows::TableWindows(TableWindows&&) noexcept = default;
TableWindows& TableWindows::operator=(TableWindows&&) noexcept = default;

TableWindows createTableWindows(const TableProgram& program, const std::filesystem::path& folder)
{
    TableWindows w;
    w.playback = std::make_unique<Playback>();
    w.form1 = std::make_unique<TForm1>(program, folder, *w.playback);
    w.creationOrder.push_back(w.form1.get());
    TForm1* main = w.form1.get();
    w.playback->setLastIndex([main] { return main->series().shown() - 2; });

    w.form3 = std::make_unique<TForm3>(program.instrument, program.parameterScrollHeight, main);
    w.creationOrder.push_back(w.form3.get());

    const VisualizationSource source{.run = {.series = &main->series(),
                                             .settings = [main] { return main->runSettings(); },
                                             .previous = [main] { return main->comparedRun(); },
                                             .fromNominal = [main] { return main->nominalChanges(); }},
                                     .parameters = [main] { return main->held(); }};
    RunWindows run = createRunWindows({.visualization = program.visualization,
                                       .views = program.views,
                                       .seriesNames = program.instrument.seriesNames,
                                       .seriesUnits = program.instrument.seriesUnits},
                                      program.createScene ? program.createScene() : nullptr, *w.playback, source, main);
    w.form2 = std::move(run.visualization);
    w.form8 = std::move(run.views.graphs);
    w.form5 = std::move(run.views.phase);
    w.form9 = std::move(run.views.chooser);
    for (QWidget* window : std::initializer_list<QWidget*>{w.form2.get(), w.form8.get(), w.form5.get(), w.form9.get()})
        w.creationOrder.push_back(window);

    w.form1->attachWindows(w.form3.get(), w.form2.get());
    return w;
}

int runProgram(int argc, char** argv, const shell::WindowedProgram& program)
{
    return runProgramWindows(argc, argv, program.icon,
                             [&program] { return createTableWindows(*program.table, kernel::executablePath().parent_path()); });
}

} // namespace table_family
