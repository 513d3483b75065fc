#include "scene.h"

namespace gyroaccel {

std::unique_ptr<TableScene> createScene()
{
    return nullptr;
}

} // namespace gyroaccel
