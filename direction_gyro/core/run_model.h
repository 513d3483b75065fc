// A direction-gyro program's run as the run controller holds it: the 26 values of
// the chosen variant's file, each named by its line's caption.
#pragma once

#include <filesystem>

#include "common/kernel/program.h"
#include "common/kernel/run_controller.h"
#include "direction_gyro/core/program_run.h"

namespace direction_gyro {

class DirectionGyroRunModel : public kernel::ProgramRunModel {
public:
    // `executable` names the variant files (its folder and its name up to the first
    // "."); `description` gives the shipped files, when known.
    DirectionGyroRunModel(const DirectionGyroProgram& program, ModelRun run,
                          const kernel::ProgramDescription* description, std::filesystem::path executable);

    int seriesCount() const override { return direction_gyro::seriesCount; }
    int stateSize() const override { return ModelBase::stateSize; }
    int variants() const override { return 2; }
    kernel::HeldValues initialValues() const override;
    std::filesystem::path parameterFile(int variant) const override;
    kernel::ParameterRead read(int variant, kernel::HeldValues& held) const override;
    kernel::RunSettings settings(std::span<const float> values) const override;
    double startTime(std::span<const float> values) const override;
    kernel::Dynamics dynamics(std::span<const float> values) const override;
    kernel::RunReport run(std::vector<float>& values, kernel::runge& rk, kernel::SeriesSet& out,
                          const kernel::PercentProgress& progress) const override;
    std::optional<kernel::HeldValues> nominal(int variant) const override;
    void asInTheFile(std::vector<kernel::ParameterChange>&) const override {}
    bool hasLine(int variant, std::size_t index) const override;
    kernel::ProgramRunRequest request(int variant) const override;
    std::string divergenceCauses() const override { return "нулевой момент инерции ротора или рамок"; }

private:
    const DirectionGyroProgram& program_;
    ModelRun run_;
    const kernel::ProgramDescription* description_;
    std::filesystem::path executable_;
};

// The values in file order (P0..P20, I0..I4) as the parameter set.
DirectionGyroParams paramsOf(std::span<const float> values);

} // namespace direction_gyro
