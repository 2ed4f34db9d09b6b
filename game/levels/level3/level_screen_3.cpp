#include "game/levels/level3/level_screen_3.h"

namespace cradle {

using namespace engine;

namespace {

LevelConfig levelConfig() {
  LevelConfig c;
  c.number = 3;
  c.strip_z = 2;
  c.notes_icon = "L3_notes_desk.png";
  c.notes_icon_z = 2;
  c.card_text = "L3_notes.png";
  c.tick_cells = {Cell::C2, Cell::C1, Cell::C3, Cell::C4, Cell::C5, Cell::C6};
  c.task_flags = 6;
  c.popup_after_card = true;
  c.has_next_level = true;
  return c;
}

}  // namespace

Level_Screen_3::Level_Screen_3(Engine& engine) : Level(engine, levelConfig()) {}

std::unique_ptr<Scene> Level_Screen_3::createScene(Engine& engine) {
  return makeScene<Level_Screen_3>(engine);
}

void Level_Screen_3::buildScene() {
  Sprite* background = addSprite("background", "L3_bg.png", 0, 0);
  background->setPosition(visible_size.width / 2, visible_size.height / 2);
  addPanelStrip();
  addPanelIcon("toothbrush_icon", "L3_toothbrush_desk.png", 1, {150, 85});
  addPanelIcon("soap_icon", "L3_soap_desk.png", 1, {384, 85});
  addPanelIcon("hair_cream_icon", "L3_hair_crim_desk.png", 1, {605, 85});
  addPanelIcon("shower_icon", "L3_shower_desk.png", 2, {150, 85});
  addPanelIcon("towel_icon", "L3_towel_desk.png", 2, {384, 85});
  addPanelIcon("comb_icon", "L3_comb_desk.png", 2, {605, 85});
  addNotesIcon();
  addArrows();
  addHintHand();
  addCard();
}

}  // namespace cradle
