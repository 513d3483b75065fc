// "Отчет…": who hands the report in (remembered per user), what it holds, and the
// report saved as ODT or PDF from what the windows show now.
#pragma once

#include <functional>

#include <QDialog>

#include "common/views/report.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kernel {
class RunController;
}
namespace shell {
class VisualizationWindow;
}

namespace views {

class GraphsWindow;
class PhaseWindow;
class StudyWindow;

// Where a report's parts come from: the run and the windows that show it.
struct ReportSources {
    const kernel::RunController* controller = nullptr;
    QString instrument;   // the main window's title
    GraphsWindow* graphs = nullptr;
    PhaseWindow* phase = nullptr;
    shell::VisualizationWindow* visualization = nullptr;
    std::function<StudyWindow*()> study;
};

// What to put in; each part only where it exists.
struct ReportChoice {
    bool parameters = true, graphs = true, phase = true, scene = true, measures = true, study = true,
         comparison = true;
};

// The sources of a main window's report: its run, title and study, and the run's
// windows.
template <class MainWindow>
ReportSources reportSourcesOf(MainWindow* main, GraphsWindow* graphs, PhaseWindow* phase,
                              shell::VisualizationWindow* visualization)
{
    return {.controller = &main->controller(),
            .instrument = main->windowTitle(),
            .graphs = graphs,
            .phase = phase,
            .visualization = visualization,
            .study = [main] { return main->study(); }};
}

// The report's content as the windows show it now.
ReportContent gatherReport(const ReportSources& sources, const ReportAuthor& author, const ReportChoice& choice);

class ReportDialog : public QDialog {
    Q_OBJECT
public:
    ReportDialog(ReportSources sources, QWidget* parent = nullptr);

    QLineEdit* nameEdit;
    QLineEdit* groupEdit;
    QLineEdit* workEdit;
    QCheckBox *parametersBox, *graphsBox, *phaseBox, *sceneBox, *measuresBox, *studyBox, *comparisonBox;
    QPushButton* odtButton;   // "Сохранить ODT…"
    QPushButton* pdfButton;   // "Сохранить PDF…"
    QPushButton* cancelButton;

    ReportAuthor author() const;
    ReportChoice choice() const;
    // The report's bytes in that format, with the author remembered for next time.
    std::optional<std::string> report(bool pdf);

private:
    void save(bool pdf);
    ReportSources sources_;
};

} // namespace views
