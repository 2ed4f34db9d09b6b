// Level 3, the bath: teeth brushed, body soaped, hair creamed, both rinsed under the shower,
// the drops towelled off and the hair combed.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_3 : public Level {
 public:
  explicit Level_Screen_3(engine::Engine& engine) : Level(engine, "level3") {}

  // One burst of cut hair under the comb.
  void hair_part_method();
  void ParticalCleanStars() override;

 private:
  CARE_STEPS(brush, soap, creamHair, shower, dry, comb)
  void brush();
  void soap();
  void creamHair();
  // Soap and hair cream: one more bit of foam; the step ends when the foam is full.
  void lather(const char* foam);
  void shower();
  void rinse(const char* foam, Flag& rinsed);
  void dry();
  void comb();

  static constexpr int kDrops = 15;  // water_drops_1 to 15 in the scene table
  Flag shower_enabled{fields_, "shower_enabled"};
  Flag towel_enabled{fields_, "towel_enabled"};
  Flag hair_rinsed{fields_, "hair_rinsed"};
  Flag body_rinsed{fields_, "body_rinsed"};
  LoopSound& cream_sound = loopSound("cream_sound", "Pimple Burst.mp3");
  LoopSound& shower_sound = loopSound("shower_sound", "Shower.mp3");
  LoopSound& towel_sound = loopSound("towel_sound", "towel touch.mp3");
  engine::ParticleSystem* hair_clippings = nullptr;  // the newest burst only
};

}  // namespace cradle
