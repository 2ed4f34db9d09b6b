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
  return c;
}

using R = SceneRow;
constexpr SceneRow kScene[] = {
    R::background("L2_bg.png"),
    R::panelStrip(),
    R::notesIcon(),
    R::icon("diaper_icon", "L2_diper_desk.png", 1, {150, 85}),
    R::icon("cream_icon", "L2_crim_desk.png", 1, {384, 85}),
    R::icon("socks_icon", "L2_Socks_desk.png", 1, {605, 85}),
    R::icon("snot_cream_icon", "L2_snot_crim_desk.png", 2, {150, 85}),
    R::icon("pacifier_icon", "L2_Pecifier_desk.png", 2, {310, 85}),
    R::icon("top_icon", "L2_top_desk.png", 2, {460, 85}),
    R::icon("toy_icon", "L2_toy_desk.png", 2, {620, 85}),
    R::arrows(),
    R::hintHand(),
    R::card(),
};

}  // namespace

Level_Screen_2::Level_Screen_2(Engine& engine) : Level(engine, levelConfig()) {}

std::unique_ptr<Scene> Level_Screen_2::createScene(Engine& engine) {
  return makeScene<Level_Screen_2>(engine);
}

void Level_Screen_2::buildScene() {
  buildTable(kScene);
}

}  // namespace cradle
