// What the direction-gyro scene computes from a sample, apart from any drawing:
// the frame angles in degrees, the forcing arrows' scales and directions, the
// hodograph's points, the unbalance mass's place and the rotor's spin; and, as
// data, where each program puts its frames, stubs and arrows.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "common/kernel/series.h"

namespace direction_gyro {

// Radians to degrees as the scene turns the model: a * 180 * (1 / pi).
float sceneDegrees(double radians);

// Length factor (0 to 1) and direction of a forcing-moment arrow.
struct ForceArrow {
    float scale = 0;
    bool positive = false;
};
// The arrow for sample value v of a forcing series with statistics s: with a
// negative minimum the sign of v sets the direction and v is scaled by the extreme
// on its side; otherwise v is placed between min and max (v / max when they are
// equal) and the direction is kept.
void updateForceArrow(ForceArrow& arrow, double v, const kernel::SeriesStats& s);

// The unbalance mass on the rotor axis.
struct UnbalanceMass {
    bool drawn;
    float z;           // along the rotor axis
    bool lineToIt;     // a line from the origin (pendulous mass without the gimbal)
};
UnbalanceMass unbalanceMass(bool withGimbal, float unbalanceArm);

// The rotor turns 4 degrees per shown sample while it spins.
float rotorSpinDegrees(float rotorMomentum, int playIndex);

// One step of a placement: a translation, or a rotation by `angle` degrees about
// the axis (x, y, z).
struct Transform {
    enum Kind { translate, rotate } kind;
    float a, x, y, z;   // rotate: a = angle; translate: a unused
};
inline constexpr Transform translateBy(float x, float y, float z) { return {Transform::translate, 0, x, y, z}; }
inline constexpr Transform rotateBy(float angle, float x, float y, float z) { return {Transform::rotate, angle, x, y, z}; }
using Placement = std::vector<Transform>;

// Where a program puts the parts of its instrument, each placement applied in the
// frame of the step of the scene that draws the part; orthodrome_sim and
// pendulum_sim each define one.
struct SceneLayout {
    std::array<float, 3> outerFrameAxis;      // alfa turns about it
    std::array<float, 3> innerFrameAxis;      // beta turns about it
    bool stand;                               // the stand under the gimbal
    Placement outerRing;                      // then a frame ring of half-sizes 35 x 30
    Placement innerRing;                      // then a ring of innerRingHalfSizes
    std::array<float, 2> innerRingHalfSizes;
    Placement firstStub, secondStub;          // the axle stubs, the second after the first
    Placement alfaArrow[2], betaArrow[2];     // [positive]
    Placement rotorAxis;                      // turns the rotor axis onto local z
    Placement hodographFrame;                 // the frame the hodograph points are in
    // The end of the rotor axis line (80 from the centre) at angles a, b (radians).
    std::array<float, 3> (*hodographPoint)(double a, double b);
    // How finely the shapes are made: a cylinder's side is straight and a disk is
    // flat, so one stack or loop draws the surface its slices would (only the
    // lighting along it is interpolated), and the unbalance mass is a few pixels
    // across.
    int cylinderStacks = 1;   // 0: as many as its slices
    int diskLoops = 1;        // 0: as many as its slices
    int massDivisions = 20;
};

// The hodograph's points: samples 0 to playIndex - 1 of alfa (series 2) and beta
// (series 3).
std::vector<std::array<float, 3>> hodographPoints(const SceneLayout& layout, const double* alfa, const double* beta,
                                                  int playIndex);

} // namespace direction_gyro
