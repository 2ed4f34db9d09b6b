// Where the game's screens lead: the title, the level select and the levels in their fixed
// order. Screens and levels ask here for the scene to go to, so none of them needs to know
// the others' classes.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace cradle {

std::unique_ptr<engine::Scene> createTitleScene(engine::Engine& engine);
std::unique_ptr<engine::Scene> createLevelSelectScene(engine::Engine& engine);
// Levels 1 to levelCount(); nullptr for any other number.
std::unique_ptr<engine::Scene> createLevelScene(engine::Engine& engine, int level);
int levelCount();
bool isLastLevel(int level);

}  // namespace cradle
