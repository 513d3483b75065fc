/*
 * Builds the windows of a table program and runs it. The main window comes first, because the
 * others are given pointers to it or to its data, and it learns of them once they exist. A failure
 * while building ends the program with a message and exit code 1.
 */
#include "startup.h"

#include <QDialog>

#include "main_window.h"
#include "parameter_window.h"
#include "result_views.h"
#include "toolkit.h"
#include "visualization_window.h"

using namespace kernel;

// Defaulted here, where the window headers are included: destroying or moving the owning pointers
// needs the complete types.
TableWindows::TableWindows() = default;
TableWindows::~TableWindows() = default;
TableWindows::TableWindows(TableWindows&&) noexcept = default;
TableWindows& TableWindows::operator=(TableWindows&&) noexcept = default;

TableWindows createTableWindows(const TableProgram& program, const QString& folder)
{
    TableWindows w;
    w.form1 = std::make_unique<TForm1>(program, folder);
    w.creationOrder.push_back(w.form1.get());
    w.form3 = std::make_unique<TForm3>(program.instrument, program.parameterScrollHeight, w.form1.get());
    w.creationOrder.push_back(w.form3.get());
    w.form2 = std::make_unique<TForm2>(
        program, PlaybackState{&w.form1->playIndex, w.form1->Timer1, &w.form1->held, &w.form1->series}, w.form1.get());
    w.creationOrder.push_back(w.form2.get());

    // The lambda below captures the window's own address, not `w`, which is returned to the
    // caller; the window stays put when its owner moves.
    TForm1* main = w.form1.get();
    ResultViews views = createResultViews(program.views, program.instrument.seriesNames,
                                          RunView{&main->series, [main] { return runSettingsOf(main->held); }},
                                          w.form2.get());
    w.form8 = std::move(views.graphs);
    w.creationOrder.push_back(w.form8.get());
    w.form5 = std::move(views.phase);
    w.creationOrder.push_back(w.form5.get());
    w.form9 = std::move(views.chooser);
    w.creationOrder.push_back(w.form9.get());

    w.form1->attachWindows(w.form3.get(), w.form2.get());
    w.form2->graphsWindow = w.form8.get();
    w.form2->phaseWindow = w.form5.get();
    return w;
}

int runTableProgram(int argc, char** argv, const TableProgram& program)
{
    // Before the application object, since Qt may create shared OpenGL state along with it.
    requestCompatibilityOpenGL();
    ToolkitApplication app(argc, argv);
    // Declared after `app`, so the windows are destroyed before it.
    TableWindows windows;
    try {
        windows = createTableWindows(program, applicationFolder());
    } catch (const std::exception& error) {
        showError(nullptr, error);
        return 1;
    }
    windows.form1->show();
    return app.exec();
}
