// Level 2's care: the diaper change, the cream rubbed in with its looping sound, two socks,
// the nose cream, the pacifier, the top and the toy. Each task is done once.
#include "engine/action/action.h"
#include "game/levels/level2/level_screen_2.h"

namespace cradle {

using namespace engine;

namespace {

enum Tool { kNone, kDiaper, kCream, kSocks, kNoseCream, kPacifier, kTop, kToy };

constexpr float kCardDelay = 2;
constexpr Vec2 kFirstFoot{305.13f, 290.35f};
constexpr Vec2 kSecondFoot{474.85f, 289.35f};

}  // namespace

void Level_Screen_2::addTools() {
  addFirstPageTools();
  addSecondPageTools();
}

void Level_Screen_2::addFirstPageTools() {
  addTool({.number = kDiaper,
           .icons = {"diaper_icon"},
           .page = 1,
           .gate = [this] { return diaper_done == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = {495.82f, 335.29f},
           .follow = {{"held_diaper"}, {"diaper_tip"}},
           .on_move =
               [this] {
                 if (hit("diaper_tip", "diaper_target")) method_1_pause();
               }});
  addTool({.number = kCream,
           .icons = {"cream_icon"},
           .page = 1,
           .gate = [this] { return cream_done == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = {473.85f, 465.08f},
           .follow = {{"held_cream"}, {"cream_tip", {-80, 55}}},
           .loop = &rub_sound,
           .on_move = [this] { rubCream(); }});
  // Both socks come from the one icon; the stage says which is in the hand. The icon stays
  // in the panel until the second sock is taken.
  addTool({.number = kSocks,
           .icons = {"socks_icon"},
           .page = 1,
           .gate = [this] { return sock_stage == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {409.96f, 261.41f},
           .raise = {"sock_1", "sock_2"},
           .follow = {{"sock_1"}, {"sock_tip"}},
           .icon_stays = true,
           .on_move =
               [this] {
                 if (hit("sock_tip", "foot_target_1")) method_3_1_pause();
               }});
  addTool({.number = kSocks,
           .icons = {"socks_icon"},
           .page = 1,
           .gate = [this] { return sock_stage == 1; },
           .hint_when = HintWhen::kOnMove,
           .hint = {583.67f, 274.39f},
           .raise = {"sock_1", "sock_2"},
           .follow = {{"sock_2"}, {"sock_tip"}},
           .on_move =
               [this] {
                 if (hit("sock_tip", "foot_target_2")) method_3_2_pause();
               }});
}

void Level_Screen_2::addSecondPageTools() {
  addTool({.number = kNoseCream,
           .icons = {"snot_cream_icon"},
           .page = 2,
           .gate = [this] { return snot_done == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {455.88f, 606.84f},
           .follow = {{"held_snot_cream", {-30, 30}}, {"snot_cream_tip", {-90, -10}}},
           .on_move =
               [this] {
                 if (hit("snot_cream_tip", "snot")) method_4_pause();
               }});
  // The pacifier has no tip: its own picture must reach the mouth.
  addTool({.number = kPacifier,
           .icons = {"pacifier_icon"},
           .page = 2,
           .gate = [this] { return pacifier_done == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {480.84f, 588.87f},
           .follow = {{"held_pacifier"}},
           .on_move =
               [this] {
                 if (hit("held_pacifier", "mouth_target")) method_5_pause();
               }});
  addTool({.number = kTop,
           .icons = {"top_icon"},
           .page = 2,
           .gate = [this] { return top_done == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {473.85f, 469.07f},
           .follow = {{"held_top"}, {"top_tip"}},
           .on_move =
               [this] {
                 if (hit("top_tip", "body_target")) method_6_pause();
               }});
  // The scene toy is hidden until then, but its box is the spot the toy goes to.
  addTool({.number = kToy,
           .icons = {"toy_icon"},
           .page = 2,
           .gate = [this] { return toy_done == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {301.14f, 448.10f},
           .follow = {{"held_toy"}, {"toy_tip"}},
           .on_move =
               [this] {
                 if (hit("toy_tip", "scene_toy")) method_7_pause();
               }});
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

void Level_Screen_2::lookPleased() {
  setImage("lips", "L2_lips_02.png");
  setImage("eyebrows", "L2_eye_brow_02.png");
}

void Level_Screen_2::lookAsBefore() {
  setImage("lips", "L2_lips_01.png");
  setImage("eyebrows", "L2_eye_brow_01.png");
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
  diaper_done = 1;
  finishStep(1, kCardDelay);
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
  cream_done = 1;
  finishStep(2, kCardDelay);  // the reward also ends the rubbing sound
}

// --- the socks: the first rests on its foot, then the second goes on ---

void Level_Screen_2::method_3_1_pause() {
  beginStep("method_3_1_resume", 1, [this](float dt) { method_3_1_resume(dt); });
  place("sock_1", kFirstFoot);
}

void Level_Screen_2::method_3_1_resume(float) {
  endStep();
  park({"sock_tip"});
  sock_stage = 1;
  selected_tool = kNone;
}

void Level_Screen_2::method_3_2_pause() {
  beginStep("method_3_2_resume", 1, [this](float dt) { method_3_2_resume(dt); });
  place("sock_2", kSecondFoot);
}

void Level_Screen_2::method_3_2_resume(float) {
  endStep();
  show("socks_icon");
  park({"sock_tip"});
  sock_stage = 2;
  finishStep(3, kCardDelay);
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
  snot_done = 1;
  finishStep(4, kCardDelay);
}

// --- the pacifier: in the mouth, bobbing while the lips suck ---

void Level_Screen_2::method_5_pause() {
  beginStep("method_5_resume", 3, [this](float dt) { method_5_resume(dt); });
  suck("held_pacifier", {388.99f, 582.88f}, "L2_lips_0%d.png");
}

void Level_Screen_2::method_5_resume(float) {
  endStep();
  stopSucking("held_pacifier", "pacifier_icon");
  pacifier_done = 1;
  finishStep(5, kCardDelay);
}

// --- the top: on the body, and a pleased face for a second ---

void Level_Screen_2::method_6_pause() {
  beginStep("method_6_resume", 1, [this](float dt) { method_6_resume(dt); });
  show("worn_top");
  park({"held_top"});
  lookPleased();
}

void Level_Screen_2::method_6_resume(float) {
  endStep();
  lookAsBefore();
  show("top_icon");
  node("held_top")->stopAllActions();
  park({"held_top", "top_tip"});
  top_done = 1;
  finishStep(6, kCardDelay);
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
  endStep();
  lookAsBefore();
  show("toy_icon");
  node("held_toy")->stopAllActions();
  park({"held_toy", "toy_tip"});
  toy_done = 1;
  finishStep(7, kCardDelay);
}

// --- rewards ---

void Level_Screen_2::ParticalCleanStars() {
  Level::ParticalCleanStars();
  rub_sound.stop();
}

}  // namespace cradle
