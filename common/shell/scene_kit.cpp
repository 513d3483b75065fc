/*
 * Immediate-mode OpenGL drawing for the scenes, so a context must be current at each call.
 * ShapeLists turns a request into a key, compiles a display list for a key it has not met and
 * replays the list after that; the free functions send their vertices anew at each call. They draw
 * under the caller's matrix and lighting, and some leave state changed: drawArrow moves the
 * matrix, drawAxes ends with lighting off and black as the colour.
 */
#include "common/shell/scene_kit.h"

#include <QOpenGLContext>

#include "common/shell/opengl_panel.h"

namespace shell {

void ShapeLists::cylinder(double base, double top, double height, int slices, int stacks, bool textured)
{
    draw({Kind::cylinder, base, top, height, slices, stacks, textured});
}

// The loops travel in the key's stacks field and come back out of it in draw(). The fields a shape
// does not use are fixed at zero, so that equal shapes give equal keys.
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
    // glDeleteLists would act on the context now current, not on the one the lists were made in,
    // so the map is just emptied.
    if (context != context_) {
        lists_.clear();
        context_ = context;
    }
    auto it = lists_.find(key);
    if (it == lists_.end()) {
        // Zero means that no list could be made: the shape is left out this time, and since
        // nothing is stored the next call tries again.
        const GLuint list = glGenLists(1);
        if (list == 0)
            return;
        const auto texture = key.textured ? TextureCoordinates::made : TextureCoordinates::none;
        // GL_COMPILE records without drawing, so a first use also gets its picture from the
        // glCallList at the end.
        glNewList(list, GL_COMPILE);
        switch (key.kind) {
        case Kind::cylinder: drawCylinder(key.a, key.b, key.c, key.slices, key.stacks, texture); break;
        case Kind::disk: drawDisk(key.a, key.b, key.slices, key.stacks, texture); break;
        case Kind::sphere: drawSphere(key.a, key.slices, key.stacks, texture); break;
        }
        glEndList();
        it = lists_.emplace(key, list).first;
    }
    glCallList(it->second);
}

// Leaves the matrix moved by la along z; a caller that draws on in the old frame has to save and
// restore it. With la = 30 the shaft runs from 0 to 30 and the tip lies at 40.
void drawArrow(double ra, double la, double rb, bool closeShaft)
{
    // The flat disks and the straight shaft in one loop or stack, which draw the
    // same surface as more (a software OpenGL lights every vertex, and a disk of
    // twenty loops has 840); the cone keeps its stacks, in which its shading is
    // even around the tip.
    if (closeShaft)
        drawDisk(0, ra, 20, 1);
    drawCylinder(ra, ra, la, 10, 1);
    glTranslated(0, 0, la);
    drawCylinder(rb, 0, 10, 10, 10);
    drawDisk(0, rb, 20, 1);
}

// The arguments are half sizes: (1, 2, 3) gives a box of 2 by 4 by 6 around the origin.
void drawBox(float x, float y, float z, Normals normals)
{
    // With no normals to tell the faces apart, neighbouring sides can share corners: the strip
    // takes 10 vertices where four separate quads take 16. The fifth entry repeats the first
    // corner to close it.
    if (normals == Normals::none) {
        // The four sides as one strip around z, then the faces at -z and +z.
        const float around[5][2] = {{x, y}, {-x, y}, {-x, -y}, {x, -y}, {x, y}};
        glBegin(GL_QUAD_STRIP);
        for (const auto& p : around) {
            glVertex3f(p[0], p[1], -z);
            glVertex3f(p[0], p[1], z);
        }
        glEnd();
        glBegin(GL_QUADS);
        for (float face : {-z, z})
            for (int i = 0; i < 4; ++i)
                glVertex3f(around[i][0], around[i][1], face);
        glEnd();
        return;
    }
    // Corners run counterclockwise seen from outside, for positive half sizes. Row f here belongs
    // to row f of `outward`, so the two tables must keep the same order.
    const float faces[6][4][3] = {
        {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}},       // front
        {{x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}},   // back
        {{x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}},       // right
        {{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}},   // left
        {{-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}},       // top
        {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}},   // bottom
    };
    const float outward[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    glBegin(GL_QUADS);
    for (int f = 0; f < 6; ++f) {
        glNormal3fv(outward[f]);
        for (const auto& v : faces[f])
            glVertex3fv(v);
    }
    glEnd();
}

void drawFrameRing(const FrameRing& ring, Normals normals)
{
    const bool xy = ring.plane == FrameRing::Plane::xy;
    // (u, v) in the ring's plane and w across it, to x, y, z.
    const auto vertex = [xy](float u, float v, float w) { xy ? glVertex3f(u, v, w) : glVertex3f(u, w, v); };
    const auto normal = [xy](float u, float v, float w) { xy ? glNormal3f(u, v, w) : glNormal3f(u, w, v); };
    const float U = ring.outerU, V = ring.outerV, u = ring.innerU, v = ring.innerV, t = ring.halfThickness;
    const float outer[5][2] = {{U, V}, {-U, V}, {-U, -V}, {U, -V}, {U, V}};
    const float inner[5][2] = {{u, v}, {-u, v}, {-u, -v}, {u, -v}, {u, v}};
    // Draws the four walls along one closed edge, from -t to t across the ring. The fifth corner
    // repeats the first, and there j goes back to 0 so that edge[j + 1] stays inside the table.
    auto wall = [&](const float (&edge)[5][2], float normalSign) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 5; ++i) {
            if (normals == Normals::outward) {
                // Normal of the face that starts at this corner: outward or into the opening.
                const int j = i < 4 ? i : 0;
                // An edge runs along one axis, and the coordinate its two corners share gives the
                // normal. For U = 4, V = 3 the edge from (4, 3) to (-4, 3) shares v = 3 and gives
                // (0, 1); the next, from (-4, 3) to (-4, -3), gives (-1, 0). The inner wall's sign
                // of -1 turns both into the opening.
                const float nu = edge[j][0] == edge[j + 1][0] ? (edge[j][0] > 0 ? 1.0f : -1.0f) : 0.0f;
                const float nv = edge[j][1] == edge[j + 1][1] ? (edge[j][1] > 0 ? 1.0f : -1.0f) : 0.0f;
                normal(normalSign * nu, normalSign * nv, 0);
            }
            vertex(edge[i][0], edge[i][1], -t);
            vertex(edge[i][0], edge[i][1], t);
        }
        glEnd();
    };
    wall(outer, 1);
    wall(inner, -1);
    // Zigzagging between the outer and inner corners covers each flat face with four quads and
    // leaves the opening free.
    for (const float w : {t, -t}) {
        if (normals == Normals::outward)
            normal(0, 0, w > 0 ? 1.0f : -1.0f);
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 5; ++i) {
            vertex(outer[i][0], outer[i][1], w);
            vertex(inner[i][0], inner[i][1], w);
        }
        glEnd();
    }
}

// OpenGL transforms the position by the modelview matrix current at this call, so where the caller
// places the call decides whether the light turns with the scene. Switching on GL_LIGHTING and
// GL_LIGHT0 is left to the caller.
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
    // glRasterPos takes over the current colour, lit if lighting is on; off, the letters come out
    // plain black.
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

// Remembers one font for one panel: symbolFont is read just when the font is built, and a call
// with another panel builds anew. The pointer is not freed here.
const OpenGLFont2D* GreekFont::get(OpenGLPanel& panel, const QFont& symbolFont)
{
    if (!font_ || panel_ != &panel) {
        font_ = panel.Create2DFont(symbolFont, 32, 96);
        panel_ = &panel;
    }
    return font_;
}

} // namespace shell
