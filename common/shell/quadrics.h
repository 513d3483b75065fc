// Cylinders, cones, disks and spheres in immediate mode, filled, with smooth normals
// facing out: the same vertices, normals and texture coordinates, in the same order
// and the same single-precision arithmetic, as GLU's quadrics with their defaults.
// The programs draw them themselves rather than through GLU because on Windows the
// system's GLU calls the system's OpenGL, which is not the one that draws when the
// programs run on the software OpenGL they ship.
//
// A cylinder's straight side and a flat disk look the same in one stack or loop as
// in many under the scenes' lights, and a software OpenGL, which lights every vertex,
// draws them several times faster so; the scenes draw them that way. A cone does not
// (its facets meet at the tip in every slice's normal).
#pragma once

namespace shell {

enum class TextureCoordinates { none, made };

// Around +z from z = 0 (radius `base`) to z = height (radius `top`): a cone when
// one radius is 0. Texture s runs once around from +y, t along z.
void drawCylinder(double base, double top, double height, int slices, int stacks,
                  TextureCoordinates texture = TextureCoordinates::none);

// In the plane z = 0 between the two radii, facing +z, in `loops` rings.
void drawDisk(double inner, double outer, int slices, int loops,
              TextureCoordinates texture = TextureCoordinates::none);

// Centred on the origin, its poles on the z axis.
void drawSphere(double radius, int slices, int stacks, TextureCoordinates texture = TextureCoordinates::none);

} // namespace shell
