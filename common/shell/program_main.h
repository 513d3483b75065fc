// A windowed program's main function, for both families: the OpenGL asked for on the
// command line, the toolkit, the program's
// windows (an error while making them is shown and ends the program), its main
// window shown, and the event loop until that window closes.
#pragma once

#include <exception>

#include "common/shell/opengl_choice.h"
#include "common/shell/program_icon.h"
#include "common/shell/toolkit.h"

namespace shell {

// `createWindows()` returns the program's windows, `main` the main one; they live
// until the event loop ends.
template <class CreateWindows>
int runProgramWindows(int argc, char** argv, const IconLook& icon, CreateWindows createWindows)
{
    applyOpenGLChoice(openGLChoice(argc, argv));
    requestCompatibilityOpenGL();
    ToolkitApplication app(argc, argv);
    app.setWindowIcon(programIcon(icon));
    decltype(createWindows()) windows;
    try {
        windows = createWindows();
    } catch (const std::exception& error) {
        showError(nullptr, error);
        return 1;
    }
    windows.main->show();
    return app.exec();
}

} // namespace shell
