// Level 6's care: the pacifier and the milk, repeatable, with the baby sucking and drinking;
// two toys set down pulsing; two gloves, one task; the cap; the dryer blowing the dust away.
#include <string>

#include "engine/action/action.h"
#include "game/levels/level6/level_screen_6.h"

namespace cradle {

using namespace engine;

namespace {

enum Tool { kNone, kPacifier, kToy1, kToy2, kGlove1, kGlove2, kCap, kBottle, kDryer };

constexpr Vec2 kHintAtMouth{467.86f, 578.89f};
constexpr Vec2 kBottleSlot{500, 85};
constexpr float kCardDelay = 2;
constexpr int kDustSpots = 9;

}  // namespace

void Level_Screen_6::addTools() {
  addTool({.number = kPacifier,
           .icons = {"pacifier_icon"},
           .page = 1,
           .hint_when = HintWhen::kOnMove,
           .hint = kHintAtMouth,
           .follow = {{"pacifier"}},
           .on_move = [this] {
             if (hit("pacifier", "mouth_target")) method_1_pause();
           }});
  addTool({.number = kToy1,
           .icons = {"toy_1_icon"},
           .page = 1,
           .gate = [this] { return toy_1_done == 0; },
           .follow = {{"toy_1"}, {"toy_1_tip"}},
           .on_move =
               [this] {
                 placeToy("toy_1_tip", "toy_1_target", toy_1_done, {131.41f, 424.14f}, 1);
               }});
  addTool({.number = kToy2,
           .icons = {"toy_2_icon"},
           .page = 1,
           .gate = [this] { return toy_2_done == 0; },
           .follow = {{"toy_2"}, {"toy_2_tip"}},
           .on_move =
               [this] {
                 placeToy("toy_2_tip", "toy_2_target", toy_2_done, {678.52f, 410.17f}, 3);
               }});
  addTool({.number = kGlove1,
           .icons = {"glove_1_icon"},
           .page = 1,
           .gate = [this] { return glove_1_done == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {310.12f, 555.93f},
           .follow = {{"glove_1"}, {"glove_1_tip"}},
           .on_move =
               [this] {
                 putOnGlove("glove_1_tip", "glove_1_target", glove_1_done, glove_1_on,
                            {203.30f, 562.92f});
               }});
  addTool({.number = kGlove2,
           .icons = {"glove_2_icon"},
           .page = 2,
           .gate = [this] { return glove_2_done == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {666.54f, 561.92f},
           .follow = {{"glove_2"}, {"glove_2_tip"}},
           .on_move =
               [this] {
                 putOnGlove("glove_2_tip", "glove_2_target", glove_2_done, glove_2_on,
                            {562.71f, 560.92f});
               }});
  addTool({.number = kCap,
           .icons = {"cap_icon"},
           .page = 2,
           .gate = [this] { return cap_done == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {493.82f, 739.63f},
           .follow = {{"cap"}, {"cap_tip"}},
           .on_move =
               [this] {
                 if (!hit("cap_tip", "cap_target")) return;
                 placeHeld({380.01f, 748.61f});
                 cap_done = 1;
                 finishTask(5, kCardDelay);
               }});
  addTool({.number = kBottle,
           .icons = {"bottle_icon"},
           .page = 2,
           .hint_when = HintWhen::kOnMove,
           .hint = kHintAtMouth,
           .follow = {{"bottle_icon"}, {"bottle_tip", {0, 50}}},
           .on_move = [this] {
             if (hit("bottle_tip", "bottle_target")) method_7_pause();
           }});
  addTool({.number = kDryer,
           .icons = {"dryer_icon"},
           .page = 2,
           .hint_when = HintWhen::kAtPick,
           .hint = {566.70f, 262.41f},
           .follow = {{"dryer"}, {"dryer_tip", {-75, -30}}, {"dryer_particles", {-75, -30}}},
           .on_move = [this] { dryDust(); }});
}

// A toy stays where it is set, pulsing for the rest of the level. The first sits behind the
// baby's things at z 5; the second stays up at z 50 and pulses half a period later.
void Level_Screen_6::placeToy(const char* tip, const char* target, Flag& done, Vec2 spot,
                              int task) {
  if (!hit(tip, target)) return;
  const char* toy = heldTool()->follow.front().node;
  done = 1;
  placeHeld(spot);
  const Vec2 big{1.1f, 1.1f}, normal{1, 1};
  if (task == 1) {
    reorderChild(node(toy), 5);
    pulseForever(toy, big, normal, 1);
  } else {
    pulseForever(toy, normal, big, 1);
  }
  finishTask(task, kCardDelay);
}

// The gloves are one task: the first on gives the chime and the stars, the second the reward.
void Level_Screen_6::putOnGlove(const char* tip, const char* target, Flag& done, Flag& on,
                                Vec2 spot) {
  if (!hit(tip, target)) return;
  placeHeld(spot);
  done = 1;
  on = 1;
  if (glove_1_on == 1 && glove_2_on == 1) {
    finishTask(4, kCardDelay);
  } else {
    ParticalCleanStars_show();
  }
}

// The spot under the dryer's tip, and that one only, shrinks to nothing. A dried spot keeps
// its place as a point the dryer can still touch, but a spot still dusty under the tip comes
// first: a dried point must not stand in the way of its neighbour.
void Level_Screen_6::dryDust() {
  const int spot = spotUnderDryer();
  if (spot == 0) return;
  parkOffScreen(hint_hand);
  node(numbered("dust", spot))->runAction(scaleTo(0.5f, 0));
  dust_dried[spot] = 1;
  if (dust_dried.all()) finishTask(7, kCardDelay);
}

// The lowest-numbered dusty spot under the tip, else the lowest-numbered dried one; 0: none.
int Level_Screen_6::spotUnderDryer() const {
  int dried = 0;
  for (int k = 1; k <= kDustSpots; ++k) {
    if (!hit("dryer_tip", numbered("dust", k))) continue;
    if (dust_dried[k] == 0) return k;
    if (dried == 0) dried = k;
  }
  return dried;
}

// --- the pacifier and the milk ---

void Level_Screen_6::method_1_pause() {
  beginStep("method_1_resume", 3, [this](float dt) { method_1_resume(dt); });
  suck("pacifier", {381.00f, 571.90f}, "L2_lips_0%d.png");
}

void Level_Screen_6::method_1_resume(float) {
  endStep();
  stopSucking("pacifier", "pacifier_icon");
  finishStep(2, kCardDelay);
}

void Level_Screen_6::method_7_pause() {
  beginStep("method_7_resume", 4, [this](float dt) { method_7_resume(dt); });
  hide("bottle_icon");
  setImage("lips", "L2_lips_02.png");
  setImage("eyebrows", "L2_eye_brow_02.png");
  feeding_bottle = addSprite("feeding_bottle", "L1_milk_bottle_01.png", 380, 545, 10);
  feeding_bottle->runAction(
      repeatForever(animate(numberedFiles("L1_milk_bottle_0%d.png", 1, 2), 1.0f, 2)));
}

void Level_Screen_6::method_7_resume(float) {
  endStep();
  setImage("lips", "L2_lips_01.png");
  setImage("eyebrows", "L2_eye_brow_01.png");
  feeding_bottle->stopAllActions();
  parkOffScreen(feeding_bottle);
  show("bottle_icon");
  place("bottle_icon", kBottleSlot);
  finishStep(6, kCardDelay);
}

// --- rewards ---

void Level_Screen_6::ParticalCleanStars() {
  Level::ParticalCleanStars();
  if (selected_tool == kDryer) putAwayHeld();
}

}  // namespace cradle
