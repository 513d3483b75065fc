// The 3D picture of the instrument in the visualization window.
#pragma once

#include <memory>

#include "common/shell/instrument_scene.h"

namespace gyroaccel {
std::unique_ptr<shell::InstrumentScene> createScene();
}
