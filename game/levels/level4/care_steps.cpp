// Level 4's care: eight drops. Each item is done the moment its tip meets its spot and stays
// where it is set; nothing waits, nothing loops, and the card never comes up.
#include "game/levels/level4/level_screen_4.h"

namespace cradle {

// The baby's cloth goes on, and the one held over the table goes with it.
void Level_Screen_4::putOnCloth() {
  wear("worn_cloth");
  hide("held_cloth");
  useUp();
  finishTask();
}

void Level_Screen_4::ParticalCleanStars() {
  ParticalCleanStars_show();
  if (allTasksDone()) scheduleOnce("lc", kPopupDelay, [this](float dt) { lc(dt); });
}

}  // namespace cradle
