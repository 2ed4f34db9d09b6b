// Level 3's care: every step is rubbed in, one touch move at a time, and finishes in the
// middle of the drag the moment its picture is full or clean.
#include <string>

#include "engine/action/action.h"
#include "game/levels/level3/level_screen_3.h"

namespace cradle {

using namespace engine;

namespace {

constexpr float kDryAll = 0.5f;  // seconds the untouched drops take to fade with the towel

}  // namespace

// --- teeth ---

void Level_Screen_3::brush() {
  if (!hit("brush_tip", "lips_target")) {
    park({"brush_fog"});
    return;
  }
  place("brush_fog", point("fog_at_mouth"));
  parkOffScreen(hint_hand);
  if (rub("lips_target", RubWay::kDown) != Rub::kReached) return;
  setImage("lips", "L2_lips_01.png");
  useUp();
  finishTask();
}

// --- foam ---

void Level_Screen_3::soap() {
  if (!hit("soap_tip", "body_foam")) return;
  parkOffScreen(hint_hand);
  lather("body_foam");
}

void Level_Screen_3::creamHair() {
  if (!hit("hair_cream_tip", "hair_foam")) {
    cream_sound.stop();
    hide("shampoo_particles");
    return;
  }
  cream_sound.start();
  parkOffScreen(hint_hand);
  show("shampoo_particles");
  lather("hair_foam");
}

// Either foam is enough to be rinsed: the shower opens when one is full.
void Level_Screen_3::lather(const char* foam) {
  if (rub(foam, RubWay::kUp) != Rub::kReached) return;
  shower_enabled = 1;
  useUp();
  finishTask();
}

// --- water ---

// The spray runs wherever the shower is held, so its sound does too.
void Level_Screen_3::shower() {
  shower_sound.start();
  rinse("hair_foam", hair_rinsed);
  // A rinse that has just finished the step put the shower away: the spray is off the body.
  rinse("body_foam", body_rinsed);
}

// Foam washed off runs down as water: every drop gains what the foam loses.
void Level_Screen_3::rinse(const char* foam, Flag& rinsed) {
  if (!hit("shower_spray", foam)) return;
  parkOffScreen(hint_hand);
  const Rub washed = rub(foam, RubWay::kDown);
  if (washed == Rub::kSpent) return;
  for (int i = 1; i <= kDrops; ++i) nudge(numbered("water_drops", i), 1);
  if (washed != Rub::kReached) return;
  rinsed = 1;
  towel_enabled = 1;
  if (hair_rinsed == 1 && body_rinsed == 1) {
    shower_enabled = 0;
    finishTask();
  }
}

// Each drop under the towel dries on its own; the first one dry ends the step, and the
// rest of the baby is dried with it: the drops the towel never reached fade away.
void Level_Screen_3::dry() {
  towel_sound.start();
  for (int i = 1; i <= kDrops; ++i) {
    const std::string drop = numbered("water_drops", i);
    if (!hit("held_towel", drop)) continue;
    parkOffScreen(hint_hand);
    const Rub dried = rub(drop, RubWay::kDown);
    if (dried == Rub::kSpent) return;
    if (dried == Rub::kReached) {
      towel_enabled = 0;
      for (int k = 1; k <= kDrops; ++k)
        node(numbered("water_drops", k))->runAction(fadeOut(kDryAll));
      finishTask();  // the towel goes away: no later drop is under it
    }
  }
}

// --- hair ---

void Level_Screen_3::comb() {
  if (!hit("held_comb", "dirty_hair")) return;
  parkOffScreen(hint_hand);
  hair_part_method();
  if (rub("dirty_hair", RubWay::kDown) != Rub::kReached) return;
  useUp();
  finishTask();
}

// Every stroke leaves its own burst at the comb's teeth, wherever on the hair it combs; the
// bursts run out by themselves and stay in the layer.
void Level_Screen_3::hair_part_method() {
  hair_clippings = addParticles("hair_clippings", "hairCuttingPlist.plist", 0, 0, 30);
  hair_clippings->setPosition(fromTouch(point("comb_teeth")));
}

// --- rewards ---

// A step finishes mid-drag and the touches stop until the card: the tool goes back now.
void Level_Screen_3::ParticalCleanStars() {
  Level::ParticalCleanStars();
  putAwayHeld();
}

}  // namespace cradle
