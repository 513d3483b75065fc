// Which OpenGL the programs draw with. By default the toolkit's choice: on Windows
// the system's OpenGL when its driver offers 2.0 or later, otherwise the software
// OpenGL shipped beside the programs (opengl32sw.dll, Mesa); elsewhere the system's.
// A computer whose driver draws wrongly can be told to use the software one:
//   program --opengl=software     (or the toolkit's own QT_OPENGL=software)
// and `--opengl=system` insists on the system's driver.
#pragma once

#include <string>

namespace shell {

enum class OpenGLChoice { automatic, software, system };

// The choice the command line asks for; an unknown value is said on the standard
// error stream and leaves the choice automatic.
OpenGLChoice openGLChoice(int argc, char** argv);

// Makes the choice; must run before the application object exists.
void applyOpenGLChoice(OpenGLChoice choice);

// "softpipe — 3.3 (Compatibility Profile) Mesa 22.3.6": the current context's
// renderer and version, for the line the programs write when their first OpenGL
// panel starts.
std::string currentOpenGLDescription();

} // namespace shell
