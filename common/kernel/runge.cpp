/*
 * Advances a state by Runge-Kutta steps one stage at a time. beginStep must come first, then four
 * calls of stage, with fresh derivatives written before each.
 */
#include "common/kernel/runge.h"

namespace kernel {

runge::runge(int n)
    : trial_(n), accum_(n), deriv_(n)
{
    for (auto& stageIncrement : k_)
        stageIncrement.assign(n, 0.0);
}

void runge::beginStep()
{
    trial_ = accum_;
    stageNo_ = 1;
}

void runge::stage(double h)
{
    const int n = size();
    double* const t = trial_.data();
    double* const acc = accum_.data();
    const double* const d = deriv_.data();
    const int s = stageNo_;
    // Stage 5 marks a finished step, so a further call changes nothing until beginStep.
    if (s < 1 || s > 4)
        return;   // no step begun
    // Stage 1 is passed k_[0], which its formula does not read.
    const double* const previous = k_[s - 1].data();
    double* const current = k_[s].data();
    switch (s) {
    case 1: rungeStage<1>(n, h, t, acc, d, previous, current); break;
    case 2: rungeStage<2>(n, h, t, acc, d, previous, current); break;
    case 3: rungeStage<3>(n, h, t, acc, d, previous, current); break;
    default: rungeStage<4>(n, h, t, acc, d, previous, current); break;
    }
    stageNo_ = s + 1;
}

} // namespace kernel
