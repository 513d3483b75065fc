#include "common/shell/scene_kit.h"

#include <QOpenGLContext>

#include "common/shell/opengl_panel.h"

void ShapeLists::cylinder(double base, double top, double height, int slices, int stacks, bool textured)
{
    draw({Kind::cylinder, base, top, height, slices, stacks, textured});
}

void ShapeLists::disk(double inner, double outer, int slices, int loops)
{
    draw({Kind::disk, inner, outer, 0, slices, loops, false});
}

void ShapeLists::sphere(double radius, int slices, int stacks)
{
    draw({Kind::sphere, radius, 0, 0, slices, stacks, false});
}

void ShapeLists::draw(const Key& key)
{
    // Lists live and die with their context; a new one starts the cache afresh.
    const void* context = QOpenGLContext::currentContext();
    if (context != context_) {
        lists_.clear();
        context_ = context;
    }
    auto it = lists_.find(key);
    if (it == lists_.end()) {
        const GLuint list = glGenLists(1);
        if (list == 0)
            return;
        Quadric q;
        gluQuadricTexture(q, key.textured ? GL_TRUE : GL_FALSE);
        glNewList(list, GL_COMPILE);
        switch (key.kind) {
        case Kind::cylinder: gluCylinder(q, key.a, key.b, key.c, key.slices, key.stacks); break;
        case Kind::disk: gluDisk(q, key.a, key.b, key.slices, key.stacks); break;
        case Kind::sphere: gluSphere(q, key.a, key.slices, key.stacks); break;
        }
        glEndList();
        it = lists_.emplace(key, list).first;
    }
    glCallList(it->second);
}

void drawArrow(GLUquadric* q, double ra, double la, double rb, bool closeShaft)
{
    if (closeShaft)
        gluDisk(q, 0, ra, 20, 20);
    gluCylinder(q, ra, ra, la, 10, 10);
    glTranslated(0, 0, la);
    gluCylinder(q, rb, 0, 10, 10, 10);
    gluDisk(q, 0, rb, 20, 20);
}

void setTwoSidedLight(const PointLight& light)
{
    glLightfv(GL_LIGHT0, GL_POSITION, light.position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, light.ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, light.diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, light.specular);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

void drawAxes(OpenGLPanel& panel, const float (&lines)[3][2][3], const AxisLetter (&letters)[3])
{
    glColor3f(0, 0, 0);
    glBegin(GL_LINES);
    for (const auto& line : lines) {
        glVertex3fv(line[0]);
        glVertex3fv(line[1]);
    }
    glEnd();
    glDisable(GL_LIGHTING);
    glColor3f(0, 0, 0);
    for (const AxisLetter& l : letters)
        drawTextAt(panel, nullptr, l.at[0], l.at[1], l.at[2], l.letter);
}

void drawTextAt(OpenGLPanel& panel, const OpenGLFont2D* font, float x, float y, float z, std::string_view text)
{
    glRasterPos3f(x, y, z);
    panel.Draw2DText(font ? font : panel.panelFont(), text);
}

const OpenGLFont2D* GreekFont::get(OpenGLPanel& panel, const QFont& symbolFont)
{
    if (!font_ || panel_ != &panel) {
        font_ = panel.Create2DFont(symbolFont, 32, 96);
        panel_ = &panel;
    }
    return font_;
}
