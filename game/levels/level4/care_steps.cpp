// Level 4's care: eight drops. Each item is done the moment its tip meets its spot and stays
// where it is set; nothing waits, nothing loops, and the card never comes up.
#include "game/levels/level4/level_screen_4.h"

namespace cradle {

using namespace engine;

namespace {

constexpr float kPopupDelay = 1;

}  // namespace

Level_Screen_4::Level_Screen_4(Engine& engine) : Level(engine, "level4") {}

// Each step is done the moment the tip meets its spot; the finger may drag on after it.
void Level_Screen_4::addTools() {
  step("table_cloth", [this] {
    wear("laid_table_cloth");
    itemDone();
  });
  step("cloth", [this] {
    wear("worn_cloth");
    hide("held_cloth");
    itemDone();
  });
  for (const char* item : {"flower_pot", "bottle", "bowl", "plate", "spoon_1", "spoon_2"}) {
    step(item, [this] {
      placeHeld();
      itemDone();
    });
  }
}

void Level_Screen_4::itemDone() {
  useUp();
  finishTask();
}

void Level_Screen_4::ParticalCleanStars() {
  ParticalCleanStars_show();
  if (allTasksDone()) scheduleOnce("lc", kPopupDelay, [this](float dt) { lc(dt); });
}

}  // namespace cradle
