/*
 * Supplies the program's fixed description and the two parts of the shared gyroscope model that
 * are its own: the outer frame's inertia and the right-hand sides of the equations of motion. Both
 * are explicit specialisations declared in the header, so that other sources using the model do
 * not instantiate the general versions instead. The derivatives take their angle-dependent values
 * from the shared evaluate and only combine them.
 */
#include "orthodrome_sim/model.h"

#include "orthodrome_sim/description.h"

namespace orthodrome {

using namespace direction_gyro;

const DirectionGyroProgram& program()
{
    // "_k_n.dat" also ends in "_n.dat", so code that tells the files apart by suffix has to test
    // the longer one first.
    static const DirectionGyroProgram description{
        .program = programName(),
        .caption = "Указатель направления ортодромии",
        .withoutCaption = "Гироскоп направления без карданова подвеса",
        .withCaption = "Гироскоп направления с кардановым подвесом",
        .withoutSuffix = "_n.dat",
        .withSuffix = "_k_n.dat",
        .roles = lineRoles,
        .dynamics = &programDynamics<lineRoles, false>,
    };
    return description;
}

} // namespace orthodrome

// The program's own equations, over the shared base (its members name the state and
// the values).
template <>
void orthodrome::Model::updateJout(long double sinB, long double cosB)
{
    // With cosB = 1 and sinB = 0 this is the rotor, cosine and outer frame inertias added; with
    // the two swapped, only the outer frame and sine parts remain.
    Jout = static_cast<float>((p(rotorInertia) + cosInertia()) * cosB * cosB + p(outerFrameInertia)
                              + sinB * sinInertia() * sinB);
}

template <>
void orthodrome::Model::derivatives(const double* s, const double*, double* d)
{
    // The names bind by position, so they must follow the field order of what evaluate returns.
    const auto [terms, wa, wb, b, sin2b, Jo, Ji, H] = evaluate(s);
    // Every term over its own inertia.
    d[state::t] = 1.0;
    // The H terms enter the two equations with opposite signs: multiplied by Jo * wa and Ji * wb
    // and added, they cancel, so this coupling passes energy between the frames without creating
    // any. A sign changed in one equation alone would break that.
    d[state::wa] = static_cast<double>(K() * sin2b * wa * wb / Jo - Da * wa / Jo - H * b.cos * wb / Jo
                               + p(forcedAmpAlfa) * terms.forceCosAlfa / Jo);
    d[state::wb] = static_cast<double>(-Db * wb / Ji - 0.5L * K() * sin2b * wa * wa / Ji + H * b.cos * wa / Ji
                               - unbalance() * b.cos / Ji + p(forcedAmpBeta) * terms.forceCosBeta / Ji);
    // The angles' derivatives are the rates from the same trial state, which turns two
    // second-order equations into four of first order.
    d[state::a] = s[state::wa];
    d[state::b] = s[state::wb];
}
