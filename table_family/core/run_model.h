// A table-window program's run as the run controller holds it: the held set is
// the instrument's parameter rows, read from the program's file beside the
// executable.
#pragma once

#include <filesystem>

#include "common/kernel/program.h"
#include "common/kernel/run_controller.h"
#include "table_family/core/instrument.h"

namespace table_family {

class TableRunModel : public kernel::ProgramRunModel {
public:
    // `folder` holds the parameter file (the executable's folder in the programs).
    TableRunModel(const InstrumentDescription& instrument, const kernel::ProgramDescription& core,
                  std::filesystem::path folder);

    int seriesCount() const override;
    int stateSize() const override { return instrument_.stateSize; }
    kernel::HeldValues initialValues() const override;
    std::filesystem::path parameterFile(int variant) const override;
    kernel::ParameterRead read(int variant, kernel::HeldValues& held) const override;
    kernel::RunSettings settings(std::span<const float> values) const override;
    double startTime(std::span<const float>) const override { return 0.0; }
    kernel::Dynamics dynamics(std::span<const float> values) const override;
    kernel::RunReport run(std::vector<float>& values, kernel::runge& rk, kernel::SeriesSet& out,
                          const kernel::PercentProgress& progress) const override;
    std::optional<kernel::HeldValues> nominal(int variant) const override;
    void asInTheFile(std::vector<kernel::ParameterChange>& changes) const override;
    kernel::ProgramRunRequest request(int variant) const override;
    std::string divergenceCauses() const override { return "нулевая масса или нулевой момент инерции, слишком большая жесткость"; }

private:
    const InstrumentDescription& instrument_;
    const kernel::ProgramDescription& core_;
    std::filesystem::path folder_;
};

} // namespace table_family
