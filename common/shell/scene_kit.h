// Drawing pieces the instrument scenes share: arrows built from cylinders and cones,
// text at a raster position, and the Greek-letter font built once per panel.
#pragma once

#include <compare>
#include <map>
#include <string_view>

#include <GL/gl.h>

#include "common/shell/quadrics.h"

class QFont;

namespace shell {

class OpenGLPanel;
struct OpenGLFont2D;

// Display lists of the round shapes a scene draws at every frame, each compiled at its
// first use in the current OpenGL context: the same calls replayed, the same
// picture, without the vertices being computed and handed over one by one again.
// Shapes face out with smooth normals, textured when asked for.
class ShapeLists {
public:
    ShapeLists() = default;
    ShapeLists(const ShapeLists&) = delete;
    ShapeLists& operator=(const ShapeLists&) = delete;

    void cylinder(double base, double top, double height, int slices, int stacks, bool textured = false);
    void disk(double inner, double outer, int slices, int loops);
    void sphere(double radius, int slices, int stacks);

private:
    enum class Kind { cylinder, disk, sphere };
    struct Key {
        Kind kind;
        double a, b, c;
        int slices, stacks;
        bool textured;
        auto operator<=>(const Key&) const = default;
    };
    void draw(const Key& key);

    const void* context_ = nullptr;   // the context the lists belong to
    std::map<Key, GLuint> lists_;
};

// An arrow along local +z: optionally a disk of radius ra closing the shaft, a
// cylinder of radius ra and length la, then at la a cone of base radius rb and
// length 10 with a disk closing its base. Shaft and cone of 10 slices, disks of 20;
// the cone in 10 stacks, the shaft and disks in one.
void drawArrow(double ra, double la, double rb, bool closeShaft);

// Whether a solid gives its faces their outward normals, or leaves the current
// normal to all of them.
enum class Normals { outward, none };

// The axis-parallel box from (-x, -y, -z) to (x, y, z).
void drawBox(float x, float y, float z, Normals normals);

// A rectangular frame ring: outer edge +-outerU by +-outerV, inner edge +-innerU by
// +-innerV, halfThickness either side of its plane, in the plane z = 0 (u along x,
// v along y) or y = 0 (u along x, v along z): outer wall, inner wall, then the
// two flat faces.
struct FrameRing {
    float outerU, outerV, innerU, innerV, halfThickness;
    enum class Plane { xy, xz } plane;
};
void drawFrameRing(const FrameRing& ring, Normals normals);

// Light 0 with its position and colours, and two-sided lighting.
struct PointLight {
    GLfloat position[4];
    GLfloat ambient[4];
    GLfloat diffuse[4];
    GLfloat specular[4];
};
void setTwoSidedLight(const PointLight& light);

// The coordinate axes as three black lines, each from its first point to its
// second, then their letters in black with the panel font, lighting off.
struct AxisLetter {
    const char* letter;
    float at[3];
};
void drawAxes(OpenGLPanel& panel, const float (&lines)[3][2][3], const AxisLetter (&letters)[3]);

// Text with the given font (the panel's own when null) at a raster position, in the
// current colour.
void drawTextAt(OpenGLPanel& panel, const OpenGLFont2D* font, float x, float y, float z, std::string_view text);

// The bitmap font of the window's "Symbol" face, built the first time it is needed
// and reused by later paints.
class GreekFont {
public:
    const OpenGLFont2D* get(OpenGLPanel& panel, const QFont& symbolFont);

private:
    const OpenGLFont2D* font_ = nullptr;
    const OpenGLPanel* panel_ = nullptr;
};

} // namespace shell
