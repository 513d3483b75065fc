// The OpenGL functions the programs call, for Windows. Qt on Windows chooses at run
// time between the system's OpenGL (opengl32.dll: a vendor's driver, or Microsoft's
// OpenGL 1.1 without one) and the software OpenGL shipped beside the programs
// (opengl32sw.dll), and makes its contexts with the one it chose. A direct call into
// the system's opengl32.dll then draws into no context at all when Qt chose the
// software one. So the programs link no opengl32: each function below forwards to
// the one of the current context's library, looked up once.
//
// Calls compiled against the system's header go through an import pointer,
// __imp_<name>; each function's pointer is defined here under that name too.

// Plain declarations from <GL/gl.h>, without dllimport and without <windows.h>.
#define WINGDIAPI
#define APIENTRY __stdcall
#include <GL/gl.h>

#include "common/shell/opengl_entry_points.h"

#define GYRO_OPENGL_FUNCTIONS(X) \
    X(void, glBegin, (GLenum mode), (mode)) \
    X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture)) \
    X(void, glBitmap, (GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte *bitmap), (width, height, xorig, yorig, xmove, ymove, bitmap)) \
    X(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor)) \
    X(void, glCallList, (GLuint list), (list)) \
    X(void, glCallLists, (GLsizei n, GLenum type, const GLvoid *lists), (n, type, lists)) \
    X(void, glClear, (GLbitfield mask), (mask)) \
    X(void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha), (red, green, blue, alpha)) \
    X(void, glColor3f, (GLfloat red, GLfloat green, GLfloat blue), (red, green, blue)) \
    X(void, glColor3fv, (const GLfloat *v), (v)) \
    X(void, glDeleteLists, (GLuint list, GLsizei range), (list, range)) \
    X(void, glDisable, (GLenum cap), (cap)) \
    X(void, glDrawPixels, (GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid *pixels), (width, height, format, type, pixels)) \
    X(void, glEnable, (GLenum cap), (cap)) \
    X(void, glEnd, (void), ()) \
    X(void, glEndList, (void), ()) \
    X(void, glFinish, (void), ()) \
    X(GLuint, glGenLists, (GLsizei range), (range)) \
    X(void, glGenTextures, (GLsizei n, GLuint *textures), (n, textures)) \
    X(const GLubyte *, glGetString, (GLenum name), (name)) \
    X(void, glLightModeli, (GLenum pname, GLint param), (pname, param)) \
    X(void, glLightfv, (GLenum light, GLenum pname, const GLfloat *params), (light, pname, params)) \
    X(void, glLineWidth, (GLfloat width), (width)) \
    X(void, glListBase, (GLuint base), (base)) \
    X(void, glLoadIdentity, (void), ()) \
    X(void, glMaterialf, (GLenum face, GLenum pname, GLfloat param), (face, pname, param)) \
    X(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat *params), (face, pname, params)) \
    X(void, glMatrixMode, (GLenum mode), (mode)) \
    X(void, glNewList, (GLuint list, GLenum mode), (list, mode)) \
    X(void, glNormal3f, (GLfloat nx, GLfloat ny, GLfloat nz), (nx, ny, nz)) \
    X(void, glNormal3fv, (const GLfloat *v), (v)) \
    X(void, glOrtho, (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar), (left, right, bottom, top, zNear, zFar)) \
    X(void, glPixelStorei, (GLenum pname, GLint param), (pname, param)) \
    X(void, glPopMatrix, (void), ()) \
    X(void, glPushMatrix, (void), ()) \
    X(void, glRasterPos2d, (GLdouble x, GLdouble y), (x, y)) \
    X(void, glRasterPos2f, (GLfloat x, GLfloat y), (x, y)) \
    X(void, glRasterPos3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z)) \
    X(void, glRasterPos3fv, (const GLfloat *v), (v)) \
    X(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z)) \
    X(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z)) \
    X(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t)) \
    X(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param)) \
    X(void, glTexImage2D, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const GLvoid *pixels), (target, level, internalformat, width, height, border, format, type, pixels)) \
    X(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param)) \
    X(void, glTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z)) \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z)) \
    X(void, glVertex2f, (GLfloat x, GLfloat y), (x, y)) \
    X(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z)) \
    X(void, glVertex3fv, (const GLfloat *v), (v)) \
    X(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

namespace {

// The current context's function, found once; none (and the call skipped) while no
// context is current, which the panels never do.
template <class Function>
Function* entry(Function*& cached, const char* name)
{
    if (!cached)
        cached = reinterpret_cast<Function*>(shell::openGLEntryPoint(name));
    return cached;
}

} // namespace

#define GYRO_FORWARD(result, name, parameters, arguments) \
    extern "C" result APIENTRY name parameters \
    { \
        using Result = result; \
        using Function = Result APIENTRY parameters; \
        static Function* function = nullptr; \
        if (Function* f = entry(function, #name)) \
            return f arguments; \
        return Result(); \
    } \
    extern "C" { \
    result(APIENTRY* __imp_##name) parameters = name; \
    }

GYRO_OPENGL_FUNCTIONS(GYRO_FORWARD)
