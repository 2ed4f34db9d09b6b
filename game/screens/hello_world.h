// The title screen: the baby, a title that drops in and breathes, rocking decorations,
// a shower, bubbles, and the play button that slides in from the right.
#pragma once

#include <memory>

#include "game/shared/screen.h"

namespace cradle {

class HelloWorld : public Screen {
 public:
  explicit HelloWorld(engine::Engine& engine) : Screen(engine, "HelloWorld") {}
  static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);
  bool init();

  void clickedSound();
  void load_btn(float dt);
  void load_btn_3(float dt);

 private:
  void addNodes();
  void addLockButton();
  void startStandingActions();
  bool onTouchBegan(const engine::Touch& touch) override;
  void onKeyReleased(int key_code) override;
  std::vector<Touchable> touchables() const override;

  engine::Sprite* background = nullptr;
  engine::ParticleSystem* bubbles = nullptr;
  engine::Sprite* character = nullptr;
  engine::Sprite* eyebrow = nullptr;
  engine::Sprite* eyes = nullptr;
  engine::Sprite* title = nullptr;
  engine::Sprite* play_button = nullptr;
  engine::Sprite* item_1 = nullptr;
  engine::Sprite* item_2 = nullptr;
  engine::Sprite* item_3 = nullptr;
  engine::Sprite* shower = nullptr;
  engine::ParticleSystem* shower_stream = nullptr;
  engine::Sprite* lock_button = nullptr;
};

}  // namespace cradle
