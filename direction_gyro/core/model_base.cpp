/*
 * Provides the part of the gyroscope model that handles time-dependent terms, damping, inertia,
 * the initial state and recording. start() loads the state, then evaluate() refreshes Da, Db and
 * Jout for each trial state, and record() reads the damping left there.
 */
#include "direction_gyro/core/model_base.h"

using namespace kernel;

namespace direction_gyro {

ModelBase::ModelBase(const DirectionGyroParams& params, const GimbalLineRoles& roles)
    : params_(params), roles_(roles)
{
    K_ = p(rotorInertia) + cosInertia() - sinInertia();
    unbalance_ = p(unbalanceFactor1) * p(unbalanceFactor2) * p(unbalanceArm);
    Jin = static_cast<float>(p(rotorInertia) + innerFrameInertia());
}

const ModelBase::TimeTerms& ModelBase::timeTermsAt(double t)
{
    // Repeated evaluations at the same time reuse the cosines; the exact comparison is enough
    // because t is stored unchanged.
    if (termsValid_ && terms_.t == t)
        return terms_;
    const long double T = t;
    terms_.t = t;
    terms_.dampCos = cosAt(static_cast<double>(p(dampVarFreq) * T));
    terms_.forceCosAlfa = cosAt(static_cast<double>(p(forcedFreqAlfa) * T));
    terms_.forceCosBeta = cosAt(static_cast<double>(p(forcedFreqBeta) * T));
    // The periodic part is dampVarA at t = 0 and dampVarB half a period later.
    const long double mean = (p(dampVarA) + p(dampVarB)) * 0.5L;
    // With dampVarA = 3 and dampVarB = 1 the mean is 2 and the swing runs from +1 to -1, giving 3
    // down to 1.
    const long double swing = (p(dampVarA) - p(dampVarB)) * terms_.dampCos * 0.5L;
    terms_.Da = static_cast<float>(mean + p(dampCoefAlfa) + swing);
    terms_.Db = static_cast<float>(mean + p(dampCoefBeta) + swing);
    termsValid_ = true;
    return terms_;
}

void ModelBase::updateDamping(const TimeTerms& terms)
{
    Da = terms.Da;
    Db = terms.Db;
}

ModelBase::Evaluation ModelBase::evaluate(const double* s)
{
    const TimeTerms& terms = timeTermsAt(s[state::t]);
    const SinCos b = sinCosAt(s[state::b]);
    updateDamping(terms);
    updateJout(b.sin, b.cos);
    return {terms, s[state::wa], s[state::wb], b, sinAt(2 * s[state::b]), Jout, Jin, p(rotorMomentum)};
}

void ModelBase::start(runge& rk)
{
    // The state must be loaded first, since the time and angle used below are read from it.
    for (int i = 0; i < initialCount; ++i)
        rk.accum()[i] = params_.I[i];
    // Forces a recomputation even if the run begins at the cached time.
    termsValid_ = false;
    updateDamping(timeTermsAt(rk.accum()[state::t]));
    const SinCos b = sinCosAt(rk.accum()[state::b]);
    updateJout(b.sin, b.cos);
}

void ModelBase::record(const runge& rk, double* values) const
{
    const double* a = rk.accum().data();
    values[series::alfaRate] = a[state::wa];
    values[series::betaRate] = a[state::wb];
    values[series::alfa] = a[state::a];
    values[series::beta] = a[state::b];
    values[series::damping] = Da;   // as the last evaluation left it
    const long double t = a[state::t];
    // Uses the accumulated time, not terms_, which holds the time of the last evaluation.
    values[series::forceBeta] =
        static_cast<double>(p(forcedAmpBeta) * cosAt(static_cast<double>(p(forcedFreqBeta) * t)));
    values[series::forceAlfa] =
        static_cast<double>(p(forcedAmpAlfa) * cosAt(static_cast<double>(p(forcedFreqAlfa) * t)));
}

} // namespace direction_gyro
