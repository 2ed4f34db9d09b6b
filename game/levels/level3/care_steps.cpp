// Level 3's care: every step is rubbed in, one touch move at a time, and finishes in the
// middle of the drag the moment its picture is full or clean.
#include <string>

#include "game/levels/level3/level_screen_3.h"

namespace cradle {

using namespace engine;

namespace {

enum Tool { kNone, kToothbrush, kSoap, kHairCream, kShower, kTowel, kComb };

constexpr int kDrops = 15;
constexpr Vec2 kHintOnHair{502.80f, 680.72f};
constexpr Vec2 kFogAtMouth{386.99f, 524.98f};
constexpr Vec2 kClippingsAt{389.99f, 678.73f};
constexpr float kCardDelay = 2.5f;

}  // namespace

void Level_Screen_3::addTools() {
  addTool({.number = kToothbrush,
           .icons = {"toothbrush_icon"},
           .page = 1,
           .gate = [this] { return brush_finished == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = {494.82f, 528.97f},
           .follow = {{"held_brush", {-50, 10}}, {"brush_tip", {-115, 20}}},
           .image = {"lips", "L2_lips_04.png", "L2_lips_01.png"},  // the mouth opens
           .also_park = {"brush_fog"},
           .on_move = [this] { brush(); }});
  addTool({.number = kSoap,
           .icons = {"soap_icon"},
           .page = 1,
           .gate = [this] { return soap_finished == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = {474.85f, 423.15f},
           .follow = {{"held_soap"}, {"soap_bubbles"}, {"soap_tip"}},
           .on_move = [this] { soap(); }});
  addTool({.number = kHairCream,
           .icons = {"hair_cream_icon"},
           .page = 1,
           .gate = [this] { return hair_cream_finished == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = kHintOnHair,
           .follow = {{"held_hair_cream", {-50, 30}},
                      {"hair_cream_tip", {-120, 65}},
                      {"shampoo_particles", {-120, 50}}},
           .icon_stays = true,
           .loop = &cream_sound,
           .on_move = [this] { creamHair(); }});
  // The shower and the towel give no hint: they are picked only once there is foam or water.
  addTool({.number = kShower,
           .icons = {"shower_icon"},
           .page = 2,
           .gate = [this] { return shower_enabled == 1; },
           .follow = {{"held_shower", {-20, 70}}, {"shower_spray", {-20, 120}}},
           .loop = &shower_sound,
           .on_move = [this] { shower(); }});
  addTool({.number = kTowel,
           .icons = {"towel_icon"},
           .page = 2,
           .gate = [this] { return towel_enabled == 1; },
           .follow = {{"held_towel", {0, -50}}},
           .loop = &towel_sound,
           .on_move = [this] { dry(); }});
  addTool({.number = kComb,
           .icons = {"comb_icon"},
           .page = 2,
           .gate = [this] { return comb_finished == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = kHintOnHair,
           .follow = {{"held_comb"}},
           .on_move = [this] { comb(); }});
}

// --- teeth ---

void Level_Screen_3::brush() {
  if (!hit("brush_tip", "lips_target")) {
    park({"brush_fog"});
    return;
  }
  place("brush_fog", kFogAtMouth);
  parkOffScreen(hint_hand);
  if (rub("lips_target", RubWay::kDown) != Rub::kReached) return;
  setImage("lips", "L2_lips_01.png");
  brush_finished = 1;
  finishTask(1, kCardDelay);
}

// --- foam ---

void Level_Screen_3::soap() {
  if (!hit("soap_tip", "body_foam")) return;
  parkOffScreen(hint_hand);
  lather("body_foam", soap_finished, 2);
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
  lather("hair_foam", hair_cream_finished, 3);
}

// Either foam is enough to be rinsed: the shower opens when one is full.
void Level_Screen_3::lather(const char* foam, Flag& finished, int task) {
  if (rub(foam, RubWay::kUp) != Rub::kReached) return;
  shower_enabled = 1;
  finished = 1;
  finishTask(task, kCardDelay);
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
    finishTask(4, kCardDelay);
  }
}

// Each drop under the towel dries on its own; the first one dry ends the step.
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
      finishTask(5, kCardDelay);  // the towel goes away: no later drop is under it
    }
  }
}

// --- hair ---

void Level_Screen_3::comb() {
  if (!hit("held_comb", "dirty_hair")) return;
  parkOffScreen(hint_hand);
  hair_part_method();
  if (rub("dirty_hair", RubWay::kDown) != Rub::kReached) return;
  comb_finished = 1;
  finishTask(6, kCardDelay);
}

// Every stroke leaves its own burst; the bursts run out by themselves and stay in the layer.
void Level_Screen_3::hair_part_method() {
  hair_clippings =
      addParticles("hair_clippings", "hairCuttingPlist.plist", kClippingsAt.x, kClippingsAt.y, 30);
}

// --- rewards ---

// A step finishes mid-drag and the touches stop until the card: the tool goes back now.
void Level_Screen_3::ParticalCleanStars() {
  Level::ParticalCleanStars();
  putAwayHeld();
}

}  // namespace cradle
