// The main window of the direction-gyro programs: the variant choice, the picture,
// the text editor of the variant's file with the prompt to recompute, and the run
// with its progress before the scene window opens. Its run controller holds the
// parameters, the integrator and the results; the first run loads the file.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include <QWidget>

#include "common/kernel/run_controller.h"
#include "direction_gyro/windows/windows_program.h"

namespace views {
class StudyWindow;
}
namespace shell {
class Playback;
class VisualizationWindow;
}

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace direction_gyro {

class ParameterEditor;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // `executable` names the program's files: its folder and its name up to the
    // first "." (the running executable in the programs).
    MainWindow(const WindowsProgram& program, std::filesystem::path executable, shell::Playback& playback,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The windows created after this one at start-up.
    void attachWindows(ParameterEditor* editor, shell::VisualizationWindow* visualization);

    QRadioButton* withoutGimbal;       // checked at start
    QRadioButton* withGimbal;
    QWidget* picture;
    QPushButton* parametersButton;     // "Параметры расчета"
    QPushButton* visualizationButton;  // "Визуализация"
    QPushButton* studyButton;          // "Исследование…": a parameter stepped over a range
    QPushButton* reportButton;         // "Отчет…": the lab report as ODT or PDF
    // Opens the report dialog over the run's windows (given at start-up).
    std::function<void()> openReport;
    // The study window, once "Исследование…" has made it.
    views::StudyWindow* study() const { return study_; }
    QLabel* runningLabel;              // "Идет расчет..." during a run
    QProgressBar* progressBar;         // during a run
    QLabel* runStatus;                 // said after a cancelled run or of the step's forced error, until the next run
    QLabel* escapeHint;                // "Esc — прервать" beside the bar during a run

    GimbalVariant variant() const;
    std::filesystem::path variantFile() const { return controller_.parameterFile(); }
    kernel::RunController& controller() { return controller_; }
    const kernel::RunController& controller() const { return controller_; }
    // The held set as the scene reads it.
    DirectionGyroParams params() const;
    // Percentages the progress bar showed during the last run, in order.
    const std::vector<int>& progressShown() const { return progressShown_; }
    // Told each percentage as the bar shows it (tests press keys there).
    std::function<void(int percent)> onProgress;

    // The held parameters run, with what the student must be told or asked first;
    // true when the run completed.
    bool runModel();
    // The first run of a variant: its file read, series made for it, and run.
    bool loadAndRun();

    void variantChosen();
    void editParameters();
    void showVisualization();
    void openStudy();

private:
    void createControls();
    void showProgress(int percent);
    // The prepared run, told, asked and made with the window's progress bar; a run
    // that completed is shown from its first sample.
    bool runPrepared();

    const WindowsProgram& program_;
    shell::Playback& playback_;
    kernel::RunController controller_;
    std::vector<int> progressShown_;
    ParameterEditor* editor_ = nullptr;
    views::StudyWindow* study_ = nullptr;
    shell::VisualizationWindow* visualization_ = nullptr;
};

} // namespace direction_gyro
