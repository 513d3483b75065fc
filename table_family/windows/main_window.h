// The main window of the table-window programs: the instrument's picture and the
// buttons to its parameters, its scene and a study. Its run controller holds the
// parameters, the integrator and the results; playback of the run belongs to it
// too (the Playback made at start-up, whose timer is the playback timer).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include <QString>
#include <QWidget>

#include "common/kernel/run_controller.h"
#include "common/shell/form_events.h"
#include "table_family/windows/table_program.h"

namespace views {
class StudyWindow;
}
namespace shell {
class Playback;
class VisualizationWindow;
}

class QLabel;
class QPushButton;
class QTimer;

namespace table_family {

class ParameterWindow;

class MainWindow : public shell::FormEvents<QWidget> {
    Q_OBJECT
public:
    // `folder` holds the parameter file (the executable's folder in the programs);
    // its bytes are kept as they are, whatever encoding the folder's name has.
    MainWindow(const TableProgram& program, std::filesystem::path folder, shell::Playback& playback,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The windows created after this one at start-up.
    void attachWindows(ParameterWindow* parameters, shell::VisualizationWindow* visualization);

    const TableProgram& program() const { return program_; }
    kernel::RunController& controller() { return controller_; }
    const kernel::RunController& controller() const { return controller_; }

    // Ends the program after a fatal error ("Can't open ..."); replaceable in tests.
    std::function<void()> terminateProgram;
    bool terminated() const { return terminated_; }
    // A run that lasts longer shows its progress with "Отмена".
    std::chrono::milliseconds progressDelay{500};

    QPushButton* parametersButton;     // "Параметры расчета"
    QPushButton* visualizationButton;  // "Визуализация"
    QPushButton* studyButton;          // "Исследование…": a parameter stepped over a range
    QPushButton* reportButton;         // "Отчет…": the lab report as ODT or PDF
    // Opens the report dialog over the run's windows (given at start-up).
    std::function<void()> openReport;
    // The study window, once "Исследование…" has made it.
    views::StudyWindow* study() const { return study_; }
    QWidget* picture;
    QLabel* runStatus;                 // said after a cancelled run or of the step's forced error, until the next run
    QTimer* playbackTimer() const;

    // The held parameters run, with what the student must be told or asked first;
    // true when the run completed.
    bool runModel();

    void editParameters();
    void showVisualization();
    void openStudy();
    void playbackTick();

protected:
    // The file is read when the window is first shown.
    void formShown() override;

private:
    void cannotOpen();
    // The prepared run, told, asked and made with the progress dialog.
    bool runPrepared();
    // The picture keeps its size: the window grows by the line that says a run was
    // cancelled, and gives that room back when the line goes.
    void roomForRunStatus();

    const TableProgram& program_;
    shell::Playback& playback_;
    kernel::RunController controller_;
    bool terminated_ = false;
    bool shown_ = false;
    int statusRoom_ = 0;
    ParameterWindow* parameterWindow_ = nullptr;
    views::StudyWindow* study_ = nullptr;
    shell::VisualizationWindow* visualization_ = nullptr;
};

} // namespace table_family
