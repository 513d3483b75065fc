// "Визуализация": the OpenGL panel with a program's scene at the shown sample,
// playback controls (start/stop, restart, speed, time), the scale track bars,
// mouse rotation, and the buttons to the graphs and the phase portrait. Every
// program's visualization window is this frame, described by data and a scene.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <QDialog>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QFont>

#include "common/shell/form_events.h"
#include "common/shell/instrument_scene.h"
#include "common/shell/playback_report.h"
#include "common/shell/run_view.h"

class QFontMetrics;
class QLabel;
class QPushButton;
class QSlider;
class QAction;
class QToolButton;
class QVBoxLayout;

namespace shell {

class OpenGLPanel;
class Playback;

// A vertical scale track bar beside the panel.
struct ScaleTrackBar {
    const char* name;          // its object name, "scaleY"
    const char* caption;       // "Коэф. умножения  по Y"
    int minimum, maximum, start, tickSpacing;
    const char* tickLabels[3]; // top, middle, bottom
    bool hintInTenths;         // hint shows position / 10 (gyroaccel_sim's X)
};

// The speed track bar sets the timer interval to intervalBase - position.
struct PlaybackSpeed {
    int maximumPosition;
    int intervalBase;
};

// Decimals of the time the window shows after a tick, after "С начала" and when
// it is shown.
struct TimeDecimals {
    int onTick, onRestart, onShow;
};

// What the programs' visualization windows differ in, as data.
struct VisualizationDescription {
    int panelSize;                 // side of the square panel
    float viewHalfWidth;           // orthographic view: x and y from -w to w ...
    float viewDepth;               // ... and z from -depth to depth
    int viewAngleX, viewAngleY;    // view at the start
    // Whether every showing sets the view to the angles below and forgets the last
    // drag position; otherwise the view is kept.
    bool resetViewAtShowing;
    int viewAngleXAtShowing, viewAngleYAtShowing;
    std::span<const ScaleTrackBar> scaleBars;
    PlaybackSpeed speed;
    TimeDecimals timeDecimals;
};

// What the window shows: the last run and the parameters it was made with.
struct VisualizationSource {
    RunView run;
    std::function<std::span<const float>()> parameters;
};

class VisualizationWindow : public FormEvents<QDialog> {
    Q_OBJECT
public:
    VisualizationWindow(const VisualizationDescription& description, std::unique_ptr<InstrumentScene> scene, Playback& playback,
           VisualizationSource source, QWidget* parent = nullptr);
    ~VisualizationWindow() override;

    void setVisible(bool visible) override;

    // The windows "Графики" and "Фазовый портрет" open.
    void setResultViews(QDialog* graphs, QDialog* phase);

    OpenGLPanel* panel;
    QAction* saveFrame;          // "Сохранить кадр…" in the panel's context menu, Ctrl+S
    QAction* resetView;          // "Исходный вид" (Ctrl+R): the view the window starts with
    QToolButton* startStopButton;   // "Старт/стоп"
    QPushButton* restartButton;        // "С начала"
    QSlider* speedBar;          // playback speed
    QPushButton* graphsButton;        // "Графики"
    QPushButton* phaseButton;        // "Фазовый портрет"
    QLabel* timeLabel;              // time
    std::vector<QSlider*> scaleBars;   // the description's, in order

    int viewAngleX() const { return viewAngleX_; }
    int viewAngleY() const { return viewAngleY_; }
    // Turns the view: the angles brought into 0 .. 359, the panel drawn again.
    void setViewAngles(int x, int y);
    // The scene's choices (a group box or a check box each) and read-outs, in order.
    const std::vector<QWidget*>& choiceWidgets() const { return choiceWidgets_; }
    const std::vector<QLabel*>& readoutLabels() const { return readoutLabels_; }
    int repaints() const { return repaints_; }

signals:
    void viewAnglesChanged(int x, int y);

public:
    InstrumentScene* scene() const { return scene_.get(); }

    // "Время, сек " and the time of the shown sample with the given decimals, and
    // the scene's own read-outs of the sample.
    void showTime(int decimals);
    void releaseStartButton();

    void prepareShowing();
    void stopOnHiding();
    void startStopClicked();
    void restart();
    void speedChanged();
    void scaleBarChange(int bar);
    void panelMouseMove(Qt::MouseButtons buttons, int x, int y);
    void initPanel();
    void paintPanel();

protected:
    void formShown() override { prepareShowing(); }
    void formHidden() override { stopOnHiding(); }

private:
    static constexpr int kSmallestPanel = 300;
    void createPanel();
    void letPanelResize();
    void setProjection();
    void createPlaybackControls(QVBoxLayout* side);
    void createScaleBars(QVBoxLayout* side);
    void createViewButtons(QVBoxLayout* side);
    void createSceneControls(QVBoxLayout* side);
    void showSample();
    // Writes the playback report when a stretch of playback ends (see playback_report.h).
    void reportPlayback(bool playing);
    SceneFrame frame(const kernel::RunSettings& settings) const;
    int playbackInterval() const;

    // The window that opens this one, given to the window system as this window's
    // transient parent rather than made its Qt parent: this window stays above it and
    // opens centred over it, and neither window's widgets are the other's.
    QPointer<QWidget> owner_;
    const VisualizationDescription& description_;
    std::unique_ptr<InstrumentScene> scene_;
    Playback& playback_;
    VisualizationSource source_;
    QDialog* graphsWindow_ = nullptr;
    QDialog* phaseWindow_ = nullptr;
    std::vector<int> scalePositions_;
    QFont symbolFont_;
    int viewAngleX_;
    int viewAngleY_;
    std::optional<QPoint> lastMouse_;   // the last point of a drag
    std::vector<QWidget*> choiceWidgets_;
    std::vector<std::function<int()>> choiceStates_;
    std::vector<int> choices_;          // as the last paint read them
    std::vector<QLabel*> readoutLabels_;
    int repaints_ = 0;
    // Where the stretch of playback now going began, and its clock, for the
    // playback report.
    PlaybackStretch playStart_;
    QElapsedTimer playClock_;
};

// The hint of a scale track bar at a position.
// Words joined into lines no wider than `width` (a longer word keeps its own line).
QString linesOfWidth(const QString& text, const QFontMetrics& metrics, int width);
QString scaleBarHint(const ScaleTrackBar& bar, int position);

} // namespace shell
