#include "game/levels/level6/level_screen_6.h"

namespace cradle {

using namespace engine;

namespace {

LevelConfig levelConfig() {
  LevelConfig c;
  c.number = 6;
  c.strip_z = 2;
  c.notes_icon = "L6_notes_desk.png";
  c.notes_icon_z = 2;
  c.card_text = "L6_notes.png";
  c.tick_cells = {Cell::C2, Cell::C1, Cell::C3, Cell::C4, Cell::C5, Cell::C6, Cell::C7};
  c.task_flags = 7;
  c.popup_after_card = true;
  return c;
}

using R = SceneRow;
constexpr SceneRow kScene[] = {
    R::background("L6_bg.png"),
    R::panelStrip(),
    R::icon("pacifier_icon", "L6_Pecifier_desk.png", 1, {150, 85}),
    R::icon("toy_1_icon", "L6_Toy_01_desk.png", 1, {320, 85}),
    R::icon("toy_2_icon", "L6_Toy_02_desk.png", 1, {480, 85}),
    R::icon("glove_1_icon", "L6_Glow_01_desk.png", 1, {610, 85}),
    R::icon("glove_2_icon", "L6_Glow_02_desk.png", 2, {150, 85}),
    R::icon("cap_icon", "L6_cap_desk.png", 2, {340, 85}),
    R::icon("bottle_icon", "L6_milk_bottle_desk.png", 2, {500, 85}),
    R::icon("dryer_icon", "L6_dryer_desk.png", 2, {630, 85}),
    R::notesIcon(),
    R::arrows(),
    R::hintHand(),
    R::card(),
};

}  // namespace

Level_Screen_6::Level_Screen_6(Engine& engine) : Level(engine, levelConfig()) {}

std::unique_ptr<Scene> Level_Screen_6::createScene(Engine& engine) {
  return makeScene<Level_Screen_6>(engine);
}

void Level_Screen_6::buildScene() {
  buildTable(kScene);
}

}  // namespace cradle
