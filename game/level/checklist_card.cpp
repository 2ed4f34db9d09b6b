// The checklist card (checklist_card.h): a tick for every finished task, and the close button.
#include "game/level/checklist_card.h"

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

void ChecklistCard::addNotesIcon() {
  if (!level_.config_.notes_icon) return;
  notes_icon_ = level_.addSprite("notes_icon", level_.config_.notes_icon, 697.48f, 262.41f,
                                 level_.config_.notes_icon_z);
  level_.makeButton(notes_icon_);
}

void ChecklistCard::add() {
  bg_ = level_.addSprite("card_bg", "notes_bg.png", 5000, 5000, 150);
  text_ = level_.addSprite("card_text", level_.config_.card_text, 5000, 5000, 150);
  for (std::size_t i = 0; i < level_.config_.tick_cells.size(); ++i) {
    Sprite* tick = level_.addSprite("card_ticks", "right_btn.png", 5000, 5000, 150);
    tick->setVisible(false);
    ticks_.push_back(tick);
  }
  close_ = level_.addSprite("card_close", "close_btn.png", 5000, 5000, 150);
  level_.makeButton(close_);
  listen();
}

// The card is a menu of its own above the layer: it takes every touch while it shows, and
// answers at once, whatever else still holds the layer's touches. Any touch closes it, on
// the card, its cross, beside it or on a tool: a child who cannot find the small cross is
// never stuck, and the touch picks nothing.
void ChecklistCard::listen() {
  auto touches = std::make_unique<TouchListener>();
  touches->swallow = true;
  touches->on_began = [this](const Touch& t) { return onTouched(t); };
  touches->on_ended = [this](const Touch& t) {
    level_.setTouchPoint(t);
    level_.logTouchPoint();
  };
  close_->addListener(std::move(touches));
  // The back key leaves from the card as from the level, but not in the middle of a step.
  auto keys = std::make_unique<KeyboardListener>();
  keys->on_released = [this](int code) {
    if (state_ == 2 && level_.holds_.only(Hold::kCard)) level_.onKeyReleased(code);
  };
  close_->addListener(std::move(keys));
}

bool ChecklistCard::onTouched(const Touch& touch) {
  if (state_ != 2 || level_.popup_.showing()) return false;
  level_.setTouchPoint(touch);
  if (!level_.settings_.folded()) level_.settings_.fold();
  level_.scheduleOnce("list_out", 0.3f, [this](float dt) { level_.list_out(dt); });
  return true;
}

void ChecklistCard::show() {
  level_.TapSound_2();
  // The card holds the layer's touches for as long as it shows; the reward's hold ends
  // here, a step's or an arrow's slide keeps its own.
  level_.holdTouches(Hold::kCard);
  level_.releaseTouches(Hold::kReward);
  level_.settings_.setEnabled(false);
  state_ = 2;
  bg_->setPosition(level_.at(384, 512));
  text_->setPosition(level_.at(384, 512));
  close_->setPosition(level_.at(635, 790));
  // A right-to-left card is drawn mirrored about its middle, and its ticks with it.
  const bool mirrored = isRightToLeft(level_.engine().config().language);
  for (std::size_t i = 0; i < ticks_.size(); ++i) {
    Vec2 cell = cellPosition(level_.config_.tick_cells[i]);
    if (mirrored) cell.x = 768 - cell.x;
    ticks_[i]->setPosition(level_.at(cell.x, cell.y));
    if (level_.task_done[static_cast<int>(i) + 1] == 1) ticks_[i]->setVisible(true);
  }
  placePictures(true);
}

void ChecklistCard::close() {
  level_.TapSound();
  level_.settings_.setEnabled(!level_.popup_.showing());
  state_ = 1;
  level_.releaseTouches(Hold::kCard);
  for (Sprite* node : {bg_, text_, close_}) level_.parkOffScreen(node);
  for (Sprite* tick : ticks_) level_.parkOffScreen(tick);
  placePictures(false);
  if (level_.config_.popup_after_card && level_.allTasksDone()) {
    level_.scheduleOnce("lc", 1.0f, [this](float dt) { level_.lc(dt); });
  }
}

void Level::list_show(float) {
  card_.show();
}

void Level::list_out(float) {
  card_.close();
}

}  // namespace cradle
