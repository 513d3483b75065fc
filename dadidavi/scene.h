// The 3D picture of the instrument in the visualization window.
#pragma once

#include <memory>

#include "table_scene.h"

namespace dadidavi {
std::unique_ptr<TableScene> createScene();
}
