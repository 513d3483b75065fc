// The main window of the table-window programs: it owns the held parameters, the
// integrator, the result series and the playback position, loads and runs the
// model, and opens the parameter and visualization windows.
#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "instrument.h"
#include "table_program.h"

class QPushButton;
class QTimer;
class TForm2;
class TForm3;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `folder` holds the parameter file (the executable's folder in the programs).
    TForm1(const TableProgram& program, QString folder, QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows created after this one at start-up.
    void attachWindows(TForm3* parameters, TForm2* visualization);

    const TableProgram& program() const { return program_; }
    QString parameterFilePath() const;

    // Ends the program after a fatal error ("Can't open ..."); replaceable in tests.
    std::function<void()> terminateProgram;

    QPushButton* Button1;   // "Параметры расчета"
    QPushButton* Button3;   // "Визуализация"
    QTimer* Timer1;         // playback tick
    QWidget* Image1;

    kernel::ParameterSet held;
    kernel::runge rk;
    kernel::SeriesSet series;
    int playIndex = 0;
    bool computed = false;
    int runs = 0;           // runs made so far
    bool terminated = false;

    bool loadParameters();
    bool allocateSeries();
    void freeSeries();
    bool runModel();

    void FormShow();
    void Button1Click();
    void Button3Click();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cannotOpen(const QString& fileName);

    const TableProgram& program_;
    QString folder_;
    TForm3* form3_ = nullptr;
    TForm2* form2_ = nullptr;
    bool shown_ = false;
};
