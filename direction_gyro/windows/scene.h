// The direction-gyro scene: rotor, frames, unbalance mass, forcing arrows and the
// hodograph at the shown sample, with the eight read-outs and the hodograph switch
// beside the panel.
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "common/shell/instrument_scene.h"
#include "common/shell/scene_kit.h"
#include "direction_gyro/core/parameters.h"
#include "direction_gyro/core/scene_geometry.h"

class QCheckBox;
class QLabel;

namespace direction_gyro {

class Scene : public InstrumentScene {
public:
    // `withGimbal` tells which variant the main window has checked; the texture
    // "textur1.bmp" is read from `folder`.
    Scene(const SceneLayout& layout, std::function<bool()> withGimbal, QString folder);
    ~Scene() override;

    void addControls(QWidget* parent, QBoxLayout* layout, const std::function<void()>& repaint) override;
    void initialize(OpenGLPanel& panel) override;
    void showReadouts(const SceneFrame& frame) override;
    void setLights() override;
    void paint(const SceneFrame& frame) override;

    QCheckBox* CheckBox1 = nullptr;   // "Отображать годограф"
    // Label2 .. Label6, Label8, Label9: the read-outs after the time.
    std::vector<QLabel*> readouts;
    const ForceArrow& betaArrow() const { return betaArrow_; }
    const ForceArrow& alfaArrow() const { return alfaArrow_; }
    bool textured() const { return texture_ != 0; }
    // Draws the cylinders in 50 stacks and the unbalance mass as a 50 × 50 sphere, as
    // first designed: the same picture to a unit of shading, and twice the vertex
    // work of the software rasterizer; for comparing.
    bool fineShapes = false;

private:
    void drawHodograph(const SceneFrame& frame) const;
    // The forcing arrow and the frame ring of the outer or the inner frame, and the
    // inner frame's axle stubs.
    void drawFrame(const SceneFrame& frame, bool outer) const;
    void drawRotor(const SceneFrame& frame, bool withGimbal) const;
    // A cylinder's side is straight: one stack draws the same surface, only the
    // lighting along it is interpolated instead of evaluated at every stack.
    void cylinder(double base, double top, double height, int slices, bool textured = false) const;

    const SceneLayout& layout_;
    std::function<bool()> withGimbal_;
    QString folder_;
    ForceArrow betaArrow_, alfaArrow_;
    unsigned texture_ = 0;
    mutable GreekFont greek_;
    mutable ShapeLists shapes_;   // the constant shapes, compiled once per context
};

} // namespace direction_gyro
