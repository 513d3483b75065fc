// "Исследование": one parameter stepped over a range, a run of the program for each
// value on every core, and chosen measures of chosen series plotted against the
// parameter and listed in a table, ready to save as a figure or for a spreadsheet.
// The runs are those the program makes from its files, the values of the chosen
// parameter put in place of the file's one by one.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QDialog>
#include <QSizeF>

#include "common/kernel/program.h"
#include "common/kernel/study.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPainter;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace views {

class StudyPlot;
struct StudyFigure;

class StudyWindow : public QDialog {
    Q_OBJECT
public:
    // `files` gives the program's files as a run would read them now (the working
    // file, the chosen variant); asked again before each study.
    StudyWindow(const kernel::ProgramDescription& program, std::function<kernel::ProgramRunRequest()> files,
                QWidget* parent = nullptr);
    ~StudyWindow() override;

    QComboBox* ParameterBox;
    QLabel* WorkingLabel;       // the parameter's value in the file
    QLineEdit* FromEdit;
    QLineEdit* ToEdit;
    QSpinBox* PointsBox;
    QCheckBox* LogarithmicBox;
    QListWidget* SeriesList;    // checkable
    QListWidget* MeasureList;   // checkable
    QLineEdit* LastEdit;
    QComboBox* LastUnitBox;     // a fraction of the run, or seconds
    QCheckBox* OverPreviousBox;
    QPushButton* RunButton;
    QPushButton* CancelButton;
    QProgressBar* Progress;
    QLabel* StatusLabel;        // why a study stopped, or which points are not measured
    StudyPlot* Plot;
    QTableWidget* Table;
    QPushButton* SaveButton;

    bool running() const { return worker_.joinable(); }
    // The last finished study, as the table shows it.
    const kernel::StudyRequest& request() const { return last_.request; }
    const kernel::StudyResult& result() const { return last_.result; }
    // Made on the window's own pixels (PNG) and in vectors (PDF).
    QImage figureImage() const;
    QByteArray figurePdf() const;
    // For a report: whether there is a finished study, its figure painted at its own
    // size (in vectors on a PDF painter) and that size.
    bool hasStudy() const { return hasLast_; }
    QString figureCaption() const { return caption(); }
    void paintFigure(QPainter& painter) const;
    static QSizeF figureSize();
    std::string csv(bool spreadsheet) const;
    // The table as tab-separated text, as Ctrl+C copies it.
    QString tableText() const;

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Study {
        kernel::StudyRequest request;
        kernel::StudyResult result;
        QString parameterTitle;
        std::vector<QString> titles;   // per measure
        std::vector<QString> units;    // per measure
        std::vector<std::pair<double, QString>> marks;   // nominal, working
    };

    static QString shownNumber(double v);   // as the window shows numbers: 7 digits
    void createSettings();
    void createResults();
    void readParameters();
    void readNominal();
    std::optional<double> nominalValue(const std::string& identifier) const;
    void parameterChosen();
    void offerRangeAround(double value);
    std::optional<kernel::StudyRequest> requestFromFields();
    void start();
    void poll();
    void finish();
    void showResults();
    StudyFigure figure(bool withCaption) const;
    QString caption() const;

    const kernel::ProgramDescription& program_;
    std::function<kernel::ProgramRunRequest()> files_;
    std::vector<kernel::ProgramParameter> parameters_;
    std::vector<kernel::ProgramParameter> nominal_;   // the shipped file's, when built in
    Study running_, last_, previous_;
    bool hasLast_ = false, hasPrevious_ = false;
    std::thread worker_;
    std::atomic<int> pointsDone_{0};
    std::atomic<bool> cancel_{false}, finished_{false};
    std::optional<std::string> failure_;
    QTimer* poll_;
};

// Shows the study window as a window of its own above the one that opened it.
void raiseStudyWindow(StudyWindow& window);

} // namespace views
