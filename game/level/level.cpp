#include "game/level/level.h"

#include <algorithm>

#include "engine/action/action.h"
#include "game/app/game_state.h"
#include "game/screens/level_screen.h"

namespace cradle {

using namespace engine;

Level::Level(Engine& engine, LevelConfig config)
    : Screen(engine, "Level_Screen_" + std::to_string(config.number)), config_(std::move(config)) {}

bool Level::init() {
  listenForKeys();
  panel_page = 1;
  page_turn = 0;
  card_state = 1;
  task_done.fill(0);
  initScale();
  buildScene();
  buildSettingsMenu();
  syncMusic();
  listenForTouches();
  return true;
}

void Level::TapSound() {
  playClick("Button.mp3");
}
void Level::TapSound_2() {
  playClick("Tap_Sound.mp3");
}
void Level::tool_sound() {
  playClick("Pimple Burst.mp3");
}

void Level::Touch_pause() {
  pauseListeners();
  scheduleOnce("Touch_resume", 1.0f, [this](float dt) { Touch_resume(dt); });
}

void Level::Touch_resume(float) {
  resumeListeners();
  // The dimmed arrow is the one pointing at the page already on show.
  if (page_turn == 1) {
    next_button->setOpacity(100);
    prev_button->setOpacity(255);
  } else if (page_turn == 2) {
    next_button->setOpacity(255);
    prev_button->setOpacity(100);
  }
}

bool Level::onTouchBegan(const Touch& touch) {
  setTouchPoint(touch);
  if (!settings_closed) foldSettings();
  if (card_state == 1) {
    if (touched(next_button)) turnPage(next_button, 1);
    if (touched(prev_button)) turnPage(prev_button, 2);
    if (notes_icon && touched(notes_icon)) {
      scheduleOnce("list_show", 0.3f, [this](float dt) { list_show(dt); });
    }
    pickTool();
  }
  if (card_state == 2 && touched(card_close)) {
    scheduleOnce("list_out", 0.3f, [this](float dt) { list_out(dt); });
  }
  return true;
}

void Level::onTouchMoved(const Touch& touch) {
  setTouchPoint(touch);
  dragTool();
}

void Level::onTouchEnded(const Touch& touch) {
  setTouchPoint(touch);
  logTouchPoint();
  releaseTool();
}

void Level::onKeyReleased(int key_code) {
  if (key_code == kKeyBack) replaceWith(Level_Screen::createScene(engine()));
}

Sprite* Level::addHitBox(const std::string& name, const std::string& file, float x, float y,
                         float scale_factor) {
  Sprite* box = addSprite(name, file, x, y, -1);
  box->setScale(scale_factor * scale_x, scale_factor * scale_y);
  return box;
}

void Level::addHintHand() {
  hint_hand = addSprite("hint_hand", "Left_Hand.png", 5000, 5000, 100);
  hint_hand->runAction(repeatForever(
      sequence(scaleTo(1, 0.9f * scale_x, 0.9f * scale_y), scaleTo(1, scale_x, scale_y))));
}

void Level::starBurst() {
  playClick("Complete.mp3");
  ParticleSystem* burst = addParticles("star_burst", "Clean_Stars_part.plist", 384, 512, 100);
  burst->setScale(scale_y);
}

bool Level::touched(const Node* node) const {
  return node && node->boundingBox().containsPoint(touch_point);
}

bool Level::meets(const Node* a, const Node* b) {
  return a && b && a->boundingBox().intersectsRect(b->boundingBox());
}

bool Level::allTasksDone() const {
  return std::all_of(task_done.begin(), task_done.begin() + config_.task_flags,
                     [](int done) { return done == 1; });
}

void Level::describeFields(nlohmann::json& fields) const {
  fields["panel_page"] = panel_page;
  fields["page_turn"] = page_turn;
  fields["card_state"] = card_state;
  for (int i = 0; i < config_.task_flags; ++i) {
    fields["task_done_" + std::to_string(i + 1)] = task_done[i];
  }
  fields["settings_closed"] = settings_closed ? 1 : 0;
  describeLevelFields(fields);
}

}  // namespace cradle
