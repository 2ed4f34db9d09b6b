// Level 2: the diaper changed with the dirty one dropping into the bin, cream rubbed into the
// dirty patch, two socks one after the other, the nose cream, the pacifier, the top and the
// toy rocking beside the baby.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_2 : public Level {
 public:
  explicit Level_Screen_2(engine::Engine& engine) : Level(engine, "level2") {}

  void method_1_pause();
  void method_1_resume(float dt);
  void method_2_pause();
  void method_2_resume(float dt);
  void method_3_1_pause();
  void method_3_1_resume(float dt);
  void method_3_2_pause();
  void method_3_2_resume(float dt);
  void method_4_pause();
  void method_4_resume(float dt);
  void method_5_pause();
  void method_5_resume(float dt);
  void method_6_pause();
  void method_6_resume(float dt);
  void method_7_pause();
  void method_7_resume(float dt);
  void ParticalCleanStars() override;

 protected:
  void buildScene() override;

 private:
  CARE_STEPS(method_1_pause, rubCream, method_3_1_pause, method_3_2_pause, method_4_pause,
             method_5_pause, method_6_pause, method_7_pause)
  void rubCream();
  void endPleased(const char* icon, const char* held, const char* tip);

  Flag sock_stage{fields_, "sock_stage"};  // socks on: 0, 1 or 2
  LoopSound& rub_sound = loopSound("rub_sound", "Pimple Burst.mp3");
};

}  // namespace cradle
