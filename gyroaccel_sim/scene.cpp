/*
 * Draws one recorded sample of the motion as an OpenGL scene: axes, arrows for the base motions
 * that are present, the suspension and the sensing element. For each frame, paint turns the sample
 * at the play position into one scaled displacement and hands it to the suspension and the
 * element, so that both stay joined. The suspension is either four springs or two rods, as the
 * user's choice says. The drawing steps share OpenGL's current colour, lighting switch and matrix,
 * so their order matters and each matrix push needs its pop. The curves themselves come from the
 * scene geometry functions, which make no OpenGL calls.
 */
#include "gyroaccel_sim/scene.h"

#include <cmath>


#include "common/shell/opengl_panel.h"
#include "common/shell/scene_kit.h"
#include "gyroaccel_sim/parameters.h"
#include "gyroaccel_sim/scene_geometry.h"

using namespace shell;

namespace gyroaccel {

namespace {

// A lit box of the given sizes, centred at the origin.
void drawBox(float sx, float sy, float sz)
{
    // The shared function takes half sizes, so a size of 60 reaches from -30 to 30. The shell::
    // qualifier is needed to reach it past the function of the same name here.
    shell::drawBox(sx / 2, sy / 2, sz / 2, Normals::outward);
}

// The coil starts at the local origin and runs along local +y; endOffset shifts its far end along
// local x. Callers turn the matrix first so that +y points at the element.
void drawSpring(float length, float endOffset)
{
    glBegin(GL_LINE_STRIP);
    for (const auto& v : springVertices(length, 5, 5, endOffset))
        glVertex3fv(v.data());
    glEnd();
}

// One rod from its base plate: four faces of a 4 x 4 section along the bent centre
// line; `direction` is +1 for the lower rod, -1 for the upper one.
void drawRod(const ScaledDisplacement& d, float direction)
{
    // The undeformed steps are the same for each frame and both rods, so they are computed once;
    // only the bend below depends on the sample.
    static const std::array<RodStep, kRodSteps> steps = rodSteps();
    // Each face is given by the x, y corners of its two long edges, which the strip joins step by
    // step.
    const float faces[4][2][2] = {{{-2, 2}, {2, 2}}, {{-2, -2}, {2, -2}}, {{-2, -2}, {-2, 2}}, {{2, -2}, {2, 2}}};
    for (const auto& face : faces) {
        glBegin(GL_QUAD_STRIP);
        // Two vertices a step make the strip: 50 steps give 49 quads on each face. The factor q is
        // 0 at the plate and about 0.999 at the last step, so the rod's free end follows the
        // element almost fully.
        for (const RodStep& s : steps) {
            const float dx = s.q * d.Xs, dy = s.q * d.Ys;
            glVertex3f(dx + face[0][0], dy + face[0][1], direction * s.z);
            glVertex3f(dx + face[1][0], dy + face[1][1], direction * s.z);
        }
        glEnd();
    }
}

class Scene : public InstrumentScene {
public:
    std::vector<SceneChoice> choices() const override
    {
        // The order of the items is their meaning in paint: index 0 draws springs, any other index
        // the rods.
        return {{.name = "suspensionGroup", .caption = "Тип подвеса", .items = {"Пружины", "Стержень"}}};
    }

    void setLights() override
    {
        const GLfloat diffuse[4] = {0.7f, 0.7f, 0.7f, 1};
        // The fourth component 0 makes this a directional light, shining from (0, 10, 100) at
        // infinite distance. OpenGL transforms the position by the modelview matrix current at
        // this call, so the light's direction depends on when this is called.
        const GLfloat position[4] = {0, 10, 100, 0};
        const GLfloat spot[3] = {-10, -10, -10};
        glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
        glMaterialf(GL_FRONT, GL_SHININESS, 100);
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spot);
    }

    void paint(const SceneFrame& c) override
    {
        const OpenGLFont2D* greek = greek_.get(c.panel, c.symbolFont);
        drawAxes(c.panel, {{{-120, 0, 0}, {120, 0, 0}}, {{0, 0, 0}, {0, 100, 0}}, {{0, 0, -50}, {0, 0, 110}}},
                 {{"X", {110, -5, 0}}, {"Z", {0, -5, 120}}, {"Y", {-5, 110, 0}}});
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);

        drawBaseMotionArrows(c, greek);

        // Y goes before X in the arguments, and scales follow the order of the program's scale
        // bars: 0 for Y, 1 for X. playIndex must lie within the recorded samples.
        const ScaledDisplacement d =
            scaledDisplacement(c.series[series::Y][c.playIndex], c.series[series::X][c.playIndex], c.scales[0], c.scales[1]);
        // "Тип подвеса": springs or a rod.
        if (c.choices.empty() || c.choices[0] == 0)
            drawSprings(d);
        else
            drawRods(d);

        // The sensing element.
        glEnable(GL_LIGHTING);
        glColor3f(0.9f, 0.8f, 0.3f);
        glPushMatrix();
        // Only X and Y move the element; it stays at z = 0, where the springs and rods are laid
        // out to meet it.
        glTranslatef(d.Xs, d.Ys, 0);
        drawBox(60, 60, 60);
        glPopMatrix();
    }

private:
    struct Arrow {
        // The arrow is drawn if at least one of these parameters is not zero. An initializer_list
        // does not own its elements; they last here because the table of arrows is static.
        std::initializer_list<Param> shownWhen;
        float move[3];
        float turnAxis[3];   // 90 degrees about it; none when zero
        // Label position in the arrow's own axes, after the move and the turn.
        float raster[3];
        bool omega;
        const char* label;
        float colour[3];
        float ra, la, rb;
    };

    void drawBaseMotionArrows(const SceneFrame& c, const OpenGLFont2D* greek)
    {
        // The quarter turns carry local +z onto the axis concerned: 90 degrees about +y gives +x,
        // and 90 degrees about -x gives +y.
        static const Arrow arrows[] = {
            {{OM}, {0, 0, 40}, {0, 0, 0}, {0, 10, 35}, true, "", {1, 0, 0}, 3, 25, 5},
            {{Vz0, Bz, Az}, {0, 0, 75}, {0, 0, 0}, {0, 10, 35}, false, "Vz", {0, 0, 1}, 2, 20, 4},
            {{Vx0, Bx, Ax}, {75, 0, 0}, {0, 1, 0}, {0, 5, 5}, false, "Vx", {0, 0, 1}, 2, 10, 4},
            {{OMx0, Ex, Dx}, {55, 0, 0}, {0, 1, 0}, {0, 5, 5}, true, "x", {0, 1, 0}, 2, 10, 4},
            {{Vy0, By, Ay}, {0, 75, 0}, {-1, 0, 0}, {5, 0, 0}, false, "Vy", {0, 0, 1}, 2, 10, 4},
            {{OMy0, Ey, Dy}, {0, 55, 0}, {-1, 0, 0}, {5, 0, 0}, true, "y", {0, 1, 0}, 2, 10, 4},
        };
        for (const Arrow& a : arrows) {
            // With By = 10 and Vy0 = Ay = 0, for example, the Vy arrow is still shown, as the base
            // then gains speed along Y.
            bool shown = false;
            for (Param p : a.shownWhen)
                shown = shown || c.parameters[p] != 0.0f;
            if (!shown)
                continue;
            glPushMatrix();
            glTranslatef(a.move[0], a.move[1], a.move[2]);
            // A zero axis has no direction to turn about, so such rows skip the rotation.
            if (a.turnAxis[0] != 0 || a.turnAxis[1] != 0 || a.turnAxis[2] != 0)
                glRotatef(90, a.turnAxis[0], a.turnAxis[1], a.turnAxis[2]);
            // glRasterPos stores the current colour, lit if lighting is on, for the text that
            // follows. Lighting therefore goes off and black is set before it; changing the colour
            // after it would not affect the label.
            glDisable(GL_LIGHTING);
            glColor3f(0, 0, 0);
            glRasterPos3fv(a.raster);
            if (a.omega)
                c.panel.Draw2DText(greek, "W");   // the Greek capital omega
            c.panel.Draw2DText(a.label);
            glEnable(GL_LIGHTING);
            glColor3fv(a.colour);
            drawArrow(a.ra, a.la, a.rb, true);
            glPopMatrix();
        }
    }

    static void drawSprings(const ScaledDisplacement& d)
    {
        struct Spring {
            float anchor[3], box[3], inward[3], turnAngle, turnAxis[3], length, offset;
        };
        // Built anew on each call because lengths and offsets depend on the sample. A block's
        // inner face is at 95 and the element's at 30, hence the rest length 65; with Xs = 10 the
        // left spring is 75 long and the right one 55. The left offset is -Ys because its turn
        // maps local +x to -y; the top spring turns about x, which leaves the sign of Xs alone.
        const Spring springs[4] = {
            {{-100, 0, 0}, {10, 30, 30}, {5, 0, 0}, 90, {0, 0, -1}, 65 + d.Xs, -d.Ys},
            {{100, 0, 0}, {10, 30, 30}, {-5, 0, 0}, 90, {0, 0, 1}, 65 - d.Xs, d.Ys},
            {{0, -100, 0}, {30, 10, 30}, {0, 5, 0}, 0, {0, 0, 1}, 65 + d.Ys, d.Xs},
            {{0, 100, 0}, {30, 10, 30}, {0, -5, 0}, 180, {1, 0, 0}, 65 - d.Ys, d.Xs},
        };
        for (const Spring& s : springs) {
            glPushMatrix();
            glTranslatef(s.anchor[0], s.anchor[1], s.anchor[2]);
            glColor3f(0.5f, 0.8f, 0);
            drawBox(s.box[0], s.box[1], s.box[2]);
            glColor3f(0, 0, 0);
            glPushMatrix();
            // Moves from the block's centre to its inner face, half of its thickness of 10.
            glTranslatef(s.inward[0], s.inward[1], s.inward[2]);
            if (s.turnAngle != 0)
                glRotatef(s.turnAngle, s.turnAxis[0], s.turnAxis[1], s.turnAxis[2]);
            drawSpring(s.length, s.offset);
            glPopMatrix();
            glPopMatrix();
        }
    }

    static void drawRods(const ScaledDisplacement& d)
    {
        // The plates stand at z = -120 and 120, and the rod's direction is the opposite of side,
        // so both rods run towards the element.
        for (float side : {-1.0f, 1.0f}) {
            glPushMatrix();
            glTranslatef(0, 0, 120 * side);
            glColor3f(0.5f, 0.8f, 0);
            drawBox(30, 30, 10);
            glColor3f(0.5f, 0, 0.5f);
            // drawRod gives no normals, so lighting would shade it by whatever normal was set
            // last; it is switched back on for the next plate.
            glDisable(GL_LIGHTING);
            drawRod(d, -side);
            glEnable(GL_LIGHTING);
            glPopMatrix();
        }
    }

    // Kept between frames; paint asks it for the font on each call.
    GreekFont greek_;
};

} // namespace

std::unique_ptr<InstrumentScene> createScene()
{
    return std::make_unique<Scene>();
}

} // namespace gyroaccel
