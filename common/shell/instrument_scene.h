// The interface every program's scene implements, and what the visualization
// window hands it for one picture.
#pragma once

#include <span>
#include <vector>

#include <QString>

#include "common/kernel/sampled_run.h"
#include "common/kernel/series.h"

class QFont;

namespace shell {

class OpenGLPanel;

// A choice beside the panel that the scene reads when it draws: a group of radio
// buttons, or a check box when it has no items. The visualization window makes it.
struct SceneChoice {
    const char* name;                 // its object name, "suspensionGroup"
    const char* caption;              // the group's title or the check box's text
    std::vector<const char*> items;   // the radio buttons; the first is checked
};

struct SceneFrame {
    OpenGLPanel& panel;
    std::span<const float> parameters;   // the values the run was made with, read-only
    const kernel::RunSettings& settings;
    const kernel::SeriesSet& series;
    int playIndex;                       // the sample to draw, always a recorded one
    std::span<const int> scales;         // positions of the scale track bars, in order
    std::span<const int> choices;        // per choice: the checked item, or 1 for a ticked box
    const QFont& symbolFont;             // the Greek-letter face of the window
};

class InstrumentScene {
public:
    virtual ~InstrumentScene() = default;
    // The choices beside the panel (gyroaccel_sim's "Тип подвеса").
    virtual std::vector<SceneChoice> choices() const { return {}; }
    // Object names of the read-outs beside the panel, in order.
    virtual std::vector<const char*> readoutNames() const { return {}; }
    // Once, when the panel's context is made, after the window's own set-up (a
    // texture, say).
    virtual void initialize(OpenGLPanel& panel) { (void)panel; }
    // The sample shown has changed or is shown again: the texts of the read-outs,
    // one per name.
    virtual std::vector<QString> readouts(const SceneFrame& frame)
    {
        (void)frame;
        return {};
    }
    // The longest text each read-out can show: the window keeps room for it, so that
    // playback never resizes the window as the values change.
    virtual std::vector<QString> widestReadouts() const { return {}; }
    // Light and materials of the scene (step 2 of every picture).
    virtual void setLights() = 0;
    // Draws the instrument for the frame's sample, inside the window's rotation.
    virtual void paint(const SceneFrame& frame) = 0;
};

} // namespace shell
