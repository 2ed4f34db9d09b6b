// The level-select screen: six level buttons in a pyramid over twinkling stars, and a home
// button that slides in from the left.
#pragma once

#include <array>
#include <memory>

#include "game/shared/screen.h"

namespace cradle {

class Level_Screen : public Screen {
 public:
  explicit Level_Screen(engine::Engine& engine) : Screen(engine, "Level_Screen") {}
  static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);
  bool init();

  void TapSound();
  void load_btn(float dt);
  void Home();
  void Level_1_Scene() { openLevel(1); }
  void Level_2_Scene() { openLevel(2); }
  void Level_3_Scene() { openLevel(3); }
  void Level_4_Scene() { openLevel(4); }
  void Level_5_Scene() { openLevel(5); }
  void Level_6_Scene() { openLevel(6); }

 private:
  void openLevel(int level);
  bool onTouchBegan(const engine::Touch& touch) override;
  void onKeyReleased(int key_code) override;

  engine::Sprite* background = nullptr;
  engine::ParticleSystem* stars = nullptr;
  engine::Sprite* home_button = nullptr;
  std::array<engine::Sprite*, 6> level_buttons{};  // level_button_1 .. level_button_6
};

}  // namespace cradle
