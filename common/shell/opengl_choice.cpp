/*
 * Reads the OpenGL choice from the command line, turns it into Qt attributes and an environment
 * variable, and describes the context that results. The first two steps belong before the
 * application object; the description needs a current context.
 */
#include "common/shell/opengl_choice.h"

#include <cstdio>
#include <string_view>

#include <GL/gl.h>
#include <QCoreApplication>
#include <QtGlobal>

namespace shell {

OpenGLChoice openGLChoice(int argc, char** argv)
{
    constexpr std::string_view option = "--opengl=";
    OpenGLChoice choice = OpenGLChoice::automatic;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, option.size()) != option)
            continue;
        const std::string_view value = argument.substr(option.size());
        // Later options override earlier ones, but an unknown value changes nothing: software
        // followed by a misspelt one stays software.
        if (value == "software")
            choice = OpenGLChoice::software;
        else if (value == "system")
            choice = OpenGLChoice::system;
        else
            std::fprintf(stderr, "Неизвестный выбор OpenGL «%.*s»: возможны --opengl=software и --opengl=system.\n",
                         static_cast<int>(value.size()), value.data());
    }
    return choice;
}

void applyOpenGLChoice(OpenGLChoice choice)
{
    switch (choice) {
    // Nothing is set, so QT_OPENGL and Qt's defaults still decide.
    case OpenGLChoice::automatic:
        break;
    case OpenGLChoice::software:
        // Windows: Qt loads opengl32sw.dll; Mesa elsewhere: its software rasteriser.
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
        break;
    case OpenGLChoice::system:
        QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
        break;
    }
}

std::string currentOpenGLDescription()
{
    const auto text = [](GLenum name) {
        // glGetString returns null when no context is current, which shows as a question mark.
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_RENDERER) + " — " + text(GL_VERSION);
}

} // namespace shell
