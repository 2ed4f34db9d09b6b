// Level 1: hair band, two feedings, the cloth, the milk bottle, and the tissue that wipes
// the stains the second feeding and the milk leave.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_1 : public Level {
 public:
  explicit Level_Screen_1(engine::Engine& engine);
  static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

  void method_2_pause();
  void method_2_resume(float dt);
  void method_4_pause();
  void method_4_resume(float dt);
  void method_6_pause();
  void method_6_resume(float dt);
  void ParticalCleanStars();
  void ParticalCleanStars_show();

 protected:
  void buildScene() override;
  void pickTool() override;
  void dragTool() override;
  void releaseTool() override;
  void describeLevelFields(nlohmann::json& fields) const override;

 private:
  void addBaby();
  void addTools();
  void addTargets();
  // Shared by both feedings: the spoon sits by the mouth while the lips chew.
  void startEating(engine::Sprite* spoon);
  void finishEating(engine::Sprite* spoon, engine::Sprite* tip, engine::Vec2 slot);
  void putOn(engine::Sprite* icon, engine::Sprite* held, engine::Sprite* tip,
             const engine::Sprite* target, engine::Sprite* worn, int& done_flag, int task);
  void putBack(engine::Sprite* icon, engine::Sprite* held, engine::Sprite* tip, int done_flag);
  void dragSpoon(engine::Sprite* spoon, engine::Sprite* tip, const char* image);
  void wipe();
  void wipeStain(engine::Sprite* stain, int& wiped);
  void stopTowelSound();
  void scheduleCard() {
    scheduleOnce("list_show", 2.0f, [this](float dt) { list_show(dt); });
  }

  // Level state.
  int selected_tool = 0;
  int hair_band_done = 0;
  int cloth_done = 0;
  int stain_1_present = 0;
  int stain_2_present = 0;
  int stain_1_wiped = 0;
  int stain_2_wiped = 0;
  int towel_sound_on = 0;
  unsigned towel_sound_id = 0;

  engine::Sprite* background = nullptr;
  engine::Sprite* baby_body = nullptr;
  engine::Sprite* baby_face = nullptr;
  engine::Sprite* worn_hair_band = nullptr;
  engine::Sprite* worn_cloth = nullptr;
  engine::Sprite* eyebrows = nullptr;
  engine::Sprite* eyes = nullptr;
  engine::Sprite* lips = nullptr;
  engine::Sprite* food_stain_1 = nullptr;
  engine::Sprite* food_stain_2 = nullptr;
  engine::Sprite* hair_icon = nullptr;
  engine::Sprite* held_hair_band = nullptr;
  engine::Sprite* hair_band_tip = nullptr;
  engine::Sprite* food_1_icon = nullptr;
  engine::Sprite* spoon_1 = nullptr;
  engine::Sprite* spoon_1_tip = nullptr;
  engine::Sprite* cloth_icon = nullptr;
  engine::Sprite* held_cloth = nullptr;
  engine::Sprite* cloth_tip = nullptr;
  engine::Sprite* food_2_icon = nullptr;
  engine::Sprite* spoon_2 = nullptr;
  engine::Sprite* spoon_2_tip = nullptr;
  engine::Sprite* tissue_icon = nullptr;
  engine::Sprite* held_tissue = nullptr;
  engine::Sprite* bottle_icon = nullptr;
  engine::Sprite* bottle_tip = nullptr;
  engine::Sprite* head_target = nullptr;
  engine::Sprite* mouth_target_1 = nullptr;
  engine::Sprite* body_target = nullptr;
  engine::Sprite* mouth_target_2 = nullptr;
  engine::Sprite* mouth_target_3 = nullptr;
  engine::Sprite* feeding_bottle = nullptr;
};

}  // namespace cradle
