// Where the game's screens lead: the title, the level select and the levels in play order.
// Screens and levels ask here for the scene to go to, so none of them needs to know the
// others' classes; the list of levels itself is the application's (game/app/levels.cpp).
#pragma once

#include <memory>
#include <span>

#include "engine/core/geometry.h"
#include "engine/scene/layer.h"

namespace cradle {

// Makes a level's scene; `place` is its number in the list, which the level checks against
// its own.
using LevelMaker = std::unique_ptr<engine::Scene> (*)(engine::Engine& engine, int place);

// One level as the game lists it.
struct LevelEntry {
  LevelMaker make;
  const char* button;  // its picture on the level select
  engine::Vec2 spot;   // where that button stands, in design points
};

// Every level, in play order: level 1 first.
std::span<const LevelEntry> levels();
int levelCount();
bool isLastLevel(int level);

std::unique_ptr<engine::Scene> createTitleScene(engine::Engine& engine);
std::unique_ptr<engine::Scene> createLevelSelectScene(engine::Engine& engine);
// Levels 1 to levelCount(); any other number is a fault of the caller and stops the game.
std::unique_ptr<engine::Scene> createLevelScene(engine::Engine& engine, int level);

}  // namespace cradle
