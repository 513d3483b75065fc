#include "scene_kit.h"

#include "opengl_panel.h"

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
