/*
 * Maps a level number to the static createScene of that level's class and gives the caller
 * ownership of the new scene. Restarting from the settings menu comes through here too.
 */
#include "game/level/level_factory.h"

#include "game/levels/level1/level_screen_1.h"
#include "game/levels/level2/level_screen_2.h"
#include "game/levels/level3/level_screen_3.h"
#include "game/levels/level4/level_screen_4.h"
#include "game/levels/level5/level_screen_5.h"
#include "game/levels/level6/level_screen_6.h"

namespace cradle {

std::unique_ptr<engine::Scene> createLevelScene(engine::Engine& engine, int level) {
  switch (level) {
    case 1:
      return Level_Screen_1::createScene(engine);
    case 2:
      return Level_Screen_2::createScene(engine);
    case 3:
      return Level_Screen_3::createScene(engine);
    case 4:
      return Level_Screen_4::createScene(engine);
    case 5:
      return Level_Screen_5::createScene(engine);
    case 6:
      return Level_Screen_6::createScene(engine);
    default:
      // A new level needs its include and its case above, or its number ends here.
      return nullptr;
  }
}

}  // namespace cradle
