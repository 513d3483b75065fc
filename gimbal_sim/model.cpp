/*
 * Computes the coupled motion of beta and alfa and the drift seen about the beta axis. The
 * constructor copies the parameters, start() folds nominal values and their changes into
 * coefficients and resets amplitude and drift, and derivatives() then gives the integrator its
 * rates. As a side effect derivatives() updates A_ and D_, and record() puts D_ beside the
 * accumulated state, so start() has to come first in a run. instrument() hands the model, its
 * parameter rows and its frequency estimates to the table family's code.
 */
#include "gimbal_sim/model.h"

#include <cmath>

#include "common/kernel/trig.h"
#include "gimbal_sim/description.h"

using namespace kernel;
using namespace table_family;

namespace gimbal {

Model::Model(const ParameterSet& held)
{
    for (int i = 0; i < parameterCount; ++i)
        p_[i] = held.at(i);
}

void Model::start(runge&)
{
    // p() widens the stored float before the addition, so a small change survives beside a large
    // nominal value. Near 887364000 neighbouring floats are 64 apart: a change of 10 would vanish
    // in a float sum but is kept here.
    auto sum = [&](Param nominal, Param change) { return static_cast<double>(p(nominal) + p(change)); };
    Jex_ = sum(inertiaElemX, dInertiaElemX);
    Jey_ = sum(inertiaElemY, dInertiaElemY);
    Jez_ = sum(inertiaElemZ, dInertiaElemZ);
    Jfx_ = sum(inertiaFrameX, dInertiaFrameX);
    Jfy_ = sum(inertiaFrameY, dInertiaFrameY);
    Jfz_ = sum(inertiaFrameZ, dInertiaFrameZ);
    Ce_ = sum(stiffElem, dStiffElem);
    Cf_ = sum(stiffFrame, dStiffFrame);
    Db_ = sum(dampBeta, dDampBeta);
    Da_ = sum(dampAlfa, dDampAlfa);
    A_ = startAmplitude;
    D_ = 0.0;
}

void Model::derivatives(const double* s, const double* accum, double* d)
{
    const long double beta = s[state::beta], alfa = s[state::alfa], betaDot = s[state::betaDot];
    const long double alfaDot = s[state::alfaDot], t = s[state::t];
    const long double Jex = Jex_, Jey = Jey_, Jez = Jez_, Jfx = Jfx_, Jfy = Jfy_, Jfz = Jfz_;
    const long double Ce = Ce_, Cf = Cf_, Db = Db_, Da = Da_;
    const long double W = p(baseRate), m = p(massElem), xe = p(cmShiftElemX), ze = p(cmShiftElemZ);
    const long double yf = p(cmShiftFrameY), ax = p(baseAccelX), az = p(baseAccelZ);
    const long double M0 = p(torqueAmp), w = p(torqueFreq);
    const long double torqueCos = cosAt(static_cast<double>(w * t));

    // Each term over its own denominator, then summed.
    const long double betaAcc = -Db * betaDot / Jey
                                - (Ce - (Jex - Jez) * W * W - m * ze * az - m * xe * ax) * beta / Jey
                                - (Jex + Jey - Jez) * W * alfaDot / Jey + m * (xe * az - ze * ax) / Jey;
    // The frame carries the plate through alfa, so their X inertias add; beta turns the plate
    // alone and is divided by Jey. With the table's values that is 5 + 17.5 = 22.5.
    const long double Jalfa = Jex + Jfx;
    const long double alfaAcc = M0 * torqueCos / Jalfa - Da * alfaDot / Jalfa
                                - (Cf - (Jey + Jfy - Jez - Jfz) * W * W) * alfa / Jalfa
                                + (Jex + Jey - Jez) * W * betaDot / Jalfa - 2 * m * yf * az / Jalfa;
    d[state::beta] = s[state::betaDot];
    d[state::alfa] = s[state::alfaDot];
    d[state::betaDot] = static_cast<double>(betaAcc);
    d[state::alfaDot] = static_cast<double>(alfaAcc);
    // Time is integrated as a state of its own, so the torque's cosine is taken at the time of the
    // trial point being evaluated.
    d[state::t] = 1.0;

    // The amplitude follows alfa as it accumulates within the step.
    const double alfaNow = std::fabs(accum[state::alfa]);
    // The amplitude comes from the accumulated alfa, not from the trial point, and can only grow:
    // with A_ at 0.015945, an alfa of -0.01 changes nothing and one of -0.02 raises it to 0.02.
    if (alfaNow >= A_)
        A_ = alfaNow;
    if (A_ != 0.0) {
        // Moment about the beta axis from the parameter changes and the element's
        // centre-of-mass shifts, as an equivalent base rate in degrees per hour.
        const long double moment = p(dInertiaElemY) * static_cast<long double>(d[state::betaDot]) + p(dStiffElem) * beta
                                   - m * (ze * az + xe * ax) * beta - m * (xe * az - ze * ax)
                                   + p(dDampBeta) * betaDot;
        // Uses the betaDot derivative stored above, so it has to follow that assignment. 206280 is
        // 57.3 * 3600, from rad/s to degrees per hour. With the table's values, cmShiftElemX = 1
        // and beta at rest at zero, the moment is -0.00001 * 9800000 = -98, the scale 5 * 0.015945
        // * 6280 = 500.673, and the drift about -40377.
        D_ = static_cast<double>(206280 * moment / (p(inertiaElemX) * static_cast<long double>(A_) * w));
    }
}

void Model::record(const runge& rk, double* values) const
{
    // D_ is the value left by the latest derivatives() call; before the first call of a run it is
    // the 0 set by start().
    const double* a = rk.accum().data();
    values[series::beta] = a[state::beta];
    values[series::alfa] = a[state::alfa];
    values[series::betaDot] = a[state::betaDot];
    values[series::alfaDot] = a[state::alfaDot];
    values[series::drift] = D_;
}

namespace {

std::vector<Oscillation> oscillations(const ParameterSet& held)
{
    auto p = [&](Param i) { return static_cast<long double>(held.at(i)); };
    std::vector<Oscillation> list;
    auto mode = [&](const char* name, long double stiffness, long double inertia) {
        if (stiffness > 0 && inertia > 0)
            list.push_back({name, static_cast<double>(std::sqrt(stiffness / inertia)), false});
    };
    mode("Колебания ЧЭ по beta", p(stiffElem) + p(dStiffElem), p(inertiaElemY) + p(dInertiaElemY));
    // The estimate leaves out damping, base rate and coupling. The table's values give 887364000 /
    // 22.5 = 39438400, whose root is 6280 1/s, equal to torqueFreq; the plate's 197192000 / 5
    // gives the same.
    mode("Колебания рамки по alfa", p(stiffFrame) + p(dStiffFrame),
         p(inertiaElemX) + p(dInertiaElemX) + p(inertiaFrameX) + p(dInertiaFrameX));
    list.push_back({"Вынуждающий момент", std::fabs(held.at(torqueFreq)), true});
    return list;
}

// The coordinates that name the model's modes: the driven frame and the sensed plate.
std::vector<ModeCoordinate> modeCoordinates(const ParameterSet&)
{
    return {
        {.state = state::alfa, .name = "рамки по alfa", .group = nullptr, .role = "привод"},
        {.state = state::beta, .name = "ЧЭ по beta", .group = nullptr, .role = "чувствительность"},
    };
}

} // namespace

const InstrumentDescription& instrument()
{
    static const InstrumentDescription description{
        .program = programName(),
        .title = "Моделирование ММГ карданного типа",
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

} // namespace gimbal
