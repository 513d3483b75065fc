#include "scene.h"

namespace dadidavi {

std::unique_ptr<TableScene> createScene()
{
    return nullptr;
}

} // namespace dadidavi
