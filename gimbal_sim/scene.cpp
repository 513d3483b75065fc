#include "scene.h"

namespace gimbal {

std::unique_ptr<TableScene> createScene()
{
    return nullptr;
}

} // namespace gimbal
