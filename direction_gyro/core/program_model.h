// One direction-gyro program's model: the shared base with the program's roles of
// lines 8 to 10, and the program's own right-hand side and outer-frame inertia,
// which the program defines for its roles (its model.cpp).
#pragma once

#include "common/kernel/linearization.h"
#include "direction_gyro/core/model_base.h"
#include "direction_gyro/core/oscillations.h"

namespace direction_gyro {

template <const GimbalLineRoles& Roles>
class ProgramModel : public ModelBase {
public:
    explicit ProgramModel(const DirectionGyroParams& params) : ModelBase(params, Roles) {}
    void derivatives(const double* trial, const double* accum, double* d);

private:
    void updateJout(long double sinB, long double cosB) override;
};

// A run of a program's model on allocated series by the shared run protocol.
template <const GimbalLineRoles& Roles>
DirectionGyroRun runProgramModel(const DirectionGyroParams& params, kernel::runge& rk, kernel::SeriesSet& out,
                                 const ProgressCallback& progress)
{
    ProgramModel<Roles> model(params);
    return runDirectionGyro(model, rk, out, params, progress);
}

// The program's modes at the start (the eigenvalues of its linearised right-hand
// side) named by the hand formulas (of a pendulous rotor or not), and its drives.
template <const GimbalLineRoles& Roles, bool Pendulous>
kernel::Dynamics programDynamics(const DirectionGyroParams& params)
{
    ProgramModel<Roles> model(params);
    const std::vector<std::complex<double>> values = kernel::startEigenvalues(model);   // the model started
    return kernel::dynamicsOf(values, handFormulas(params, model.Jout, model.Jin, Pendulous));
}

} // namespace direction_gyro
