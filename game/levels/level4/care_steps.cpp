// Level 4's care: eight drops. Each item is done the moment its tip meets its spot and stays
// where it is set; nothing waits, nothing loops, and the card never comes up.
#include "game/levels/level4/level_screen_4.h"

namespace cradle {

using namespace engine;

namespace {

enum Tool { kNone, kTableCloth, kCloth, kFlowerPot, kBottle, kBowl, kPlate, kSpoon1, kSpoon2 };

constexpr float kPopupDelay = 1;

}  // namespace

void Level_Screen_4::addTools() {
  // The table cloth is its own panel icon: it leaves the strip while dragged and goes back to
  // its slot, laid or not.
  addTool({.number = kTableCloth,
           .icons = {"table_cloth_icon"},
           .page = 1,
           .gate = [this] { return table_cloth_done == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {478.84f, 401.18f},
           .follow = {{"table_cloth_icon"}, {"table_cloth_tip"}},
           .on_move = [this] { layTableCloth(); }});
  addTool({.number = kCloth,
           .icons = {"cloth_icon"},
           .page = 1,
           .gate = [this] { return cloth_done == 0; },
           .hint_when = HintWhen::kOnMove,
           .hint = {495.82f, 535.96f},
           .follow = {{"held_cloth"}, {"cloth_tip"}},
           .on_move = [this] { putOnCloth(); }});
  addItem({kFlowerPot, "flower_pot_icon", 1, "clean_flower_pot", "flower_pot_tip",
           "flower_pot_spot", kFlowerPotSpot, &flower_pot_done});
  addItem({kBottle, "bottle_icon", 1, "clean_bottle", "bottle_tip", "bottle_spot", kBottleSpot,
           &bottle_done});
  addItem({kBowl, "bowl_icon", 2, "clean_bowl", "bowl_tip", "bowl_spot", kBowlSpot, &bowl_done});
  addItem(
      {kPlate, "plate_icon", 2, "clean_plate", "plate_tip", "plate_spot", kPlateSpot, &plate_done});
  addItem({kSpoon1, "spoon_1_icon", 2, "clean_spoon_1", "spoon_1_tip", "spoon_1_spot", kSpoon1Spot,
           &spoon_1_done});
  addItem({kSpoon2, "spoon_2_icon", 2, "clean_spoon_2", "spoon_2_tip", "spoon_2_spot", kSpoon2Spot,
           &spoon_2_done});
}

// A clean item replaces its dirty twin: set on the same point, it stays there, raised over it.
void Level_Screen_4::addItem(const Item& item) {
  addTool({.number = item.number,
           .icons = {item.icon},
           .page = item.page,
           .gate = [done = item.done] { return *done == 0; },
           .follow = {{item.held}, {item.tip}},
           .on_move = [this, item] { setItem(item); }});
}

void Level_Screen_4::layTableCloth() {
  if (!hit("table_cloth_tip", "table_cloth_spot")) return;
  wear("laid_table_cloth");
  table_cloth_done = 1;
  finishTask(kTableCloth, 0);
}

void Level_Screen_4::putOnCloth() {
  if (!hit("cloth_tip", "body_target")) return;
  wear("worn_cloth");
  hide("held_cloth");
  cloth_done = 1;
  finishTask(kCloth, 0);
}

void Level_Screen_4::setItem(const Item& item) {
  if (!hit(item.tip, item.spot)) return;
  placeHeld(item.place);
  *item.done = 1;
  finishTask(item.number, 0);
}

void Level_Screen_4::ParticalCleanStars() {
  ParticalCleanStars_show();
  if (allTasksDone()) scheduleOnce("lc", kPopupDelay, [this](float dt) { lc(dt); });
}

}  // namespace cradle
