/*
 * Looks OpenGL functions up through whichever context is current on the calling thread at that
 * moment.
 */
#include "common/shell/opengl_entry_points.h"

#include <QOpenGLContext>

namespace shell {

void* openGLEntryPoint(const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

} // namespace shell
