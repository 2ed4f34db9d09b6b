// Level 4: the table. The child lays the table cloth, puts the baby's cloth on and sets a clean
// flower pot, bottle, bowl, plate and two spoons over their dirty twins; the popup follows the
// last one.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_4 : public Level {
 public:
  explicit Level_Screen_4(engine::Engine& engine) : Level(engine, "level4") {}

  // Chime and stars without holding touches or bringing up the card; after the last item,
  // the popup a second later.
  void ParticalCleanStars() override;

 private:
  static constexpr float kPopupDelay = 1;  // from the last item set to the popup

  CARE_STEPS(putOnCloth)
  void putOnCloth();
};

}  // namespace cradle
