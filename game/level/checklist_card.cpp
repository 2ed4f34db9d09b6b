// The checklist card: a tick for every finished task, and the close button.
#include "engine/core/language.h"
#include "engine/engine.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

Vec2 cellPosition(Cell cell) {
  static constexpr Vec2 kCells[7] = {{325, 635}, {555, 635}, {325, 492}, {555, 492},
                                     {325, 350}, {555, 350}, {445, 225}};
  return kCells[static_cast<int>(cell)];
}

void Level::addNotesIcon() {
  if (!config_.notes_icon) return;
  notes_icon = addSprite("notes_icon", config_.notes_icon, 697.48f, 262.41f, config_.notes_icon_z);
}

void Level::addCard() {
  card_bg = addSprite("card_bg", "notes_bg.png", 5000, 5000, 150);
  card_text = addSprite("card_text", config_.card_text, 5000, 5000, 150);
  for (std::size_t i = 0; i < config_.tick_cells.size(); ++i) {
    Sprite* tick = addSprite("card_ticks", "right_btn.png", 5000, 5000, 150);
    tick->setVisible(false);
    card_ticks.push_back(tick);
  }
  card_close = addSprite("card_close", "close_btn.png", 5000, 5000, 150);
  listenOnCard();
}

// The card is a menu of its own above the layer: it takes every touch while it shows, and
// its close button answers at once, whatever else still holds the layer's touches.
void Level::listenOnCard() {
  auto touches = std::make_unique<TouchListener>();
  touches->swallow = true;
  touches->on_began = [this](const Touch& t) { return onCardTouched(t); };
  touches->on_ended = [this](const Touch& t) {
    setTouchPoint(t);
    logTouchPoint();
  };
  card_close->addListener(std::move(touches));
  // The back key leaves from the card as from the level, but not in the middle of a step.
  auto keys = std::make_unique<KeyboardListener>();
  keys->on_released = [this](int code) {
    if (card_state == 2 && holds_.only(Hold::kCard)) onKeyReleased(code);
  };
  card_close->addListener(std::move(keys));
}

bool Level::onCardTouched(const Touch& touch) {
  if (card_state != 2 || lc_menu) return false;
  setTouchPoint(touch);
  if (!settings_closed) foldSettings();
  if (touched(card_close)) scheduleOnce("list_out", 0.3f, [this](float dt) { list_out(dt); });
  return true;
}

void Level::list_show(float) {
  TapSound_2();
  // The card holds the layer's touches for as long as it shows; the reward's hold ends
  // here, a step's or an arrow's slide keeps its own.
  holdTouches(Hold::kCard);
  releaseTouches(Hold::kReward);
  setSettingsEnabled(false);
  card_state = 2;
  card_bg->setPosition(at(384, 512));
  card_text->setPosition(at(384, 512));
  card_close->setPosition(at(635, 790));
  // A right-to-left card is drawn mirrored about its middle, and its ticks with it.
  const bool mirrored = isRightToLeft(engine().config().language);
  for (std::size_t i = 0; i < card_ticks.size(); ++i) {
    Vec2 cell = cellPosition(config_.tick_cells[i]);
    if (mirrored) cell.x = 768 - cell.x;
    card_ticks[i]->setPosition(at(cell.x, cell.y));
    if (task_done[static_cast<int>(i) + 1] == 1) card_ticks[i]->setVisible(true);
  }
}

void Level::list_out(float) {
  TapSound();
  setSettingsEnabled(!lc_menu);
  card_state = 1;
  releaseTouches(Hold::kCard);
  for (Sprite* node : {card_bg, card_text, card_close}) parkOffScreen(node);
  for (Sprite* tick : card_ticks) parkOffScreen(tick);
  if (config_.popup_after_card && allTasksDone()) {
    scheduleOnce("lc", 1.0f, [this](float dt) { lc(dt); });
  }
}

}  // namespace cradle
