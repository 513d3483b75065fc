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
