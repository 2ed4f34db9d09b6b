// Level 6's care: the pacifier and the milk, repeatable, with the baby sucking and drinking;
// two toys set down pulsing; two gloves, one task; the cap; the dryer blowing the dust away.
#include <string>

#include "engine/action/action.h"
#include "game/levels/level6/level_screen_6.h"

namespace cradle {

using namespace engine;

// A toy stays where it is set, pulsing for the rest of the level. The first sits behind the
// baby's things at z 5; the second stays up at z 50 and pulses half a period later.
void Level_Screen_6::placeToy() {
  const char* toy = heldTool()->follow.front().node;
  useUp();
  placeHeld();
  const Vec2 big{1.1f, 1.1f}, normal{1, 1};
  if (holding("toy_1")) {
    reorderChild(node(toy), 5);
    pulseForever(toy, big, normal, 1);
  } else {
    pulseForever(toy, normal, big, 1);
  }
  finishTask();
}

// The gloves are one task: the first on gives the chime and the stars, the second the reward.
void Level_Screen_6::putOnGlove() {
  Flag& on = holding("glove_1") ? glove_1_on : glove_2_on;
  placeHeld();
  useUp();
  on = 1;
  if (glove_1_on == 1 && glove_2_on == 1) {
    finishTask();
  } else {
    ParticalCleanStars_show();
  }
}

// The spot under the dryer's tip, and that one only, shrinks to nothing. A dried spot keeps
// its place as a point the dryer can still touch, but a spot still dusty under the tip comes
// first: a dried point must not stand in the way of its neighbour.
void Level_Screen_6::dryDust() {
  dryer_sound.start();  // it hums wherever it is held, as its air blows
  const int spot = spotUnderDryer();
  if (spot == 0) return;
  parkOffScreen(hint_hand);
  node(numbered("dust", spot))->runAction(scaleTo(0.5f, 0));
  dust_dried[spot] = 1;
  if (dust_dried.all()) finishTask();
}

// The lowest-numbered dusty spot under the tip, else the lowest-numbered dried one; 0: none.
int Level_Screen_6::spotUnderDryer() const {
  int dried = 0;
  for (int k = 1; k <= dust_dried.count(); ++k) {
    if (!hit("dryer_tip", numbered("dust", k))) continue;
    if (dust_dried[k] == 0) return k;
    if (dried == 0) dried = k;
  }
  return dried;
}

// --- the pacifier and the milk ---

void Level_Screen_6::method_1_pause() {
  beginSucking("method_1_resume", point("pacifier_at_mouth"),
               [this](float dt) { method_1_resume(dt); });
}

void Level_Screen_6::method_1_resume(float) {
  endSucking();
  finishStep();
}

void Level_Screen_6::method_7_pause() {
  beginDrinking("method_7_resume", point("bottle_at_mouth"),
                [this](float dt) { method_7_resume(dt); });
}

void Level_Screen_6::method_7_resume(float) {
  endDrinking();
  finishStep();
}

// --- rewards ---

void Level_Screen_6::ParticalCleanStars() {
  Level::ParticalCleanStars();
  if (holding("dryer")) putAwayHeld();
}

}  // namespace cradle
