// The list of levels and where the game's screens lead. This is the one place that names a
// level: the level select's buttons, next, restart, the popup's buttons and the random player
// all follow it. A new level is its folder and one line here.
#include <string>

#include "engine/core/check.h"
#include "game/levels/level1/level_screen_1.h"
#include "game/levels/level2/level_screen_2.h"
#include "game/levels/level3/level_screen_3.h"
#include "game/levels/level4/level_screen_4.h"
#include "game/levels/level5/level_screen_5.h"
#include "game/levels/level6/level_screen_6.h"
#include "game/screens/hello_world.h"
#include "game/screens/level_screen.h"
#include "game/shared/navigation.h"
#include "game/shared/scene_files.h"

namespace cradle {

namespace {

// In play order: the level's scene, its button on the level select and that button's spot.
constexpr LevelEntry kLevels[] = {
    {&levelScene<Level_Screen_1>, "levelscreen_level_1.png", {383.00f, 683.72f}},
    {&levelScene<Level_Screen_2>, "levelscreen_level_2.png", {184.33f, 489.04f}},
    {&levelScene<Level_Screen_3>, "levelscreen_level_3.png", {378.01f, 489.04f}},
    {&levelScene<Level_Screen_4>, "levelscreen_level_4.png", {571.69f, 489.04f}},
    {&levelScene<Level_Screen_5>, "levelscreen_level_5.png", {243.23f, 280.38f}},
    {&levelScene<Level_Screen_6>, "levelscreen_level_6.png", {509.79f, 280.38f}},
};

}  // namespace

std::span<const LevelEntry> levels() {
  return kLevels;
}

int levelCount() {
  return static_cast<int>(std::size(kLevels));
}

bool isLastLevel(int level) {
  return level == levelCount();
}

std::unique_ptr<engine::Scene> createTitleScene(engine::Engine& engine) {
  return HelloWorld::createScene(engine);
}

std::unique_ptr<engine::Scene> createLevelSelectScene(engine::Engine& engine) {
  return onceFilesHere(engine, levelSelectFiles(),
                       [&engine] { return Level_Screen::createScene(engine); });
}

std::unique_ptr<engine::Scene> createLevelScene(engine::Engine& engine, int level) {
  ENGINE_CHECK(level >= 1 && level <= levelCount(), "levels",
               "there is no level " + std::to_string(level) + " in the list of " +
                   std::to_string(levelCount()));
  return onceFilesHere(engine, levelFiles(level),
                       [&engine, level] { return kLevels[level - 1].make(engine, level); });
}

}  // namespace cradle
