/*
 * Builds a menu with one button per entry of levels() and turns a touch into a change of scene.
 * After init lays out the sprites, onTouchBegan passes a hit to Home or openLevel, which pulse the
 * button and replace the scene. The order of level_buttons ties buttons to levels: index 0 opens
 * level 1.
 */
#include "game/screens/level_screen.h"

#include "engine/action/action.h"
#include "game/shared/navigation.h"
#include "game/shared/scene_pictures.h"

namespace cradle {

using namespace engine;

std::unique_ptr<Scene> Level_Screen::createScene(Engine& engine) {
  return makeScene<Level_Screen>(engine);
}

bool Level_Screen::init() {
  listenForKeys();
  initScale();
  background = addBackdrop("background", "levelscreen_bg.png");
  stars = addParticles("stars", "Back_Stars.plist", 384, 512);
  home_button = addSprite("home_button", "levelscreen_home.png", -447, 830);
  for (const LevelEntry& level : levels()) {
    // The size is read before the push, so the first name ends in 1.
    const std::string name = "level_button_" + std::to_string(level_buttons.size() + 1);
    level_buttons.push_back(addSprite(name, level.button, level.spot.x, level.spot.y));
  }
  listenForTouches();
  scheduleOnce("load_btn", 0.6f, [this](float dt) { load_btn(dt); });
  // The first level is the likeliest tap of all.
  prefetchLevel(engine(), 1);
  return true;
}

// Runs once, 0.6 s after init, and moves the button from x -447 to 65 at the same height.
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
  for (std::size_t i = 0; i < level_buttons.size(); ++i) {
    if (level_buttons[i]->boundingBox().containsPoint(touch_point)) {
      playClick("Button.mp3");
      openLevel(static_cast<int>(i) + 1);
    }
  }
  return true;
}

void Level_Screen::Home() {
  pulse(home_button);
  replaceWith(createTitleScene(engine()));
}

// The level must lie between 1 and the number of buttons, since the index is unchecked: level 3
// pulses level_buttons[2].
void Level_Screen::openLevel(int level) {
  TapSound();
  pulse(level_buttons[level - 1]);
  replaceWith(createLevelScene(engine(), level));
}

// Leads where Home does, but without its pulse or the click.
void Level_Screen::onKeyReleased(int key_code) {
  if (key_code == kKeyBack) replaceWith(createTitleScene(engine()));
}

}  // namespace cradle
