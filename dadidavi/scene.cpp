#include "dadidavi/scene.h"

#include "common/shell/opengl_panel.h"
#include "common/shell/scene_kit.h"
#include "dadidavi/parameters.h"
#include "dadidavi/scene_geometry.h"

using namespace shell;

namespace dadidavi {

namespace {

// An element: a block 10 x 60 x 60 centred at the origin, a quad strip around the
// faces parallel to x, then the faces at x = 5 and x = -5.
void drawElement()
{
    const float around[5][2] = {{30, 30}, {-30, 30}, {-30, -30}, {30, -30}, {30, 30}};
    glBegin(GL_QUAD_STRIP);
    for (const auto& p : around) {
        glVertex3f(-5, p[0], p[1]);
        glVertex3f(5, p[0], p[1]);
    }
    glEnd();
    glBegin(GL_QUADS);
    for (float x : {5.0f, -5.0f})
        for (int i = 0; i < 4; ++i)
            glVertex3f(x, around[i][0], around[i][1]);
    glEnd();
}

// A band 4 wide in x along its two edges: its face, then its sides at x + 2 and x - 2.
void drawBand(const BandEdges& band)
{
    glBegin(GL_QUAD_STRIP);
    for (const auto& p : band.outer) {
        glVertex3f(p[0] - 2, p[1], p[2]);
        glVertex3f(p[0] + 2, p[1], p[2]);
    }
    for (const auto& p : band.inner) {
        glVertex3f(p[0] - 2, p[1], p[2]);
        glVertex3f(p[0] + 2, p[1], p[2]);
    }
    glEnd();
    for (float side : {2.0f, -2.0f}) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 4; ++i) {
            const auto& o = band.outer[i];
            const auto& n = band.inner[3 - i];
            glVertex3f(o[0] + side, o[1], o[2]);
            glVertex3f(n[0] + side, n[1], n[2]);
        }
        glEnd();
    }
}

class Scene : public InstrumentScene {
public:
    void setLights() override
    {
        setTwoSidedLight({{150, 100, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.9f, 0.9f, 0.9f, 1}, {1, 1, 1, 1}});
    }

    void paint(const SceneFrame& c) override
    {
        const OpenGLFont2D* greek = greek_.get(c.panel, c.symbolFont);
        drawAxes(c.panel, {{{0, 0, 0}, {100, 0, 0}}, {{0, 0, 0}, {0, 100, 0}}, {{0, 0, -135}, {0, 0, 135}}},
                 {{"Y", {110, -5, 0}}, {"X", {0, -5, 140}}, {"Z", {-5, 110, 0}}});
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);

        if (c.parameters[baseRate] != 0.0f)
            drawBaseRateArrow(c.panel, greek);
        const int j = c.playIndex;
        drawMovingPart(scaledMotion(c.series[series::x1][j], c.series[series::x2][j], c.series[series::y1][j],
                                       c.series[series::y2][j], c.series[series::Fi][j], c.scales[0], c.scales[1],
                                       c.scales[2]));
        drawBase();
    }

private:
    // The base rate: a red arrow up the output axis with its letter.
    static void drawBaseRateArrow(OpenGLPanel& panel, const OpenGLFont2D* greek)
    {
        glPushMatrix();
        glRotatef(90, -1, 0, 0);
        glDisable(GL_LIGHTING);
        glColor3f(0, 0, 0);
        drawTextAt(panel, greek, 0, 5, 30, "W");
        glEnable(GL_LIGHTING);
        glColor3f(1, 0, 0);
        drawArrow(3, 25, 5, false);
        glPopMatrix();
    }

    // The elements, their bands and the frame's axle stubs, turned by Fi about the
    // output axis.
    static void drawMovingPart(const ScaledMotion& m)
    {
        glPushMatrix();
        glRotatef(m.fiDeg, 0, -1, 0);
        glColor3f(0.5f, 1, 0.5f);
        const float elements[2][2] = {{m.sY1, m.sX1 + 100}, {m.sY2, m.sX2 - 100}};   // (x, z)
        for (const auto& at : elements) {
            glPushMatrix();
            glTranslatef(at[0], 0, at[1]);
            drawElement();
            glPopMatrix();
        }
        glColor3f(1, 1, 0.5f);
        drawBand(upperBand(m.sX1, m.sX2, m.sY1, m.sY2));
        glPushMatrix();
        glRotatef(180, 0, 0, 1);
        drawBand(upperBand(m.sX1, m.sX2, -m.sY1, -m.sY2));   // the lower band
        glPopMatrix();
        glColor3f(0.5f, 1, 0.5f);
        glPushMatrix();
        glTranslatef(70, 0, 0);
        glRotatef(90, -1, 0, 0);
        drawCylinder(2, 2, 20, 10, 1);
        glPopMatrix();
        glPushMatrix();
        glTranslatef(-70, 0, 0);
        glRotatef(90, 1, 0, 0);
        drawCylinder(2, 2, 20, 10, 1);
        glPopMatrix();
        glPopMatrix();
    }

    // The fixed base: a slab with a red top.
    static void drawBase()
    {
        glPushMatrix();
        glTranslatef(-90, 0, 0);
        glScalef(10, 10, 10);
        glColor3f(0.5f, 0.5f, 0.5f);
        const float around[5][2] = {{5, 5}, {-5, 5}, {-5, -5}, {5, -5}, {5, 5}};
        glBegin(GL_QUAD_STRIP);
        for (const auto& p : around) {
            glVertex3f(p[0], -2, p[1]);
            glVertex3f(p[0], 0, p[1]);
        }
        glEnd();
        glColor3f(1, 0, 0);
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i)
            glVertex3f(around[i][0], 0, around[i][1]);
        glEnd();
        glPopMatrix();
    }

    GreekFont greek_;
};

} // namespace

std::unique_ptr<InstrumentScene> createScene()
{
    return std::make_unique<Scene>();
}

} // namespace dadidavi
