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
  void placeToy(const char* tip, const char* target, Flag& done, engine::Vec2 spot, int task);
  void putOnGlove(const char* tip, const char* target, Flag& done, Flag& on, engine::Vec2 spot);
  void dryDust();
  int spotUnderDryer() const;

  Flag toy_1_done{fields_, "toy_1_done"};
  Flag toy_2_done{fields_, "toy_2_done"};
  Flag cap_done{fields_, "cap_done"};
  Flag glove_1_done{fields_, "glove_1_done"};
  Flag glove_2_done{fields_, "glove_2_done"};
  Flag glove_1_on{fields_, "glove_1_on"};
  Flag glove_2_on{fields_, "glove_2_on"};
  Flags dust_dried{fields_, "dust_dried", 9};
  engine::Sprite* feeding_bottle = nullptr;  // the newest; each drink makes its own
};

}  // namespace cradle
