// Level 2's care: the diaper change, the cream rubbed in with its looping sound, two socks,
// the nose cream, the pacifier, the top and the toy. Each task is done once.
#include "engine/action/action.h"
#include "game/levels/level2/level_screen_2.h"

namespace cradle {

using namespace engine;

void Level_Screen_2::buildScene() {
  Level::buildScene();
  // Hung from its top edge, the runny nose drips downward only.
  node("snot")->setAnchor({0.5f, 1});
  pulseForever("snot", {1, 0.6f}, {1, 0.8f}, 1.5f);
}

// Every move with the cream's tip on the dirt rubs a little more in and keeps the rubbing
// sound going; off the dirt the sound stops. Progress stays when the cream is put back.
void Level_Screen_2::rubCream() {
  if (!hit("cream_tip", "dirt")) {
    rub_sound.stop();
    return;
  }
  rub_sound.start();
  parkOffScreen(hint_hand);
  if (rub("cream_layer", RubWay::kUp) == Rub::kSpent) method_2_pause();
}

// --- the diaper: the dirty one rises, then drops spinning into the bin ---

void Level_Screen_2::method_1_pause() {
  beginStep("method_1_resume", 3, [this](float dt) { method_1_resume(dt); });
  park({"held_diaper"});
  show("trash_back");
  show("trash_front");
  node("dirty_diaper")
      ->runAction(sequence(moveTo(2, at(100, 460)),
                           spawn(moveTo(1, at(100, 235)), scaleBy(1, 0.5f), rotateBy(1, 360))));
}

void Level_Screen_2::method_1_resume(float) {
  endStep();
  show("diaper_icon");
  park({"held_diaper", "diaper_tip", "trash_front", "dirty_diaper", "trash_back"});
  useUp();
  finishStep();
}

// --- the cream: rubbed in, then cream and dirt fade away together ---

void Level_Screen_2::method_2_pause() {
  beginStep("method_2_resume", 2, [this](float dt) { method_2_resume(dt); });
  node("cream_layer")->runAction(fadeOut(2));
  node("dirt")->runAction(fadeOut(2));
  show("cream_icon");
  park({"held_cream", "cream_tip"});
}

void Level_Screen_2::method_2_resume(float) {
  endStep();
  park({"dirt"});
  useUp();
  finishStep();  // the reward also ends the rubbing sound
}

// --- the socks: the first rests on its foot, then the second goes on ---

void Level_Screen_2::method_3_1_pause() {
  beginStep("method_3_1_resume", 1, [this](float dt) { method_3_1_resume(dt); });
  place("sock_1", point("first_foot"));
}

void Level_Screen_2::method_3_1_resume(float) {
  endStep();
  park({"sock_tip"});
  sock_stage = 1;
  selected_tool = 0;
}

void Level_Screen_2::method_3_2_pause() {
  beginStep("method_3_2_resume", 1, [this](float dt) { method_3_2_resume(dt); });
  place("sock_2", point("second_foot"));
}

void Level_Screen_2::method_3_2_resume(float) {
  endStep();
  show("socks_icon");
  park({"sock_tip"});
  sock_stage = 2;
  finishStep();
}

// --- the nose cream: held at the nose while the runny nose shrinks away ---

void Level_Screen_2::method_4_pause() {
  beginStep("method_4_resume", 2, [this](float dt) { method_4_resume(dt); });
  place("held_snot_cream", {442.90f, 659.76f});
  node("snot")->runAction(scaleTo(2, 0));  // alongside its drip, which keeps running
}

void Level_Screen_2::method_4_resume(float) {
  endStep();
  park({"snot"});
  show("snot_cream_icon");
  park({"held_snot_cream", "snot_cream_tip"});
  useUp();
  finishStep();
}

// --- the pacifier: in the mouth, bobbing while the lips suck ---

void Level_Screen_2::method_5_pause() {
  beginSucking("method_5_resume", {388.99f, 582.88f}, [this](float dt) { method_5_resume(dt); });
}

void Level_Screen_2::method_5_resume(float) {
  endSucking();
  useUp();
  finishStep();
}

// --- the top: on the body, and a pleased face for a second ---

void Level_Screen_2::method_6_pause() {
  beginStep("method_6_resume", 1, [this](float dt) { method_6_resume(dt); });
  show("worn_top");
  park({"held_top"});
  lookPleased();
}

void Level_Screen_2::method_6_resume(float) {
  endPleased("top_icon", "held_top", "top_tip");
}

// --- the toy: it appears beside the baby and rocks there for the rest of the level ---

void Level_Screen_2::method_7_pause() {
  beginStep("method_7_resume", 1, [this](float dt) { method_7_resume(dt); });
  show("scene_toy");
  rockForever("scene_toy", 2, 0.5f);
  park({"held_toy", "toy_tip"});
  lookPleased();
}

void Level_Screen_2::method_7_resume(float) {
  endPleased("toy_icon", "held_toy", "toy_tip");
}

// The top and the toy, after the pleased second: the face as before, the tool home and done.
void Level_Screen_2::endPleased(const char* icon, const char* held, const char* tip) {
  endStep();
  lookAsBefore();
  show(icon);
  node(held)->stopAllActions();
  park({held, tip});
  useUp();
  finishStep();
}

// --- rewards ---

void Level_Screen_2::ParticalCleanStars() {
  Level::ParticalCleanStars();
  rub_sound.stop();
}

}  // namespace cradle
