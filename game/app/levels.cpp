#include "game/shared/navigation.h"

#include <array>

#include "game/levels/level1/level_screen_1.h"
#include "game/levels/level2/level_screen_2.h"
#include "game/levels/level3/level_screen_3.h"
#include "game/levels/level4/level_screen_4.h"
#include "game/levels/level5/level_screen_5.h"
#include "game/levels/level6/level_screen_6.h"
#include "game/screens/hello_world.h"
#include "game/screens/level_screen.h"

namespace cradle {

namespace {

using SceneMaker = std::unique_ptr<engine::Scene> (*)(engine::Engine&);

// The one list of levels, in play order: the level select, restart, next and the popup's
// buttons all follow it.
constexpr std::array<SceneMaker, 6> kLevels = {
    &Level_Screen_1::createScene, &Level_Screen_2::createScene, &Level_Screen_3::createScene,
    &Level_Screen_4::createScene, &Level_Screen_5::createScene, &Level_Screen_6::createScene,
};

}  // namespace

std::unique_ptr<engine::Scene> createTitleScene(engine::Engine& engine) {
  return HelloWorld::createScene(engine);
}

std::unique_ptr<engine::Scene> createLevelSelectScene(engine::Engine& engine) {
  return Level_Screen::createScene(engine);
}

std::unique_ptr<engine::Scene> createLevelScene(engine::Engine& engine, int level) {
  if (level < 1 || level > levelCount()) return nullptr;
  return kLevels[level - 1](engine);
}

int levelCount() {
  return static_cast<int>(kLevels.size());
}

bool isLastLevel(int level) {
  return level == levelCount();
}

}  // namespace cradle
