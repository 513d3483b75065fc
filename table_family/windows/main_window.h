// The main window of the table-window programs: it owns the held parameters, the
// integrator and the result series, loads and runs the model, and opens the
// parameter and visualization windows. Playback of the run belongs to it too: the
// Playback made at start-up, whose timer is the window's Timer1.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include <QString>
#include <QWidget>

#include "common/kernel/run_history.h"
#include "common/shell/form_events.h"
#include "common/shell/run_progress.h"
#include "common/shell/run_view.h"
#include "table_family/core/instrument.h"
#include "table_family/windows/table_program.h"

namespace views {
class StudyWindow;
}
namespace shell {
class Playback;
class TForm2;
}

class QLabel;
class QPushButton;
class QTimer;

namespace table_family {

class TForm3;

class TForm1 : public shell::FormEvents<QWidget> {
    Q_OBJECT
public:
    // `folder` holds the parameter file (the executable's folder in the programs);
    // its bytes are kept as they are, whatever encoding the folder's name has.
    TForm1(const TableProgram& program, std::filesystem::path folder, shell::Playback& playback,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows created after this one at start-up.
    void attachWindows(TForm3* parameters, shell::TForm2* visualization);

    const TableProgram& program() const { return program_; }
    std::filesystem::path parameterFilePath() const;

    // Ends the program after a fatal error ("Can't open ..."); replaceable in tests.
    std::function<void()> terminateProgram;
    // A run that lasts longer shows its progress with "Отмена".
    std::chrono::milliseconds progressDelay{500};

    QPushButton* Button1;   // "Параметры расчета"
    QPushButton* Button3;   // "Визуализация"
    QPushButton* StudyButton;   // "Исследование…": a parameter stepped over a range
    QWidget* Image1;
    QLabel* RunStatus;      // said after a cancelled run, until the next one
    QTimer* Timer1() const;  // the playback tick

    // What the window holds, read-only.
    std::span<const float> held() const { return held_; }
    const kernel::SeriesSet& series() const { return history_.series(); }
    kernel::RunSettings runSettings() const { return table_family::runSettingsOf(held_); }
    bool computed() const { return history_.computed(); }
    int runs() const { return history_.runs(); }   // runs made so far
    // The completed run before the current one, and what changed since.
    kernel::ComparedRun comparedRun() const;
    // The held values that differ from the shipped file's, in the file's units.
    std::vector<kernel::ParameterChange> nominalChanges() const;
    bool terminated() const { return terminated_; }

    bool loadParameters();
    bool allocateSeries();
    void freeSeries();
    bool runModel();

    void FormShow();
    void Button1Click();
    void Button3Click();
    void StudyButtonClick();
    void Timer1Timer();

protected:
    // The file is read when the window is first shown.
    void formShown() override;

private:
    void cannotOpen(const QString& fileName);
    // Changes as the student reads them: derived values left out, in the file's units.
    void asInTheFile(std::vector<kernel::ParameterChange>& changes) const;
    shell::RunOutcome runOn(table_family::ParameterSet& held, kernel::SeriesSet& series, int valuesRead);
    // A run of `held` into `series`, allocated for it here: the window's own results
    // stay in force until it completes.
    shell::RunOutcome runAside(table_family::ParameterSet& held, kernel::SeriesSet& series, int valuesRead);

    const TableProgram& program_;
    std::filesystem::path folder_;
    shell::Playback& playback_;
    table_family::ParameterSet held_;
    kernel::runge rk_;
    kernel::RunHistory history_;
    int valuesRead_ = 0;   // by the last load
    bool terminated_ = false;
    TForm3* form3_ = nullptr;
    views::StudyWindow* study_ = nullptr;
    shell::TForm2* form2_ = nullptr;
    bool shown_ = false;
    std::string spacingNoted_;   // the last note on the samples' spacing shown
    std::string stepConfirmed_;  // the last step warning the student ran anyway
};

} // namespace table_family
