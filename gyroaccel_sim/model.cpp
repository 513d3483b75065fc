/*
 * Computes the motion of an elastically held mass along X and Y on a base that turns and moves,
 * and the error this causes in the measured rate. start() prepares damping, mass and squared
 * natural frequency; derivatives() first brings the base motion up to date, then forms the
 * accelerations and leaves the error in H_. record() turns H_ into a percentage beside the
 * accumulated state. The base motion is cached by time, so start() has to clear that cache before
 * a run.
 */
#include "gyroaccel_sim/model.h"

#include <cmath>

#include "common/kernel/trig.h"
#include "gyroaccel_sim/description.h"

using namespace kernel;
using namespace table_family;

namespace gyroaccel {

Model::Model(const ParameterSet& held)
{
    for (int i = 0; i < parameterCount; ++i)
        p_[i] = held.at(i);
}

void Model::start(runge&)
{
    c_ = static_cast<double>(p(dampNom) + p(dampAdd));
    m_ = static_cast<double>(p(massNom) + p(massAdd));
    // Nominal value and addition are summed before dividing, so the total mass must not be zero. A
    // stiffness of 36 over a mass of 4 gives 9, the square of 3 1/s.
    w2_ = static_cast<double>((p(stiffNom) + p(stiffAdd)) / (p(massNom) + p(massAdd)));
    H_ = 0.0;
    // Forces the first derivatives() call to compute the base motion; otherwise a start time equal
    // to the stored baseTime_ would pass for a cached result.
    baseValid_ = false;
}

void Model::updateBaseMotion(double t)
{
    // Stages 2 and 3 of a step share their time, so the trigonometry is reused.
    if (baseValid_ && t == baseTime_)
        return;
    const long double T = t;
    // Each component is a sine plus a linear trend, and its rate is the exact derivative of the
    // same expression. Amplitude 2, frequency 3, slope 0.5 and constant 1 give value 1 and rate 2
    // * 3 + 0.5 = 6.5 at t = 0.
    auto harmonic = [&](Param amplitude, Param frequency, Param slope, Param constant, double& value,
                        double* rate) {
        const SinCos sc = sinCosAt(static_cast<double>(p(frequency) * T));
        value = static_cast<double>(p(amplitude) * sc.sin + (p(slope) * T + p(constant)));
        if (rate)
            *rate = static_cast<double>((p(amplitude) * p(frequency)) * sc.cos + p(slope));
    };
    harmonic(Dx, rx, Ex, OMx0, base_.OMx, &base_.OMxd);
    harmonic(Dy, ry, Ey, OMy0, base_.OMy, &base_.OMyd);
    harmonic(DD, rr, EE, OM, base_.OMz, &base_.OMzd);
    harmonic(Ax, qx, Bx, Vx0, base_.Vx, &base_.Vxd);
    harmonic(Ay, qy, By, Vy0, base_.Vy, &base_.Vyd);
    // No rate is requested for Vz because neither acceleration in derivatives() contains it.
    harmonic(Az, qz, Bz, Vz0, base_.Vz, nullptr);
    base_.forceCos = static_cast<double>(cosAt(static_cast<double>(p(forceFreq) * T)));
    baseTime_ = t;
    baseValid_ = true;
}

void Model::derivatives(const double* s, const double*, double* d)
{
    updateBaseMotion(s[state::t]);
    const long double Y = s[state::Y], X = s[state::X], Yd = s[state::Yd], Xd = s[state::Xd];
    const long double OMx = base_.OMx, OMxd = base_.OMxd, OMy = base_.OMy, OMyd = base_.OMyd;
    const long double OMz = base_.OMz, OMzd = base_.OMzd;
    const long double Vx = base_.Vx, Vxd = base_.Vxd, Vy = base_.Vy, Vyd = base_.Vyd, Vz = base_.Vz;
    const long double c = c_, m = m_, w2 = w2_;
    const long double xs = p(cmShiftX), ys = p(cmShiftY), zs = p(cmShiftZ);

    d[state::Y] = s[state::Yd];
    d[state::X] = s[state::Xd];
    // Rotation about Z and X lowers the effective stiffness along Y. The Coriolis term has the
    // opposite sign in the X equation, so it passes motion between the axes without adding energy
    // of its own.
    d[state::Yd] = static_cast<double>(-c * Yd / m - (w2 - OMz * OMz - OMx * OMx) * Y - 2 * OMz * Xd
                               - (X + xs) * (OMx * OMy + OMzd) + (OMz * OMz + OMx * OMx) * ys
                               - (OMy * OMz - OMxd) * zs + OMx * Vz - OMz * Vx - Vyd);
    d[state::Xd] = static_cast<double>(p(forceAmp) * static_cast<long double>(base_.forceCos) / m
                               + (-c * Xd / m - (w2 - OMz * OMz - OMy * OMy) * X + 2 * OMz * Yd
                                  - (Y + ys) * (OMx * OMy - OMzd) + (OMz * OMz + OMy * OMy) * xs
                                  - (OMx * OMz + OMyd) * zs - OMy * Vz + OMz * Vy - Vxd));
    d[state::t] = 1.0;

    // Equivalent error of the measured rate: the moments of the additions and of
    // the base motion over the nominal Coriolis scale Dn.
    const long double Dn = 2 * p(massNom) * 20 * p(forceFreq);
    // These are the base-motion terms of the Y acceleration with their sign reversed, less those
    // containing OMz or OMzd, so rotation about Z alone adds nothing to the error.
    const long double baseTerm = (Y + ys) * (-(OMx * OMx)) + (X + xs) * OMx * OMy - OMxd * zs - OMx * Vz + Vyd;
    H_ = static_cast<double>((p(massAdd) * static_cast<long double>(d[state::Yd]) / Dn + p(stiffAdd) * Y / Dn
                              + p(dampAdd) * Yd / Dn + baseTerm * (p(massNom) + p(massAdd)) / Dn)
                             * 57.3 * 3600);
}

void Model::record(const runge& rk, double* values) const
{
    // The state comes from the accumulated sum, while H_ is what the latest derivatives() call
    // left. H_ is in degrees per hour, so OM is converted likewise: OM = 0.5 becomes 103140, and
    // an H_ of 1031.4 is recorded as 1 percent.
    const double* a = rk.accum().data();
    values[series::Y] = a[state::Y];
    values[series::X] = a[state::X];
    values[series::Yd] = a[state::Yd];
    values[series::Xd] = a[state::Xd];
    // Drift relative to the base rate, in percent; without a base rate there is no
    // ratio to form and the series holds 0.
    values[series::drift] = p_[OM] != 0.0f
                    ? static_cast<double>(static_cast<long double>(H_) * 100.0f / (p(OM) * 57.3 * 3600.0f))
                    : 0.0;
}

namespace {

std::vector<Oscillation> oscillations(const ParameterSet& held)
{
    auto p = [&](Param i) { return static_cast<long double>(held.at(i)); };
    const long double mass = p(massNom) + p(massAdd), stiffness = p(stiffNom) + p(stiffAdd);
    std::vector<Oscillation> list;
    // X and Y share one mass and one stiffness, so a single entry covers both.
    if (mass > 0 && stiffness > 0)
        list.push_back({"Колебания ЧЭ по X и Y", static_cast<double>(std::sqrt(stiffness / mass)), false});
    list.push_back({"Вынуждающая сила", std::fabs(held.at(forceFreq)), true});
    const std::pair<Param, const char*> base[] = {
        {qx, "Скорость основания по X"},          {qy, "Скорость основания по Y"},
        {qz, "Скорость основания по Z"},          {rx, "Угловая скорость основания по X"},
        {ry, "Угловая скорость основания по Y"}, {rr, "Угловая скорость основания по Z"}};
    // A base harmonic of zero frequency is left out because its sine stays at zero; the driving
    // force is listed even then, as its cosine stays at 1 and the force is constant.
    for (const auto& [frequency, name] : base)
        if (held.at(frequency) != 0.0f)
            list.push_back({name, std::fabs(held.at(frequency)), true});
    return list;
}

// The coordinates that name the model's modes: the element along X (driven) and Y
// (sensed); the base's rotation makes its modes move both.
std::vector<ModeCoordinate> modeCoordinates(const ParameterSet&)
{
    return {
        {.state = state::X, .name = "ЧЭ по X", .group = "ЧЭ по X и Y", .role = "привод"},
        {.state = state::Y, .name = "ЧЭ по Y", .group = "ЧЭ по X и Y", .role = "чувствительность"},
    };
}

} // namespace

const InstrumentDescription& instrument()
{
    // Built on the first call and shared afterwards. front() needs at least one shipped file, and
    // the first in the list is the parameter file.
    static const InstrumentDescription description{
        .program = programName(),
        .title = "Моделирование ЛИРАКС",
        .parameterFile = shippedFiles().front().name,
        .rows = parameterRows,
        .seriesNames = seriesNames,
        .seriesUnits = seriesUnits,
        .stateSize = Model::stateSize,
        .run = &runTableModel<Model>,
        .oscillations = &oscillations,
        .eigenmodes = &startEigenmodes<Model>,
        .modeCoordinates = &modeCoordinates,
    };
    return description;
}

} // namespace gyroaccel
