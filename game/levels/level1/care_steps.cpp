// Level 1's care: the hair band and the cloth put on, two feedings and the milk with the
// baby eating and drinking, and the tissue wiping the stains they leave.
#include "engine/action/action.h"
#include "game/levels/level1/level_screen_1.h"

namespace cradle {

using namespace engine;

// --- wiping ---

// Both stains may lie under the tissue and finish on the same move: the task's reward then
// stands for both, so the child hears one chime.
void Level_Screen_1::wipe() {
  bool finished = false;
  if (stain_1_present == 1) finished |= wipeStain("food_stain_1", stain_1_wiped);
  if (stain_2_present == 1) finished |= wipeStain("food_stain_2", stain_2_wiped);
  if (!finished) return;
  if (stain_1_wiped == 1 && stain_2_wiped == 1) {
    finishTask();
  } else {
    ParticalCleanStars_show();
  }
}

// True when this move wiped the stain away.
bool Level_Screen_1::wipeStain(const char* stain, Flag& wiped) {
  if (!hit("held_tissue", stain)) {
    towel_sound.stop();
    return false;
  }
  parkOffScreen(hint_hand);
  towel_sound.start();
  if (rub(stain, RubWay::kDown) != Rub::kReached) return false;
  wiped = 1;
  return true;
}

// --- eating and drinking ---

void Level_Screen_1::startEating(const char* spoon) {
  setImage(spoon, "L1_spoon_desk.png");
  place(spoon, point("beside_mouth"));
  workLips();
}

void Level_Screen_1::finishEating(const char* spoon, const char* tip) {
  endStep();
  node("lips")->stopAllActions();
  setImage(spoon, "L1_spoon_desk.png");
  returnToSlot(spoon);
  park({tip});
}

void Level_Screen_1::method_2_pause() {
  beginStep("method_2_resume", 2, [this](float dt) { method_2_resume(dt); });
  startEating("spoon_1");
}

void Level_Screen_1::method_2_resume(float) {
  finishEating("spoon_1", "spoon_1_tip");
  finishStep();
}

void Level_Screen_1::method_4_pause() {
  beginStep("method_4_resume", 2, [this](float dt) { method_4_resume(dt); });
  startEating("spoon_2");
  node("food_stain_1")->runAction(fadeIn(2));
}

void Level_Screen_1::method_4_resume(float) {
  finishEating("spoon_2", "spoon_2_tip");
  stain_1_present = 1;
  finishStep();
}

// The milk leaves the second stain as the baby drinks.
void Level_Screen_1::method_6_pause() {
  beginDrinking("method_6_resume", point("bottle_at_mouth"),
                [this](float dt) { method_6_resume(dt); });
  node("food_stain_2")->runAction(fadeIn(4));
}

void Level_Screen_1::method_6_resume(float) {
  endDrinking();
  stain_2_present = 1;
  finishStep();
}

// --- rewards ---

void Level_Screen_1::ParticalCleanStars() {
  Level::ParticalCleanStars();
  if (holding("tissue")) putAwayHeld();
}

}  // namespace cradle
