// Level 5: the room. The vacuum cleans three patches of floor, the frame goes up on the
// wall, the spray washes three panes while their water runs, the dryer dries the table and,
// after the spray, the towel wipes the water and the smears off the panes.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_5 : public Level {
 public:
  explicit Level_Screen_5(engine::Engine& engine) : Level(engine, "level5") {}

  void ParticalCleanStars() override;

 private:
  CARE_STEPS(vacuum, spray, dry, wipe)
  void vacuum();
  void spray();
  void dry();
  void wipe();

  Flag towel_enabled{fields_, "towel_enabled"};
  Flags floor_clean{fields_, "floor_clean", 3};
  Flags glass_sprayed{fields_, "glass_sprayed", 3};
  Flags glass_wiped{fields_, "glass_wiped", 3};
  LoopSound& shower_sound = loopSound("shower_sound", "Shower.mp3");
  LoopSound& towel_sound = loopSound("towel_sound", "towel touch.mp3");
  LoopSound& vacuum_sound = loopSound("vacuum_sound", "vacuum.mp3");
  LoopSound& dryer_sound = loopSound("dryer_sound", "dryer.mp3");
};

}  // namespace cradle
