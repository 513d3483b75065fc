// "Визуализация" of the table-window programs: the OpenGL panel with the scene at
// sample playIndex, playback controls driving the main window's timer, the scale
// track bars, mouse rotation, and the buttons to the graphs and the phase portrait.
#pragma once

#include <memory>
#include <vector>

#include <QDialog>
#include <QFont>

#include "table_program.h"
#include "table_scene.h"

class OpenGLPanel;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

// What the visualization reads and drives of the main window.
struct PlaybackState {
    int* playIndex;
    QTimer* timer;
    const kernel::ParameterSet* held;
    const kernel::SeriesSet* series;
};

class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(const TableProgram& program, PlaybackState playback, QWidget* parent = nullptr);
    ~TForm2() override;

    // Windows opened by "Графики" and "Фазовый портрет".
    QDialog* graphsWindow = nullptr;
    QDialog* phaseWindow = nullptr;

    OpenGLPanel* OpenGLPanel1;
    QToolButton* SpeedButton1;   // "Старт/стоп"
    QPushButton* Button3;        // "С начала"
    QSlider* TrackBar3;          // playback speed
    QPushButton* Button1;        // "Графики"
    QPushButton* Button2;        // "Фазовый портрет"
    QLabel* Label1;              // time
    std::vector<QSlider*> scaleBars;   // TrackBar1, TrackBar2 (, TrackBar4)

    int viewAngleX;
    int viewAngleY;
    int lastMouseX = -12345;
    int lastMouseY = -12345;
    QFont symbolFont;

    // "Время, сек " and the time of the shown sample with the given decimals.
    void showTime(int decimals);
    void releaseStartButton();

    void FormShow();
    void FormHide();
    void SpeedButton1Click();
    void Button3Click();
    void TrackBar3Change();
    void scaleBarChange(int bar);
    void OpenGLPanel1MouseMove(Qt::MouseButtons buttons, int x, int y);
    void OpenGLPanel1Init();
    void OpenGLPanel1Paint();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const TableProgram& program_;
    PlaybackState playback_;
    std::unique_ptr<TableScene> scene_;
    std::vector<int> scalePositions_;
};

// The hint of a scale track bar at a position.
QString scaleBarHint(const ScaleTrackBar& bar, int position);
