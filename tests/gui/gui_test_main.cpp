// GoogleTest main for window tests: an OpenGL compatibility context is requested
// and the toolkit application exists before any test runs.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "common/shell/toolkit.h"

using namespace shell;

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The software OpenGL driver is loaded with the first scene window and unloaded
    // when the last context goes, leaving blocks it never freed behind with no
    // module to name in the leak report. Kept loaded, as in the programs (which end
    // with their windows open), its memory is held until exit like any library's.
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (dlopen(driver, RTLD_NOW | RTLD_NODELETE))
            break;
    requestCompatibilityOpenGL();
    ToolkitApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
