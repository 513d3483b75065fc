#include "common/kernel/runge.h"

namespace kernel {

runge::runge(int n)
    : trial(n), accum(n), deriv(n), last(n - 1)
{
    for (auto& stageIncrement : k)
        stageIncrement.assign(n, 0.0);
}

void runge::beginStep()
{
    for (int i = 0; i <= last; ++i) {
        trial[i] = accum[i];
        k[0][i] = 0.0;
    }
    stageNo = 1;
}

namespace {

// One stage over n components; with n known at compile time (the models' 5 and 11)
// the loop is unrolled.
template <int N>
inline void stageLoop(int n, int s, double h, double* t, double* acc, const double* d, const double* previous,
                      double* current)
{
    const int count = N > 0 ? N : n;
    const double doubling = s == 3 ? 2.0 : 1.0;   // trial at stage 4 is y + h f3
    // Multiplying by 2 and by the weights is exact, so the factors are taken out of
    // the loop.
    const long double weight = runge_weights::bySix[s];
    for (int i = 0; i < count; ++i) {
        t[i] = t[i] - 0.5 * previous[i];   // take back the previous half increment
        current[i] = d[i] * h * doubling;
        t[i] = t[i] + 0.5 * current[i];
        acc[i] = static_cast<double>(weight * current[i] + acc[i]);
    }
}

} // namespace

void runge::stage(double h)
{
    const int s = stageNo;
    const int n = last + 1;
    double* t = trial.data();
    double* acc = accum.data();
    const double* previous = k[s - 1].data();
    double* current = k[s].data();
    switch (n) {
    case 5: stageLoop<5>(n, s, h, t, acc, deriv.data(), previous, current); break;
    case 11: stageLoop<11>(n, s, h, t, acc, deriv.data(), previous, current); break;
    default: stageLoop<0>(n, s, h, t, acc, deriv.data(), previous, current); break;
    }
    stageNo = s + 1;
}

} // namespace kernel
