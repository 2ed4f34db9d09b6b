#include "game/screens/level_screen.h"

#include "engine/action/action.h"
#include "game/app/navigation.h"

namespace cradle {

using namespace engine;

namespace {

struct ButtonSpot {
  const char* file;
  Vec2 at;
};

constexpr ButtonSpot kLevelButtons[6] = {
    {"levelscreen_level_1.png", {383.00f, 683.72f}},
    {"levelscreen_level_2.png", {184.33f, 489.04f}},
    {"levelscreen_level_3.png", {378.01f, 489.04f}},
    {"levelscreen_level_4.png", {571.69f, 489.04f}},
    {"levelscreen_level_5.png", {243.23f, 280.38f}},
    {"levelscreen_level_6.png", {509.79f, 280.38f}},
};

}  // namespace

std::unique_ptr<Scene> Level_Screen::createScene(Engine& engine) {
  return makeScene<Level_Screen>(engine);
}

bool Level_Screen::init() {
  listenForKeys();
  initScale();
  background = addBackdrop("background", "levelscreen_bg.png");
  stars = addParticles("stars", "Back_Stars.plist", 384, 512);
  home_button = addSprite("home_button", "levelscreen_home.png", -447, 830);
  for (int i = 0; i < 6; ++i) {
    const ButtonSpot& spot = kLevelButtons[i];
    level_buttons[i] =
        addSprite("level_button_" + std::to_string(i + 1), spot.file, spot.at.x, spot.at.y);
  }
  listenForTouches();
  scheduleOnce("load_btn", 0.6f, [this](float dt) { load_btn(dt); });
  return true;
}

void Level_Screen::load_btn(float) {
  home_button->runAction(easeBackInOut(moveTo(1, at(65, 830))));
}

void Level_Screen::TapSound() {
  playClick("Tap_Sound.mp3");
}

bool Level_Screen::onTouchBegan(const Touch& touch) {
  setTouchPoint(touch);
  // Each button is tested on its own: a touch inside two boxes runs both, in this order.
  if (home_button->boundingBox().containsPoint(touch_point)) {
    playClick("Button.mp3");
    Home();
  }
  for (int i = 0; i < 6; ++i) {
    if (level_buttons[i]->boundingBox().containsPoint(touch_point)) {
      playClick("Button.mp3");
      openLevel(i + 1);
    }
  }
  return true;
}

void Level_Screen::Home() {
  pulse(home_button);
  replaceWith(createTitleScene(engine()));
}

void Level_Screen::openLevel(int level) {
  TapSound();
  pulse(level_buttons[level - 1]);
  replaceWith(createLevelScene(engine(), level));
}

void Level_Screen::onKeyReleased(int key_code) {
  if (key_code == kKeyBack) replaceWith(createTitleScene(engine()));
}

}  // namespace cradle
