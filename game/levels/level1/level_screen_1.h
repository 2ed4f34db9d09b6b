// Level 1: hair band, two feedings, the cloth, the milk bottle, and the tissue that wipes
// the stains the second feeding and the milk leave.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_1 : public Level {
 public:
  explicit Level_Screen_1(engine::Engine& engine) : Level(engine, "level1") {}

  void method_2_pause();
  void method_2_resume(float dt);
  void method_4_pause();
  void method_4_resume(float dt);
  void method_6_pause();
  void method_6_resume(float dt);
  void ParticalCleanStars() override;

 private:
  CARE_STEPS(method_2_pause, method_4_pause, wipe, method_6_pause)
  // Both feedings: the spoon sits by the mouth while the lips chew, then goes home.
  void startEating(const char* spoon);
  void finishEating(const char* spoon, const char* tip);
  void wipe();
  bool wipeStain(const char* stain, Flag& wiped);

  Flag stain_1_present{fields_, "stain_1_present"};
  Flag stain_2_present{fields_, "stain_2_present"};
  Flag stain_1_wiped{fields_, "stain_1_wiped"};
  Flag stain_2_wiped{fields_, "stain_2_wiped"};
  LoopSound& towel_sound = loopSound("towel_sound", "towel touch.mp3");
};

}  // namespace cradle
