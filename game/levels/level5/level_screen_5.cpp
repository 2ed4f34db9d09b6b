#include "game/levels/level5/level_screen_5.h"

namespace cradle {

using namespace engine;

namespace {

LevelConfig levelConfig() {
  LevelConfig c;
  c.number = 5;
  c.strip_z = 2;
  c.notes_icon = "L5_notes_desk.png";
  c.notes_icon_z = 2;
  c.card_text = "L5_notes.png";
  c.tick_cells = {Cell::C2, Cell::C1, Cell::C3, Cell::C4, Cell::C5};
  c.task_flags = 5;
  c.popup_after_card = true;
  c.has_next_level = true;
  return c;
}

}  // namespace

Level_Screen_5::Level_Screen_5(Engine& engine) : Level(engine, levelConfig()) {}

std::unique_ptr<Scene> Level_Screen_5::createScene(Engine& engine) {
  return makeScene<Level_Screen_5>(engine);
}

void Level_Screen_5::buildScene() {
  Sprite* background = addSprite("background", "L5_bg.png", 0, 0);
  background->setPosition(visible_size.width / 2, visible_size.height / 2);
  addPanelStrip();
  addPanelIcon("vacuum_icon", "L5_vacuum_desk.png", 1, {150, 85});
  addPanelIcon("frame_icon", "L5_frame_desk.png", 1, {384, 85});
  addPanelIcon("spray_icon", "L5_sprey_desk.png", 1, {605, 85});
  addPanelIcon("dryer_icon", "L5_dryer_desk.png", 2, {260, 85});
  addPanelIcon("towel_icon", "L5_towel_desk.png", 2, {530, 85});
  addNotesIcon();
  addArrows();
  addHintHand();
  addCard();
}

}  // namespace cradle
