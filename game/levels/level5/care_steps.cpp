// Level 5's care: each task ends inside the drag that finishes it, with the reward, the tool
// put away and the card 2.5 s later.
#include <string>

#include "game/levels/level5/level_screen_5.h"

namespace cradle {

using namespace engine;

namespace {

enum Tool { kNone, kVacuum, kFrame, kSpray, kDryer, kTowel };

// Checklist flags of the tasks, in the card's order.
constexpr int kFrameTask = 1;
constexpr int kVacuumTask = 2;
constexpr int kSprayTask = 3;
constexpr int kTowelTask = 4;
constexpr int kDryerTask = 5;

constexpr Vec2 kFramePlace{417.94f, 832.47f};
constexpr Vec2 kHintAtPanes{298.14f, 880.39f};
constexpr float kCardDelay = 2.5f;

}  // namespace

void Level_Screen_5::addTools() {
  addTool({.number = kVacuum,
           .icons = {"vacuum_icon"},
           .page = 1,
           .gate = [this] { return vacuum_done == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = {417.94f, 328.30f},
           .follow = {{"vacuum", {-50, 10}},
                      {"vacuum_nozzle", {-180, -90}},
                      {"vacuum_particles", {-180, -90}}},
           .on_move = [this] { vacuum(); }});
  addTool({.number = kFrame,
           .icons = {"frame_icon"},
           .page = 1,
           .gate = [this] { return frame_done == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = {531.76f, 834.47f},
           .follow = {{"frame"}, {"frame_tip"}},
           .on_move = [this] { hangFrame(); }});
  addTool({.number = kSpray,
           .icons = {"spray_icon"},
           .page = 1,
           .gate = [this] { return spray_done == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = kHintAtPanes,
           .follow = {{"spray"}, {"spray_tip", {-30, 80}}, {"spray_particles", {-30, 80}}},
           .loop = &shower_sound,
           .on_move = [this] { spray(); }});
  addTool({.number = kDryer,
           .icons = {"dryer_icon"},
           .page = 2,
           .gate = [this] { return dryer_done == 0; },
           .hint_when = HintWhen::kAtPick,
           .hint = {236.24f, 316.32f},
           .follow = {{"dryer", {-50, 60}}, {"dryer_particles", {-100, 30}}},
           .on_move = [this] { dry(); }});
  addTool({.number = kTowel,
           .icons = {"towel_icon"},
           .page = 2,
           .gate = [this] { return towel_enabled == 1; },
           .hint_when = HintWhen::kAtPick,
           .hint = kHintAtPanes,
           .follow = {{"towel", {20, -30}}},
           .loop = &towel_sound,
           .on_move = [this] { wipe(); }});
}

// The nozzle can sit over several patches at once; each counts when it fades to the mark.
void Level_Screen_5::vacuum() {
  for (int k = 1; k <= 3; ++k) {
    const std::string dirt = numbered("floor_dirt", k);
    if (!hit("vacuum_nozzle", dirt)) continue;
    parkOffScreen(hint_hand);
    if (rub(dirt, RubWay::kDown) != Rub::kReached) continue;
    floor_clean[k] = 1;
    if (!floor_clean.all()) continue;
    vacuum_done = 1;
    finishTask(kVacuumTask, kCardDelay);
    return;  // the vacuum is put away
  }
}

// The frame stays where it is hung, for the rest of the level.
void Level_Screen_5::hangFrame() {
  if (!hit("frame_tip", "frame_target")) return;
  placeHeld(kFramePlace);
  frame_done = 1;
  finishTask(kFrameTask, kCardDelay);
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
    spray_done = 1;
    towel_enabled = 1;
    finishTask(kSprayTask, kCardDelay);
    return;
  }
}

// The air flow is a point: the table dries while that point is over it.
void Level_Screen_5::dry() {
  if (!hit("dryer_particles", "dirty_table")) return;
  parkOffScreen(hint_hand);
  if (rub("dirty_table", RubWay::kDown) != Rub::kReached) return;
  dryer_done = 1;
  finishTask(kDryerTask, kCardDelay);
}

// The towel itself wipes: a pane's water and its smear go down together.
void Level_Screen_5::wipe() {
  towel_sound.start();
  for (int k = 1; k <= 3; ++k) {
    const std::string water = numbered("glass_water", k);
    if (!hit("towel", water)) continue;
    parkOffScreen(hint_hand);
    const Rub pass = rub(water, RubWay::kDown);
    nudge(numbered("glass_smear", k), pass == Rub::kSpent ? -255 : -1);
    if (pass != Rub::kReached) continue;
    glass_wiped[k] = 1;
    if (!glass_wiped.all()) continue;
    park({"glass_water_1", "glass_water_2", "glass_water_3"});
    towel_enabled = 0;
    finishTask(kTowelTask, kCardDelay);
    return;  // the towel and the water are parked together: no more panes to test
  }
}

// Every finished task puts its tool away, loop and all, whatever its flag says by then; the
// frame alone stays where it was hung.
void Level_Screen_5::ParticalCleanStars() {
  Level::ParticalCleanStars();
  if (selected_tool == kFrame) {
    selected_tool = kNone;
  } else {
    putAwayHeld();
  }
}

}  // namespace cradle
