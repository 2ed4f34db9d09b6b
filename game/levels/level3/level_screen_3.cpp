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
  return c;
}

using R = SceneRow;
constexpr SceneRow kScene[] = {
    R::background("L3_bg.png"),
    R::panelStrip(),
    R::icon("toothbrush_icon", "L3_toothbrush_desk.png", 1, {150, 85}),
    R::icon("soap_icon", "L3_soap_desk.png", 1, {384, 85}),
    R::icon("hair_cream_icon", "L3_hair_crim_desk.png", 1, {605, 85}),
    R::icon("shower_icon", "L3_shower_desk.png", 2, {150, 85}),
    R::icon("towel_icon", "L3_towel_desk.png", 2, {384, 85}),
    R::icon("comb_icon", "L3_comb_desk.png", 2, {605, 85}),
    R::notesIcon(),
    R::arrows(),
    R::hintHand(),
    R::card(),
};

}  // namespace

Level_Screen_3::Level_Screen_3(Engine& engine) : Level(engine, levelConfig()) {}

std::unique_ptr<Scene> Level_Screen_3::createScene(Engine& engine) {
  return makeScene<Level_Screen_3>(engine);
}

void Level_Screen_3::buildScene() {
  buildTable(kScene);
}

}  // namespace cradle
