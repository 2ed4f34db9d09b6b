// Makes the scene of a level by its number.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace cradle {

// Levels 1 to 6; nullptr for any other number.
std::unique_ptr<engine::Scene> createLevelScene(engine::Engine& engine, int level);

}  // namespace cradle
