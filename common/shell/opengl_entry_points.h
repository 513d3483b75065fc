// Where an OpenGL function of the current context lives: the address the context's
// library gives for `name`, or null when no context is current.
#pragma once

namespace shell {

void* openGLEntryPoint(const char* name);

} // namespace shell
