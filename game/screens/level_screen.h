// The level-select screen: a button for every level in the list, over twinkling stars, and a
// home button that slides in from the left.
#pragma once

#include <memory>
#include <vector>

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

 private:
  void openLevel(int level);
  bool onTouchBegan(const engine::Touch& touch) override;
  void onKeyReleased(int key_code) override;
  std::vector<Touchable> touchables() const override;

  engine::Sprite* background = nullptr;
  engine::ParticleSystem* stars = nullptr;
  engine::Sprite* home_button = nullptr;
  std::vector<engine::Sprite*> level_buttons;  // level_button_1 .. level_button_N
};

}  // namespace cradle
