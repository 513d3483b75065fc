#include "common/shell/quadrics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <GL/gl.h>

namespace shell {

namespace {

constexpr double pi = 3.14159265358979323846;
// GLU draws at most this many slices (and a sphere this many stacks); more are
// drawn as this many.
constexpr int mostDivisions = 239;

using Ring = std::array<float, mostDivisions + 1>;

// Sine and cosine, times `scale`, of `divisions` equal steps around the circle
// (`turn`, the whole angle as GLU writes it for the shape), the first repeated at
// the end so that a strip closes on itself exactly. The angle is rounded to single
// precision before its sine is taken, as GLU does.
void circle(int divisions, double turn, double scale, Ring& sines, Ring& cosines)
{
    for (int i = 0; i < divisions; ++i) {
        const float angle = static_cast<float>(turn * i / divisions);
        sines[i] = static_cast<float>(scale * std::sin(static_cast<double>(angle)));
        cosines[i] = static_cast<float>(scale * std::cos(static_cast<double>(angle)));
    }
    sines[divisions] = sines[0];
    cosines[divisions] = cosines[0];
}

} // namespace

void drawCylinder(double base, double top, double height, int slices, int stacks, TextureCoordinates texture)
{
    slices = std::min(slices, mostDivisions);
    if (slices < 2 || stacks < 1 || base < 0 || top < 0 || height < 0)
        return;
    const float deltaRadius = static_cast<float>(base - top);
    const float length = static_cast<float>(std::sqrt(deltaRadius * deltaRadius + height * height));
    if (length == 0)
        return;
    // The side's normal leans along z as much as the side leans in.
    const float zNormal = deltaRadius / length;
    const float xyNormalRatio = static_cast<float>(height / length);

    Ring sines, cosines, normalX, normalY;
    circle(slices, 2 * pi, 1, sines, cosines);
    circle(slices, 2 * pi, xyNormalRatio, normalX, normalY);
    const bool textured = texture == TextureCoordinates::made;
    for (int j = 0; j < stacks; ++j) {
        const float zLow = static_cast<float>(j * height / stacks);
        const float zHigh = static_cast<float>((j + 1) * height / stacks);
        const float radiusLow = static_cast<float>(base - deltaRadius * (static_cast<float>(j) / stacks));
        const float radiusHigh = static_cast<float>(base - deltaRadius * (static_cast<float>(j + 1) / stacks));
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            glNormal3f(normalX[i], normalY[i], zNormal);
            const float s = 1 - static_cast<float>(i) / slices;
            if (textured)
                glTexCoord2f(s, static_cast<float>(j) / stacks);
            glVertex3f(radiusLow * sines[i], radiusLow * cosines[i], zLow);
            if (textured)
                glTexCoord2f(s, static_cast<float>(j + 1) / stacks);
            glVertex3f(radiusHigh * sines[i], radiusHigh * cosines[i], zHigh);
        }
        glEnd();
    }
}

void drawDisk(double inner, double outer, int slices, int loops, TextureCoordinates texture)
{
    slices = std::min(slices, mostDivisions);
    if (slices < 2 || loops < 1 || outer <= 0 || inner < 0 || inner > outer)
        return;
    const float deltaRadius = static_cast<float>(outer - inner);
    Ring sines, cosines;
    circle(slices, pi * 360.0 / 180.0, 1, sines, cosines);
    const bool textured = texture == TextureCoordinates::made;
    // Texture coordinates map the outer circle onto the square's inscribed circle.
    const auto texturePoint = [&](float textureRadius, int i) {
        glTexCoord2f(static_cast<float>(textureRadius * sines[i] + 0.5),
                     static_cast<float>(textureRadius * cosines[i] + 0.5));
    };
    const auto radiusAt = [&](int loop) {
        return static_cast<float>(outer - deltaRadius * (static_cast<float>(loop) / loops));
    };

    glNormal3f(0, 0, 1);
    int rings = loops;
    if (inner == 0) {
        // The innermost ring is a fan around the centre, wound clockwise seen from +z
        // as GLU winds it.
        rings = loops - 1;
        glBegin(GL_TRIANGLE_FAN);
        if (textured)
            glTexCoord2f(0.5f, 0.5f);
        glVertex3f(0, 0, 0);
        const float radius = radiusAt(loops - 1);
        const float textureRadius = static_cast<float>(radius / outer / 2);
        for (int i = slices; i >= 0; --i) {
            if (textured)
                texturePoint(textureRadius, i);
            glVertex3f(radius * sines[i], radius * cosines[i], 0);
        }
        glEnd();
    }
    for (int j = 0; j < rings; ++j) {
        const float radiusLow = radiusAt(j);
        const float radiusHigh = radiusAt(j + 1);
        const float textureLow = static_cast<float>(radiusLow / outer / 2);
        const float textureHigh = static_cast<float>(radiusHigh / outer / 2);
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            if (textured)
                texturePoint(textureLow, i);
            glVertex3f(radiusLow * sines[i], radiusLow * cosines[i], 0);
            if (textured)
                texturePoint(textureHigh, i);
            glVertex3f(radiusHigh * sines[i], radiusHigh * cosines[i], 0);
        }
        glEnd();
    }
}

void drawSphere(double radius, int slices, int stacks, TextureCoordinates texture)
{
    slices = std::min(slices, mostDivisions);
    stacks = std::min(stacks, mostDivisions);
    if (slices < 2 || stacks < 1 || radius < 0)
        return;
    Ring sines, cosines;
    circle(slices, 2 * pi, 1, sines, cosines);
    // Down the meridian from the pole at +z: the unit normal's and the point's
    // distance from the axis and height.
    Ring normalOut, normalZ, pointOut, pointZ;
    for (int j = 0; j <= stacks; ++j) {
        const float angle = static_cast<float>(pi * j / stacks);
        normalOut[j] = static_cast<float>(std::sin(static_cast<double>(angle)));
        normalZ[j] = static_cast<float>(std::cos(static_cast<double>(angle)));
        pointOut[j] = static_cast<float>(radius * std::sin(static_cast<double>(angle)));
        pointZ[j] = static_cast<float>(radius * std::cos(static_cast<double>(angle)));
    }
    pointOut[0] = 0;   // the poles come to a point
    pointOut[stacks] = 0;

    const auto vertex = [&](int i, int j) {
        glNormal3f(sines[i] * normalOut[j], cosines[i] * normalOut[j], normalZ[j]);
        glVertex3f(pointOut[j] * sines[i], pointOut[j] * cosines[i], pointZ[j]);
    };
    const bool textured = texture == TextureCoordinates::made;
    int firstBand = 0;
    int endBand = stacks;
    if (!textured) {
        // The caps are fans around the poles; a textured sphere cannot share the
        // pole's vertex, whose texture s differs along every meridian.
        firstBand = 1;
        endBand = stacks - 1;
        glNormal3f(sines[0] * normalOut[0], cosines[0] * normalOut[0], normalZ[0]);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0, 0, static_cast<float>(radius));
        for (int i = slices; i >= 0; --i)
            vertex(i, 1);
        glEnd();
        // GLU takes the south pole's normal from the slice table at the stack count,
        // a direction within 1e-7 of straight down; the nearest slice stands for it
        // when there are more stacks than slices.
        const int k = std::min(stacks, slices);
        glNormal3f(sines[k] * normalOut[stacks], cosines[k] * normalOut[stacks], normalZ[stacks]);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0, 0, static_cast<float>(-radius));
        for (int i = 0; i <= slices; ++i)
            vertex(i, stacks - 1);
        glEnd();
    }
    for (int j = firstBand; j < endBand; ++j) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            const float s = 1 - static_cast<float>(i) / slices;
            if (textured)
                glTexCoord2f(s, 1 - static_cast<float>(j + 1) / stacks);
            vertex(i, j + 1);
            if (textured)
                glTexCoord2f(s, 1 - static_cast<float>(j) / stacks);
            vertex(i, j);
        }
        glEnd();
    }
}

} // namespace shell
