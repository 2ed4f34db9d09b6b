// Level 6, the last: the pacifier, two toys set beside the baby, a pair of gloves, the cap,
// the milk bottle, and the dryer that blows away nine spots of dust.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_6 : public Level {
 public:
  explicit Level_Screen_6(engine::Engine& engine) : Level(engine, "level6") {}

  void method_1_pause();
  void method_1_resume(float dt);
  void method_7_pause();
  void method_7_resume(float dt);
  void ParticalCleanStars() override;

 private:
  CARE_STEPS(method_1_pause, placeToy, putOnGlove, method_7_pause, dryDust)
  void placeToy();
  // The gloves are one task.
  void putOnGlove();
  void dryDust();
  int spotUnderDryer() const;

  Flag glove_1_on{fields_, "glove_1_on"};
  Flag glove_2_on{fields_, "glove_2_on"};
  Flags dust_dried{fields_, "dust_dried", 9};
  LoopSound& dryer_sound = loopSound("dryer_sound", "dryer.mp3");
};

}  // namespace cradle
