// The direction-gyro scene: rotor, frames, unbalance mass, forcing arrows and the
// hodograph at the shown sample, with the eight read-outs and the hodograph switch
// beside the panel.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <QString>

#include "common/shell/instrument_scene.h"
#include "common/shell/scene_kit.h"
#include "direction_gyro/core/parameters.h"
#include "direction_gyro/core/scene_geometry.h"

namespace direction_gyro {

class Scene : public shell::InstrumentScene {
public:
    // `withGimbal` tells which variant the main window has checked; the texture
    // "textur1.bmp" is read from `folder`.
    Scene(const SceneLayout& layout, std::function<bool()> withGimbal, std::filesystem::path folder);
    ~Scene() override;

    // "Отображать годограф", and the seven read-outs after
    // the time.
    std::vector<shell::SceneChoice> choices() const override;
    std::vector<const char*> readoutNames() const override;
    std::vector<QString> readouts(const shell::SceneFrame& frame) override;
    std::vector<QString> widestReadouts() const override;
    void initialize(shell::OpenGLPanel& panel) override;
    void setLights() override;
    void paint(const shell::SceneFrame& frame) override;

    const ForceArrow& betaArrow() const { return betaArrow_; }
    const ForceArrow& alfaArrow() const { return alfaArrow_; }
    bool textured() const { return texture_ != 0; }

private:
    void drawHodograph(const shell::SceneFrame& frame) const;
    // The forcing arrow and the frame ring of the outer or the inner frame, and the
    // inner frame's axle stubs.
    void drawFrame(const shell::SceneFrame& frame, bool outer) const;
    void drawRotor(const shell::SceneFrame& frame, bool withGimbal) const;
    // A forcing arrow of scale s along local z: its tip always at z = 12, its shaft
    // growing backwards from z = 10.
    void drawForceArrow(float s) const;
    // A cylinder in the layout's stacks, a disk in its loops.
    void cylinder(double base, double top, double height, int slices, bool textured = false) const;
    void disk(double inner, double outer, int slices) const;

    const SceneLayout& layout_;
    std::function<bool()> withGimbal_;
    std::filesystem::path folder_;
    ForceArrow betaArrow_, alfaArrow_;
    unsigned texture_ = 0;
    mutable shell::GreekFont greek_;
    mutable shell::ShapeLists shapes_;   // the constant shapes, compiled once per context
};

} // namespace direction_gyro
