// Level 1's care: the hair band and the cloth put on, two feedings and the milk with the
// baby eating and drinking, and the tissue wiping the stains they leave.
#include "engine/action/action.h"
#include "game/levels/level1/level_screen_1.h"

namespace cradle {

using namespace engine;

namespace {

enum Tool { kNone, kHairBand, kFirstFeeding, kCloth, kSecondFeeding, kTissue, kBottle };

constexpr Vec2 kHintAtMouth{463.87f, 588.87f};
constexpr Vec2 kBesideMouth{419.94f, 571.90f};
constexpr Vec2 kSpoon1Slot{380, 50};
constexpr Vec2 kSpoon2Slot{150, 50};
constexpr Vec2 kBottleSlot{605, 85};
constexpr float kCardDelay = 2;

}  // namespace

void Level_Screen_1::addTools() {
  addTool(
      {.number = kHairBand,
       .icons = {"hair_icon"},
       .page = 1,
       .gate = [this] { return hair_band_done == 0; },
       .hint_when = HintWhen::kAtPick,
       .hint = {489.83f, 733.64f},
       .follow = {{"held_hair_band"}, {"hair_band_tip"}},
       .on_move =
           [this] { putOn("hair_band_tip", "head_target", "worn_hair_band", hair_band_done, 1); }});
  addTool({.number = kFirstFeeding,
           .icons = {"spoon_1", "food_1_icon"},
           .page = 1,
           .hint_when = HintWhen::kAtPick,
           .hint = kHintAtMouth,
           .follow = {{"spoon_1", {-60, 0}}, {"spoon_1_tip", {-110, 10}}},
           .image = {"spoon_1", "L1_spoon.png", "L1_spoon_desk.png"},
           .on_move = [this] {
             if (hit("spoon_1_tip", "mouth_target_1")) method_2_pause();
           }});
  addTool({.number = kCloth,
           .icons = {"cloth_icon"},
           .page = 1,
           .gate = [this] { return cloth_done == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = {457.88f, 507.01f},
           .follow = {{"held_cloth"}, {"cloth_tip"}},
           .on_move = [this] { putOn("cloth_tip", "body_target", "worn_cloth", cloth_done, 3); }});
  addTool({.number = kSecondFeeding,
           .icons = {"spoon_2", "food_2_icon"},
           .page = 2,
           .hint_when = HintWhen::kAtPick,
           .hint = kHintAtMouth,
           .follow = {{"spoon_2", {-60, 0}}, {"spoon_2_tip", {-110, 10}}},
           .image = {"spoon_2", "L1_spoon_02_desk.png", "L1_spoon_desk.png"},
           .on_move = [this] {
             if (hit("spoon_2_tip", "mouth_target_2")) method_4_pause();
           }});
  addTool({.number = kTissue,
           .icons = {"tissue_icon"},
           .page = 2,
           .hint_when = HintWhen::kAtPick,
           .hint = kHintAtMouth,
           .follow = {{"held_tissue", {0, -50}}},
           .icon_stays = true,
           .loop = &towel_sound,
           .on_move = [this] { wipe(); }});
  addTool({.number = kBottle,
           .icons = {"bottle_icon"},
           .page = 2,
           .hint_when = HintWhen::kAtPick,
           .hint = kHintAtMouth,
           .follow = {{"bottle_icon"}, {"bottle_tip", {0, 50}}},
           .on_move = [this] {
             if (hit("bottle_tip", "mouth_target_3")) method_6_pause();
           }});
}

// The hair band and the cloth go on when their tip meets its spot, once each.
void Level_Screen_1::putOn(const char* tip, const char* target, const char* worn, Flag& done,
                           int task) {
  if (!hit(tip, target)) return;
  wear(worn);
  done = 1;
  finishTask(task, kCardDelay);
}

// --- wiping ---

// Both stains may lie under the tissue and finish on the same move: the task's reward then
// stands for both, so the child hears one chime.
void Level_Screen_1::wipe() {
  bool finished = false;
  if (stain_1_present == 1) finished |= wipeStain("food_stain_1", stain_1_wiped);
  if (stain_2_present == 1) finished |= wipeStain("food_stain_2", stain_2_wiped);
  if (!finished) return;
  if (stain_1_wiped == 1 && stain_2_wiped == 1) {
    finishTask(5, kCardDelay);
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
  place(spoon, kBesideMouth);
  animateForever("lips", "L1_lips_0%d.png", 1, 2, 0.5f, 2);
}

void Level_Screen_1::finishEating(const char* spoon, const char* tip, Vec2 slot) {
  endStep();
  node("lips")->stopAllActions();
  setImage(spoon, "L1_spoon_desk.png");
  place(spoon, slot);
  park({tip});
}

void Level_Screen_1::method_2_pause() {
  beginStep("method_2_resume", 2, [this](float dt) { method_2_resume(dt); });
  startEating("spoon_1");
}

void Level_Screen_1::method_2_resume(float) {
  finishEating("spoon_1", "spoon_1_tip", kSpoon1Slot);
  finishStep(2, kCardDelay);
}

void Level_Screen_1::method_4_pause() {
  beginStep("method_4_resume", 2, [this](float dt) { method_4_resume(dt); });
  startEating("spoon_2");
  node("food_stain_1")->runAction(fadeIn(2));
}

void Level_Screen_1::method_4_resume(float) {
  finishEating("spoon_2", "spoon_2_tip", kSpoon2Slot);
  stain_1_present = 1;
  finishStep(4, kCardDelay);
}

void Level_Screen_1::method_6_pause() {
  beginStep("method_6_resume", 4, [this](float dt) { method_6_resume(dt); });
  hide("bottle_icon");
  setImage("lips", "L1_lips_02.png");
  setImage("eyebrows", "L1_eye_brow_02.png");
  if (!feeding_bottle) {
    feeding_bottle = addSprite("feeding_bottle", "L1_milk_bottle_01.png", 374.02f, 550.94f, 10);
  }
  feeding_bottle->setPosition(at(374.02f, 550.94f));
  feeding_bottle->runAction(
      repeatForever(animate(numberedFiles("L1_milk_bottle_0%d.png", 1, 2), 1.0f, 2)));
  node("food_stain_2")->runAction(fadeIn(4));
}

void Level_Screen_1::method_6_resume(float) {
  endStep();
  setImage("lips", "L1_lips_01.png");
  setImage("eyebrows", "L1_eye_brow_01.png");
  feeding_bottle->stopAllActions();
  parkOffScreen(feeding_bottle);
  show("bottle_icon");
  place("bottle_icon", kBottleSlot);
  stain_2_present = 1;
  finishStep(6, kCardDelay);
}

// --- rewards ---

void Level_Screen_1::ParticalCleanStars() {
  Level::ParticalCleanStars();
  if (selected_tool == kTissue) putAwayHeld();
}

}  // namespace cradle
