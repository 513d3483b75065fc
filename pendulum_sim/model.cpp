#include "pendulum_sim/model.h"

#include "pendulum_sim/description.h"

using namespace kernel;

namespace pendulum {

using namespace direction_gyro;

const DirectionGyroProgram& program()
{
    static const DirectionGyroProgram description{
        .program = programName(),
        .caption = "Гироскоп направления",
        .withoutCaption = "Гиромаятник без карданова подвеса",
        .withCaption = "Гиромаятник с кардановым подвесом",
        .withoutSuffix = "_v.dat",
        .withSuffix = "_k_v.dat",
        .roles = lineRoles,
        .dynamics = &programDynamics<lineRoles, true>,
    };
    return description;
}

} // namespace pendulum

// The program's own equations, over the shared base (its members name the state and
// the values).
template <>
void pendulum::Model::updateJout(long double sinB, long double cosB)
{
    Jout = static_cast<float>(cosB * (p(rotorInertia) + cosInertia()) * cosB + p(outerFrameInertia)
                              + sinB * sinInertia() * sinB);
}

template <>
void pendulum::Model::derivatives(const double* s, const double*, double* d)
{
    const SinCos a = sinCosAt(s[state::a]);
    const auto [terms, wa, wb, b, sin2b, Jo, Ji, H] = evaluate(s);
    // The unbalance tilts the rotor about both axes; every term over its own inertia.
    d[state::t] = 1.0;
    d[state::wa] = static_cast<double>(K() * sin2b * wa * wb / Jo - Da * wa / Jo - H * b.cos * wb / Jo
                               + a.sin * unbalance() * b.cos / Jo + p(forcedAmpAlfa) * terms.forceCosAlfa / Jo);
    d[state::wb] = static_cast<double>(-Db * wb / Ji - 0.5L * K() * sin2b * wa * wa / Ji + H * b.cos * wa / Ji
                               + b.sin * unbalance() * a.cos / Ji + p(forcedAmpBeta) * terms.forceCosBeta / Ji);
    d[state::a] = s[state::wa];
    d[state::b] = s[state::wb];
}
