/*
 * Turns a parameter set into the frequencies expected of the instrument: its free motion from
 * closed formulas, then the nonzero driving frequencies, with the third field of an entry false
 * for the former and true for the latter. A separate function gives the signed steady drift caused
 * by the unbalance.
 */
#include "direction_gyro/core/oscillations.h"

#include <cmath>

namespace direction_gyro {

std::vector<kernel::Oscillation> handFormulas(const DirectionGyroParams& params, float outerInertia,
                                              float innerInertia, bool pendulous)
{
    const auto& P = params.P;
    std::vector<kernel::Oscillation> list;
    // Without a gimbal the file has no lines for the frames.
    const bool gimbal = P[gimbalLine8] != 0 || P[gimbalLine9] != 0 || P[gimbalLine10] != 0 || P[outerFrameInertia] != 0;
    const long double H = P[rotorMomentum];
    // Without a gimbal the two inertia arguments are ignored and the rotor's own inertia serves
    // both axes, so H/√(J·J) reduces to H/J.
    const long double Ja = gimbal ? outerInertia : P[rotorInertia], Jb = gimbal ? innerInertia : P[rotorInertia];
    // The pendulum's restoring moment: the unbalance with its centre of mass below.
    const long double k = -static_cast<long double>(P[unbalanceFactor1]) * P[unbalanceFactor2] * P[unbalanceArm];
    if (pendulous && k > 0 && Ja > 0 && Jb > 0) {
        // The root is real because b ≥ (Ja + Jb)·k ≥ 2k·√(Ja·Jb). With Ja = Jb = k = 1 and H =
        // 1.5, b = 4.25 and root = 3.75, giving 2 and 0.5 rad/s.
        const long double b = H * H + (Ja + Jb) * k, root = std::sqrt(b * b - 4 * Ja * Jb * k * k);
        list.push_back({"Нутация", static_cast<double>(std::sqrt((b + root) / (2 * Ja * Jb))), false});
        list.push_back({"Маятниковые колебания", static_cast<double>(std::sqrt((b - root) / (2 * Ja * Jb))), false});
    } else if (Ja > 0 && Jb > 0 && H != 0) {
        list.push_back({gimbal ? "Нутация H/√(Jα·Jβ)" : "Нутация H/J",
                        static_cast<double>(std::fabs(H / std::sqrt(Ja * Jb))), false});
    }
    const std::pair<Param, const char*> forced[] = {{forcedFreqBeta, "Вынуждающий момент по beta"},
                                                    {forcedFreqAlfa, "Вынуждающий момент по alfa"},
                                                    {dampVarFreq, "Изменение демпфирования"}};
    for (const auto& [frequency, name] : forced)
        if (P[frequency] != 0.0f)
            list.push_back({name, std::fabs(static_cast<double>(P[frequency])), true});
    return list;
}

double precessionRate(const DirectionGyroParams& params)
{
    // The sign is kept, unlike in k above.
    const auto& P = params.P;
    if (P[rotorMomentum] == 0)
        return 0;
    return static_cast<double>(P[unbalanceFactor1]) * P[unbalanceFactor2] * P[unbalanceArm] / P[rotorMomentum];
}

} // namespace direction_gyro
