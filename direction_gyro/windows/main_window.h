// The main window of the direction-gyro programs: the variant choice, the text
// editor of the variant's file with the prompt to recompute, and the run with its
// progress before the scene window opens. It owns the parameter set, the
// integrator and the series; the first run loads the file.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include <QWidget>

#include "common/kernel/run_history.h"
#include "common/shell/run_progress.h"
#include "common/shell/run_view.h"
#include "direction_gyro/windows/windows_program.h"

namespace views {
class StudyWindow;
}
namespace shell {
class Playback;
class TForm2;
}

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace direction_gyro {

class TForm3;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `executable` names the program's files: its folder and its name up to the
    // first "." (the running executable in the programs).
    TForm1(const WindowsProgram& program, std::filesystem::path executable, shell::Playback& playback,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows created after this one at start-up.
    void attachWindows(TForm3* parameters, shell::TForm2* visualization);

    QRadioButton* RadioButton1;   // without the gimbal, checked at start
    QRadioButton* RadioButton2;   // with the gimbal
    QWidget* Image1;
    QPushButton* Button1;         // "Параметры расчета"
    QPushButton* Button3;         // "Визуализация"
    QPushButton* StudyButton;     // "Исследование…": a parameter stepped over a range
    QLabel* Label1;               // "Идет расчет..." during a run
    QProgressBar* ProgressBar1;   // during a run
    QLabel* RunStatus;            // said after a cancelled run, until the next one
    QLabel* EscapeHint;           // "Esc — прервать" beside the bar during a run

    GimbalVariant variant() const;
    std::filesystem::path variantFile() const;
    const DirectionGyroParams& params() const { return params_; }
    std::span<const float> sceneParameters() const { return params_.P; }
    const kernel::SeriesSet& series() const { return history_.series(); }
    kernel::RunSettings runSettings() const { return runSettingsOf(params_); }
    bool computed() const { return history_.computed(); }
    int runs() const { return history_.runs(); }
    // Percentages the progress bar showed during the last run, in order.
    const std::vector<int>& progressShown() const { return progressShown_; }
    // Told each percentage as the bar shows it (tests press keys there).
    std::function<void(int percent)> onProgress;
    // The completed run of the checked variant before the current one, and what
    // changed since.
    kernel::ComparedRun comparedRun() const;
    // The values of the run that differ from the chosen variant's shipped file.
    std::vector<kernel::ParameterChange> nominalChanges() const;

    bool loadParameters();
    bool allocateSeries();
    void freeSeries();
    bool runModel();

    void RadioButton1Click();
    void Button1Click();
    void Button3Click();
    void StudyButtonClick();

private:
    void createControls();
    void showProgress(int percent);
    shell::RunOutcome runOn(const DirectionGyroParams& params, kernel::SeriesSet& series);
    // A run of `params` into `series`, allocated for it here: the window's own results
    // stay in force until it completes.
    shell::RunOutcome runAside(const DirectionGyroParams& params, kernel::SeriesSet& series);
    // The run of params_ is complete (made into `aside`, or in place without it): it
    // becomes the current one, shown from its first sample.
    void completed(std::optional<kernel::SeriesSet> aside);

    const WindowsProgram& program_;
    std::filesystem::path executable_;
    shell::Playback& playback_;
    DirectionGyroParams params_;
    ValueCaptions captions_;   // of the values, from the file last read
    kernel::runge rk_;
    kernel::RunHistory history_;   // one previous run per variant
    std::vector<int> progressShown_;
    TForm3* form3_ = nullptr;
    views::StudyWindow* study_ = nullptr;
    shell::TForm2* form2_ = nullptr;
    std::string spacingNoted_;   // the last note on the samples' spacing shown
    std::string stepConfirmed_;  // the last step warning the student ran anyway
};

} // namespace direction_gyro
