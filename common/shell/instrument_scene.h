// The interface every program's scene implements, and what the visualization
// window hands it for one picture.
#pragma once

#include <functional>
#include <span>

#include "common/kernel/sampled_run.h"
#include "common/kernel/series.h"

class OpenGLPanel;
class QBoxLayout;
class QFont;
class QWidget;

struct SceneFrame {
    OpenGLPanel& panel;
    std::span<const float> parameters;   // the values the run was made with, read-only
    const kernel::RunSettings& settings;
    const kernel::SeriesSet& series;
    int playIndex;                       // the sample to draw, always a recorded one
    std::span<const int> scales;         // positions of the scale track bars, in order
    const QFont& symbolFont;             // the Greek-letter face of the window
};

class InstrumentScene {
public:
    virtual ~InstrumentScene() = default;
    // Extra controls beside the panel (gyroaccel_sim's "Тип подвеса"), added to
    // `layout`; `repaint` redraws the panel at once.
    virtual void addControls(QWidget* parent, QBoxLayout* layout, const std::function<void()>& repaint)
    {
        (void)parent;
        (void)layout;
        (void)repaint;
    }
    // Once, when the panel's context is made, after the window's own set-up (a
    // texture, say).
    virtual void initialize(OpenGLPanel& panel) { (void)panel; }
    // The sample shown has changed or is shown again: the scene's own read-outs.
    virtual void showReadouts(const SceneFrame& frame) { (void)frame; }
    // Light and materials of the scene (step 2 of every picture).
    virtual void setLights() = 0;
    // Draws the instrument for the frame's sample, inside the window's rotation.
    virtual void paint(const SceneFrame& frame) = 0;
};
