// What a table-window program's scene gets to draw one picture, and the interface
// each program's scene implements.
#pragma once

#include <functional>

#include <QBoxLayout>
#include <QWidget>

#include "instrument.h"

class OpenGLPanel;
class QFont;

struct SceneContext {
    OpenGLPanel& panel;
    const kernel::ParameterSet& held;
    const kernel::SeriesSet& series;
    int playIndex;
    const int* trackBars;      // positions of the scale track bars, in table order
    const QFont& symbolFont;   // the Greek-letter face of the window
};

class TableScene {
public:
    virtual ~TableScene() = default;
    // Extra controls beside the panel (gyroaccel_sim's "Тип подвеса"), added to
    // `layout`; `repaint` redraws the panel at once.
    virtual void addControls(QWidget* parent, QBoxLayout* layout, const std::function<void()>& repaint)
    {
        (void)parent;
        (void)layout;
        (void)repaint;
    }
    // Light and materials of the scene (step 2 of every picture).
    virtual void setLights() = 0;
    // Draws the instrument for sample playIndex, inside the frame's rotation.
    virtual void paint(const SceneContext& context) = 0;
};
