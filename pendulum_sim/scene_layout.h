// Where the gyro-pendulum puts the parts of its scene.
#pragma once

#include "direction_gyro/core/scene_geometry.h"

namespace pendulum {
const direction_gyro::SceneLayout& sceneLayout();
}
