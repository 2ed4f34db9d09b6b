// The checklist card: a tick for every finished task, and the close button.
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
}

void Level::list_show(float) {
  TapSound_2();
  // The close button must work after a reward or an arrow's slide; a step still running
  // and the popup keep their own holds.
  releaseTouches(Hold::kReward);
  releaseTouches(Hold::kPageTurn);
  setSettingsEnabled(false);
  card_state = 2;
  card_bg->setPosition(at(384, 512));
  card_text->setPosition(at(384, 512));
  card_close->setPosition(at(635, 790));
  for (std::size_t i = 0; i < card_ticks.size(); ++i) {
    Vec2 cell = cellPosition(config_.tick_cells[i]);
    card_ticks[i]->setPosition(at(cell.x, cell.y));
    if (task_done[static_cast<int>(i) + 1] == 1) card_ticks[i]->setVisible(true);
  }
}

void Level::list_out(float) {
  TapSound();
  setSettingsEnabled(true);
  card_state = 1;
  for (Sprite* node : {card_bg, card_text, card_close}) parkOffScreen(node);
  for (Sprite* tick : card_ticks) parkOffScreen(tick);
  if (config_.popup_after_card && allTasksDone()) {
    scheduleOnce("lc", 1.0f, [this](float dt) { lc(dt); });
  }
}

}  // namespace cradle
