#include "gimbal_sim/scene.h"

#include "common/shell/opengl_panel.h"
#include "common/shell/scene_kit.h"
#include "gimbal_sim/parameters.h"
#include "gimbal_sim/scene_geometry.h"

using namespace shell;

namespace gimbal {

namespace {

// An unlit box of the given sizes, centred at the origin.
void drawBox(float sx, float sy, float sz)
{
    shell::drawBox(sx / 2, sy / 2, sz / 2, Normals::none);
}

class Scene : public InstrumentScene {
public:
    void setLights() override
    {
        setTwoSidedLight({{100, -100, 0, 1}, {0.3f, 0.3f, 0.3f, 1}, {0.8f, 0.8f, 0.8f, 1}, {1, 1, 1, 1}});
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
    }

    void paint(const SceneFrame& c) override
    {
        const OpenGLFont2D* greek = greek_.get(c.panel, c.symbolFont);
        drawAxes(c.panel, {{{-120, 0, 0}, {120, 0, 0}}, {{0, 0, 0}, {0, 100, 0}}, {{0, 0, -150}, {0, 0, 150}}},
                 {{"Y", {110, -5, 0}}, {"X", {0, -5, 155}}, {"Z", {-5, 110, 0}}});

        if (c.parameters[baseRate] != 0.0f) {
            glPushMatrix();
            glTranslatef(0, 30, 0);
            glRotatef(90, -1, 0, 0);
            drawTextAt(c.panel, greek, 0, 10, 35, "W");
            glColor3f(1, 0, 0);
            drawArrow(3, 25, 5, true);
            glPopMatrix();
        }
        glEnable(GL_LIGHTING);

        const ScaledAngles angles =
            scaledAngles(c.series[series::beta][c.playIndex], c.series[series::alfa][c.playIndex], c.scales[0], c.scales[1]);

        // Supports with the outer torsion bars, pointing at the frame.
        for (float z : {140.0f, -140.0f}) {
            glPushMatrix();
            glTranslatef(0, 0, z);
            glColor3f(0.5f, 0.8f, 0);
            drawBox(30, 20, 10);
            glColor3f(0.3f, 0.9f, 0.3f);
            if (z > 0)
                glRotatef(180, 1, 0, 0);
            drawCylinder(3, 3, 23, 10, 1);
            glPopMatrix();
        }

        // The frame turned by alfa about the instrument's X axis (drawing z).
        glPushMatrix();
        glRotatef(angles.alfaDeg, 0, 0, 1);
        glColor3f(0.5f, 0.8f, 1);
        // The frame: a ring 20 thick, outer edge x = +-70, z = +-120, inner edge 65, 115.
        drawFrameRing({70, 120, 65, 115, 10, FrameRing::Plane::xz}, Normals::none);
        // Inner torsion bars towards the centre.
        glColor3f(0.3f, 0.9f, 0.3f);
        for (float side : {1.0f, -1.0f}) {
            glPushMatrix();
            glTranslatef(65 * side, 0, 0);
            glRotatef(90, 0, -side, 0);
            drawCylinder(3, 3, 25, 10, 1);
            glPopMatrix();
        }
        // The plate with its mass, turned by beta about the instrument's Y axis.
        glColor3f(0.9f, 0.8f, 0.3f);
        glPushMatrix();
        glRotatef(angles.betaDeg, 1, 0, 0);
        drawBox(80, 10, 160);
        glTranslatef(0, 10, 0);
        glColor3f(0.9f, 0.3f, 0.3f);
        drawBox(40, 20, 80);
        glPopMatrix();
        glPopMatrix();
    }

private:
    GreekFont greek_;
};

} // namespace

std::unique_ptr<InstrumentScene> createScene()
{
    return std::make_unique<Scene>();
}

} // namespace gimbal
