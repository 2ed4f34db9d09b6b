// Level 6, the last: the pacifier, two toys set beside the baby, a pair of gloves, the cap,
// the milk bottle, and the dryer that blows away nine spots of dust.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_6 : public Level {
 public:
  explicit Level_Screen_6(engine::Engine& engine);

  void method_1_pause();
  void method_1_resume(float dt);
  void method_7_pause();
  void method_7_resume(float dt);
  void ParticalCleanStars() override;

 private:
  void addTools() override;
  void placeToy();
  void putOnGlove(Flag& on);
  void dryDust();
  int spotUnderDryer() const;

  Flag glove_1_on{fields_, "glove_1_on"};
  Flag glove_2_on{fields_, "glove_2_on"};
  Flags dust_dried{fields_, "dust_dried", 9};
};

}  // namespace cradle
