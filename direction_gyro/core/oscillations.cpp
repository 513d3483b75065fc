#include "direction_gyro/core/oscillations.h"

#include <cmath>

namespace direction_gyro {

std::vector<kernel::Oscillation> oscillations(const DirectionGyroParams& params)
{
    const auto& P = params.P;
    std::vector<kernel::Oscillation> list;
    if (P[rotorInertia] > 0 && P[rotorMomentum] != 0)
        list.push_back({"Нутация H/J", std::fabs(static_cast<double>(P[rotorMomentum]) / P[rotorInertia]), false});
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
    const auto& P = params.P;
    if (P[rotorMomentum] == 0)
        return 0;
    return static_cast<double>(P[unbalanceFactor1]) * P[unbalanceFactor2] * P[unbalanceArm] / P[rotorMomentum];
}

} // namespace direction_gyro
