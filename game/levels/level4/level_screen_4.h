// Level 4: the table. The child lays the table cloth, puts the baby's cloth on and sets a clean
// flower pot, bottle, bowl, plate and two spoons over their dirty twins; the popup follows the
// last one.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_4 : public Level {
 public:
  explicit Level_Screen_4(engine::Engine& engine);

  // Chime and stars without holding touches or bringing up the card; after the last item,
  // the popup a second later.
  void ParticalCleanStars() override;

  // Where each dirty item lies; its clean twin is set on the same point.
  static constexpr engine::Vec2 kFlowerPotSpot{613.62f, 514.00f};
  static constexpr engine::Vec2 kBottleSpot{192.31f, 492.03f};
  static constexpr engine::Vec2 kBowlSpot{301.14f, 383.21f};
  static constexpr engine::Vec2 kPlateSpot{392.98f, 457.09f};
  static constexpr engine::Vec2 kSpoon1Spot{474.85f, 410.17f};
  static constexpr engine::Vec2 kSpoon2Spot{518.78f, 379.22f};

 private:
  struct Item {
    int number;  // `selected_tool` while held, and its task
    const char* icon;
    int page;
    const char* held;
    const char* tip;
    const char* spot;
    engine::Vec2 place;
    Flag* done;
  };

  void addTools() override;
  void addItem(const Item& item);
  // Each step is done the moment the tip meets its spot; the finger may drag on after it.
  void layTableCloth();
  void putOnCloth();
  void setItem(const Item& item);

  Flag table_cloth_done{fields_, "table_cloth_done"};
  Flag cloth_done{fields_, "cloth_done"};
  Flag flower_pot_done{fields_, "flower_pot_done"};
  Flag bottle_done{fields_, "bottle_done"};
  Flag bowl_done{fields_, "bowl_done"};
  Flag plate_done{fields_, "plate_done"};
  Flag spoon_1_done{fields_, "spoon_1_done"};
  Flag spoon_2_done{fields_, "spoon_2_done"};
};

}  // namespace cradle
