// GoogleTest main for window tests: an OpenGL compatibility context is requested
// and the toolkit application exists before any test runs.
#include <gtest/gtest.h>

#include "toolkit.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    requestCompatibilityOpenGL();
    ToolkitApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
