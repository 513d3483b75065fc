// Where the orthodromy indicator puts the parts of its scene.
#pragma once

#include "direction_gyro/core/scene_geometry.h"

namespace orthodrome {
const direction_gyro::SceneLayout& sceneLayout();
}
