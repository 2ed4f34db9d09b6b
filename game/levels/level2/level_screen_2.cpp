#include "game/levels/level2/level_screen_2.h"

namespace cradle {

using namespace engine;

namespace {

LevelConfig levelConfig() {
  LevelConfig c;
  c.number = 2;
  c.strip_z = 3;
  c.notes_icon = "L2_notes_desk.png";
  c.notes_icon_z = 0;
  c.card_text = "L2_notes.png";
  c.tick_cells = {Cell::C1, Cell::C2, Cell::C3, Cell::C4, Cell::C5, Cell::C6, Cell::C7};
  c.task_flags = 7;
  c.popup_after_card = true;
  c.has_next_level = true;
  return c;
}

}  // namespace

Level_Screen_2::Level_Screen_2(Engine& engine) : Level(engine, levelConfig()) {}

std::unique_ptr<Scene> Level_Screen_2::createScene(Engine& engine) {
  return makeScene<Level_Screen_2>(engine);
}

void Level_Screen_2::buildScene() {
  Sprite* background = addSprite("background", "L2_bg.png", 0, 0);
  background->setPosition(visible_size.width / 2, visible_size.height / 2);
  addPanelStrip();
  addNotesIcon();
  addPanelIcon("diaper_icon", "L2_diper_desk.png", 1, {150, 85});
  addPanelIcon("cream_icon", "L2_crim_desk.png", 1, {384, 85});
  addPanelIcon("socks_icon", "L2_Socks_desk.png", 1, {605, 85});
  addPanelIcon("snot_cream_icon", "L2_snot_crim_desk.png", 2, {150, 85});
  addPanelIcon("pacifier_icon", "L2_Pecifier_desk.png", 2, {310, 85});
  addPanelIcon("top_icon", "L2_top_desk.png", 2, {460, 85});
  addPanelIcon("toy_icon", "L2_toy_desk.png", 2, {620, 85});
  addArrows();
  addHintHand();
  addCard();
}

}  // namespace cradle
