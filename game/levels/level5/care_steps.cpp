// Level 5's care: each task ends inside the drag that finishes it, with the reward, the tool
// put away and the card 2.5 s later.
#include <string>

#include "game/levels/level5/level_screen_5.h"

namespace cradle {

// The nozzle can sit over several patches at once; each counts when it fades to the mark.
void Level_Screen_5::vacuum() {
  vacuum_sound.start();  // it hums wherever it is held, as its air does
  for (int k = 1; k <= 3; ++k) {
    const std::string dirt = numbered("floor_dirt", k);
    if (!hit("vacuum_nozzle", dirt)) continue;
    parkOffScreen(hint_hand);
    if (rub(dirt, RubWay::kDown) != Rub::kReached) continue;
    floor_clean[k] = 1;
    if (!floor_clean.all()) continue;
    useUp();
    finishTask();
    return;  // the vacuum is put away
  }
}

// Each spray stroke moves a pane's dirt into its water, one step each.
void Level_Screen_5::spray() {
  shower_sound.start();
  for (int k = 1; k <= 3; ++k) {
    const std::string pane = numbered("dirty_glass", k);
    const std::string water = numbered("glass_water", k);
    if (!hit("spray_tip", pane)) continue;
    parkOffScreen(hint_hand);
    const Rub pass = rub(pane, RubWay::kDown);
    nudge(water, pass == Rub::kSpent ? 255 : 1);
    if (pass != Rub::kReached) continue;
    glass_sprayed[k] = 1;
    if (!glass_sprayed.all()) continue;
    useUp();
    towel_enabled = 1;
    finishTask();
    return;
  }
}

// The air flow is a point: the table dries while that point is over it.
void Level_Screen_5::dry() {
  dryer_sound.start();
  if (!hit("dryer_particles", "dirty_table")) return;
  parkOffScreen(hint_hand);
  if (rub("dirty_table", RubWay::kDown) != Rub::kReached) return;
  useUp();
  finishTask();
}

// The towel itself wipes: a pane's water and its smear go down together.
void Level_Screen_5::wipe() {
  towel_sound.start();
  for (int k = 1; k <= 3; ++k) {
    const std::string water = numbered("glass_water", k);
    if (!hit("towel", water)) continue;
    parkOffScreen(hint_hand);
    const Rub pass = rub(water, RubWay::kDown);
    const std::string smear = numbered("glass_smear", k);
    showRubbing(smear, RubWay::kDown);
    nudge(smear, pass == Rub::kSpent ? -255 : -1);
    if (pass != Rub::kReached) continue;
    glass_wiped[k] = 1;
    if (!glass_wiped.all()) continue;
    park({"glass_water_1", "glass_water_2", "glass_water_3"});
    towel_enabled = 0;
    finishTask();
    return;  // the towel and the water are parked together: no more panes to test
  }
}

// Every finished task puts its tool away, loop and all, whatever its flag says by then; the
// frame alone stays where it was hung.
void Level_Screen_5::ParticalCleanStars() {
  Level::ParticalCleanStars();
  if (holding("frame")) {
    selected_tool = 0;
  } else {
    putAwayHeld();
  }
}

}  // namespace cradle
