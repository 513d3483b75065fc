/*
 * Simulates a frame turning by Fi that carries two elements, each moving along X and Y, and works
 * out the drift of its output. start() computes the constants of a run and the rest positions;
 * derivatives() relies on them, so start() must come first. Each derivatives() call also leaves
 * the drift in D_, which record() copies out with the coordinates. The parameter set is written as
 * well as read: start() overwrites three stiffnesses in it. The free functions give frequencies
 * and mode names from the parameters alone, and instrument() ties it all together.
 */
#include "dadidavi/model.h"

#include <cmath>

#include "common/kernel/trig.h"
#include "dadidavi/description.h"

using namespace kernel;
using namespace table_family;

namespace dadidavi {

// Only the address is kept, so the set must outlive the model.
Model::Model(ParameterSet& held) : held_(&held) {}

void Model::start(runge& rk)
{
    const long double a = p(halfWidth), L = p(axisDistance), kT = p(expansionCoef), kE = p(modulusTempCoef);
    const long double nu = p(poissonRatio), T = p(tempDelta), Tx = p(tempDeltaX);
    const long double m1 = p(mass1), m2 = p(mass2), mf = p(massFrameParts);
    const long double hF = p(elongFrameX), hE = p(elongElemX), w = p(forceFreq);

    kx1_ = static_cast<double>((1 - kE * T) * p(stiffX1));
    kx2_ = static_cast<double>((1 - kE * T) * p(stiffX2));

    // The given elongations count only when both temperature parameters are exactly zero; a change
    // in either one replaces them with computed expansion.
    thermal_ = !((*held_)[tempDelta] == 0.0f && (*held_)[tempDeltaX] == 0.0f);
    long double d, s, dJ1, dJ2, dJf;
    if (!thermal_) {
        // Technological elongations of the frame and of the elements.
        d = hF;
        s = 0;
        // The growth of m1 * a * a / 3 when a becomes a + hE: with a = 2, hE = 1, m1 = 3 it is (4
        // + 1) * 3 / 3 = 5, that is 9 - 4.
        dJ1 = (2 * a * hE + hE * hE) * m1 / 3;
        dJ2 = (2 * a * hE + hE * hE) * m2 / 3;
        dJf = (2 * L * hF + hF * hF) * mf / 3;
    } else {
        // Thermal expansion with the transverse (Poisson) strain.
        const long double P = (1 + nu) / (1 - nu);
        // The bracket is the mean temperature rise over the length L: a uniform T plus a part that
        // grows linearly to Tx at L + a. With L = 3, a = 1, Tx = 8, T = 1 it is 24 / 8 + 1 = 4.
        d = P * kT * L * (Tx * L / (2 * (L + a)) + T);
        s = (P * kT / 2 - kT) * a * a * Tx / (L + a);
        dJ1 = (3 * T * kT * P - 3 * T * kT) * m1 * a * a / 3;
        dJ2 = (3 * T * kT * P - 3 * T * kT) * m2 * a * a / 3;
        dJf = (3 * T * kT * P - 3 * T * kT) * mf * L * L / 3 + (Tx * L / (L + a)) * (mf * L * L / 2) * (P * kT - 1.5L * kT);
    }
    d_ = static_cast<double>(d);
    s_ = static_cast<double>(s);
    dJ1_ = static_cast<double>(dJ1);
    dJ2_ = static_cast<double>(dJ2);
    dJf_ = static_cast<double>(dJf);
    delta_ = static_cast<double>(s + d);

    const long double Jo1 = m1 * a * a / 3, Jo2 = m2 * a * a / 3, Jof = mf * L * L / 3;
    Jown_ = static_cast<double>(Jo1 + dJ1 + Jo2 + dJ2 + Jof + dJf);
    // Nominal inertia, without the increments dJ1, dJ2 and dJf, so the frame's resonance stiffness
    // does not follow expansion or elongation.
    const long double Jnom = m1 * L * L + m2 * L * L + Jo1 + Jo2 + Jof;

    // Resonance conditions: the sense and output resonances at the driving frequency.
    (*held_)[stiffY1] = static_cast<float>(4.15L * m1 * w * w);
    (*held_)[stiffY2] = static_cast<float>(4.15L * m2 * w * w);
    (*held_)[stiffFi] = static_cast<float>(1.3051L * w * w * Jnom);

    // Reads back the stiffnesses just stored, so this must stay below the three assignments;
    // values the set held for them before are lost.
    dkF_ = static_cast<double>(-p(stiffFi) * kE * T);
    kF_ = static_cast<double>(p(stiffFi) + dkF_);
    ky1_ = static_cast<double>(p(stiffY1) - p(stiffY1) * kE * T);
    ky2_ = static_cast<double>(p(stiffY2) - p(stiffY2) * kE * T);
    // Divides every drift term later, so the axis distance, the drive frequency and the sum of the
    // masses must all be nonzero.
    G_ = static_cast<double>(20 * L * w * (m1 + m2));
    D_ = 0.0;

    // The X springs are unstretched at -L and +L; the other states stay as the integrator holds
    // them.
    rk.accum()[state::x1] = static_cast<double>(-L);
    rk.accum()[state::x2] = static_cast<double>(L);
}

void Model::derivatives(const double* st, const double*, double* dd)
{
    const long double t = st[state::t], FiDot = st[state::FiDot], x1Dot = st[state::x1Dot], x2Dot = st[state::x2Dot];
    const long double Fi = st[state::Fi], x1 = st[state::x1], x2 = st[state::x2];
    const long double y1Dot = st[state::y1Dot], y2Dot = st[state::y2Dot], y1 = st[state::y1], y2 = st[state::y2];
    const long double L = p(axisDistance), m1 = p(mass1), m2 = p(mass2);
    const long double e1 = p(cmShiftY1), e2 = p(cmShiftY2);
    const long double s = s_, d = d_, delta = delta_;

    const long double W = FiDot + p(baseRate);         // rate of the frame in space
    const long double X1 = x1 - s - d, X2 = x2 + s + d;  // shifted outward by delta
    const long double Y1 = y1 - e1, Y2 = y2 + e2;        // centres of mass along Y
    const long double drive = p(forceAmp) * cosAt(static_cast<double>(p(forceFreq) * t));

    // Generalized forces.
    const long double QF = -2 * m1 * X1 * x1Dot * W - 2 * m1 * Y1 * y1Dot * W - 2 * m2 * X2 * x2Dot * W
                           - 2 * m2 * Y2 * y2Dot * W - p(frictionFi) * FiDot - kF_ * Fi;
    // The two elements get the same drive with opposite signs, which pushes them in anti-phase.
    // Springs act on the distance from rest, centrifugal terms on the shifted X1 and X2.
    const long double Qx1 = drive + 2 * m1 * y1Dot * W + m1 * X1 * W * W - p(frictionX1) * x1Dot - kx1_ * (x1 + L);
    const long double Qx2 = -drive + 2 * m2 * y2Dot * W + m2 * X2 * W * W - p(frictionX2) * x2Dot - kx2_ * (x2 - L);
    const long double Qy1 = -2 * m1 * x1Dot * W + m1 * Y1 * W * W - p(frictionY1) * y1Dot - ky1_ * y1;
    const long double Qy2 = -2 * m2 * x2Dot * W + m2 * Y2 * W * W - p(frictionY2) * y2Dot - ky2_ * y2;

    // Mass matrix: J couples to every element coordinate; the elements only to Fi.
    const long double J = m1 * (X1 * X1 + Y1 * Y1) + m2 * (X2 * X2 + Y2 * Y2) + Jown_;
    const long double a1 = m1 * X1, a2 = m2 * X2, b1 = -m1 * Y1, b2 = -m2 * Y2;
    const long double m1m1 = m1 * m1, m2m2 = m2 * m2;
    // The element equations express each linear acceleration through FiDDot; put into the frame's
    // equation, they leave one unknown. Numerator and Dt are both multiplied by m1m1 * m2m2 to
    // clear the divisions. The a and b terms cancel the m * (X * X + Y * Y) parts of J, so Dt
    // equals Jown_ * m1m1 * m2m2 and needs nonzero masses and Jown_.
    const long double Dt = J * m1m1 * m2m2 - (a1 * a1 + b1 * b1) * m1 * m2m2 - (a2 * a2 + b2 * b2) * m1m1 * m2;
    const long double FiDDot = (QF * m1m1 * m2m2 - (a1 * Qy1 + b1 * Qx1) * m1 * m2m2 - (a2 * Qy2 + b2 * Qx2) * m1m1 * m2) / Dt;
    const long double x1DDot = (Qx1 - b1 * FiDDot) / m1;
    const long double x2DDot = (Qx2 - b2 * FiDDot) / m2;
    const long double y1DDot = (Qy1 - a1 * FiDDot) / m1;
    const long double y2DDot = (Qy2 - a2 * FiDDot) / m2;

    dd[state::t] = 1.0;
    dd[state::FiDot] = static_cast<double>(FiDDot);
    dd[state::x1Dot] = static_cast<double>(x1DDot);
    dd[state::x2Dot] = static_cast<double>(x2DDot);
    dd[state::Fi] = st[state::FiDot];
    dd[state::x1] = st[state::x1Dot];
    dd[state::x2] = st[state::x2Dot];
    dd[state::y1Dot] = static_cast<double>(y1DDot);
    dd[state::y2Dot] = static_cast<double>(y2DDot);
    dd[state::y1] = st[state::y1Dot];
    dd[state::y2] = st[state::y2Dot];

    // Drift: the moments of the imperfections about the output axis, as an
    // equivalent base rate.
    const long double G = G_, mSum = m1 + m2, eSum = m2 * e2 + m1 * e1;
    const long double T1 = delta * mSum * x2Dot * FiDot / G;
    const long double T2 = -eSum * x2DDot / (2 * G);
    const long double T3 = delta * mSum * y2DDot / (2 * G);
    const long double T4 = eSum * y2Dot * FiDot / G;
    const long double T5 = (m1 * (2 * y1 * e1 + 2 * x1 * delta + e1 * e1 + delta * delta)
                            + m2 * (2 * y2 * e2 + 2 * x2 * delta + e2 * e2 + delta * delta) + dJ1_ + dJ2_ + dJf_)
                           * FiDDot / (2 * G);
    const long double T6 = dkF_ * Fi / (2 * G);
    // The factor is 206280, so a sum of 1e-6 gives about 0.206. Overwritten at every call: it
    // belongs to the state evaluated last.
    D_ = static_cast<double>((T1 + T2 + T3 + T4 + T5 + T6) * 57.3 * 3600);
}

void Model::record(const runge& rk, double* v) const
{
    // start() puts the elements at -L and +L, so both X displacements begin at zero.
    const double L = (*held_)[axisDistance];
    const double* a = rk.accum().data();
    v[series::x1] = a[state::x1] + L;   // displacements from the rest positions
    v[series::x2] = a[state::x2] - L;
    v[series::y1] = a[state::y1];
    v[series::y2] = a[state::y2];
    v[series::x1Dot] = a[state::x1Dot];
    v[series::x2Dot] = a[state::x2Dot];
    v[series::y1Dot] = a[state::y1Dot];
    v[series::y2Dot] = a[state::y2Dot];
    v[series::Fi] = a[state::Fi];
    v[series::FiDot] = a[state::FiDot];
    v[series::drift] = D_;
}

// The resonance conditions set these from the drive frequency and the masses.
constexpr int derivedByResonance[] = {stiffFi, stiffY1, stiffY2};

namespace {

std::vector<Oscillation> oscillations(const ParameterSet& held)
{
    auto p = [&](Param i) { return static_cast<long double>(held.at(i)); };
    const long double a = p(halfWidth), L = p(axisDistance), m1 = p(mass1), m2 = p(mass2);
    const long double mf = p(massFrameParts), w = p(forceFreq);
    std::vector<Oscillation> list;
    auto mode = [&](const char* name, long double stiffness, long double inertia) {
        // Leaves out a mode without positive stiffness and inertia, which keeps the root defined;
        // a zero drive frequency thus drops the Y and Fi modes.
        if (stiffness > 0 && inertia > 0)
            list.push_back({name, static_cast<double>(std::sqrt(stiffness / inertia)), false});
    };
    mode("Колебания ЧЭ 1 по X (привод)", p(stiffX1), m1);
    mode("Колебания ЧЭ 2 по X (привод)", p(stiffX2), m2);
    // The stiffnesses the model sets from the resonance conditions.
    mode("Колебания ЧЭ 1 по Y", 4.15L * m1 * w * w, m1);
    mode("Колебания ЧЭ 2 по Y", 4.15L * m2 * w * w, m2);
    const long double Jnom = (m1 + m2) * L * L + (m1 + m2) * a * a / 3 + mf * L * L / 3;
    // Computed from the drive frequency, so the list does not depend on start() having run; 4.15
    // and 1.3051 must match the factors there. They put the Y modes at sqrt(4.15) = 2.04 times the
    // drive frequency and the frame at sqrt(1.3051) = 1.14 times.
    mode("Колебания рамки по Fi", 1.3051L * w * w * Jnom, Jnom);
    list.push_back({"Вынуждающая сила", static_cast<double>(std::fabs(w)), true});
    return list;
}

// The coordinates that name the model's modes: the two elements along X (driven) and
// along Y (sensed), in phase or in anti-phase, and the frame's turn, the output.
std::vector<ModeCoordinate> modeCoordinates(const ParameterSet& held)
{
    return {
        {.state = state::x1, .name = "ЧЭ 1 по X", .group = "ЧЭ 1 и 2 по X", .role = "привод"},
        {.state = state::x2, .name = "ЧЭ 2 по X", .group = "ЧЭ 1 и 2 по X", .role = "привод"},
        {.state = state::y1, .name = "ЧЭ 1 по Y", .group = "ЧЭ 1 и 2 по Y", .role = "чувствительность"},
        {.state = state::y2, .name = "ЧЭ 2 по Y", .group = "ЧЭ 1 и 2 по Y", .role = "чувствительность"},
        // The frame turning by Fi moves the elements by L·Fi.
            {.state = state::Fi, .name = "рамки по Fi", .group = nullptr, .role = "чувствительность",
             .scale = held.at(axisDistance)},
    };
}

} // namespace

const InstrumentDescription& instrument()
{
    // Built on the first call; front() requires at least one shipped file.
    static const InstrumentDescription description{
        .program = programName(),
        .title = "Моделирование ММГ камертонного типа",
        .parameterFile = shippedFiles().front().name,
        .rows = parameterRows,
        .seriesNames = seriesNames,
        .seriesUnits = seriesUnits,
        .stateSize = Model::stateSize,
        .run = &runTableModel<Model>,
        .derivedRows = derivedByResonance,
        .oscillations = &oscillations,
        .eigenmodes = &startEigenmodes<Model>,
        .modeCoordinates = &modeCoordinates,
    };
    return description;
}

} // namespace dadidavi
