#include "game/levels/level4/level_screen_4.h"

namespace cradle {

using namespace engine;

namespace {

LevelConfig levelConfig() {
  LevelConfig c;
  c.number = 4;
  c.strip_z = 2;
  c.notes_icon = nullptr;
  c.notes_icon_z = 0;
  c.card_text = "L3_notes.png";
  c.tick_cells = {Cell::C2, Cell::C1, Cell::C3, Cell::C4, Cell::C5, Cell::C6, Cell::C7};
  c.task_flags = 8;
  c.popup_after_card = false;
  return c;
}

using R = SceneRow;
constexpr SceneRow kScene[] = {
    R::background("L4_bg.png"),
    R::panelStrip(),
    R::notesIcon(),
    R::icon("table_cloth_icon", "L4_table_cloth_desk.png", 1, {150, 85}),
    R::icon("cloth_icon", "L4_cloth_desk.png", 1, {320, 85}),
    R::icon("flower_pot_icon", "L4_flower_pot_desk.png", 1, {480, 85}),
    R::icon("bottle_icon", "L4_bottle_desk.png", 1, {610, 85}),
    R::icon("bowl_icon", "L4_bowl-_desk.png", 2, {150, 85}),
    R::icon("plate_icon", "L4_plate_desk.png", 2, {340, 85}),
    R::icon("spoon_1_icon", "L4_spoon_01_desk.png", 2, {500, 85}),
    R::icon("spoon_2_icon", "L4_spoon_02_desk.png", 2, {630, 85}),
    R::arrows(),
    R::hintHand(),
    R::card(),
};

}  // namespace

Level_Screen_4::Level_Screen_4(Engine& engine) : Level(engine, levelConfig()) {}

std::unique_ptr<Scene> Level_Screen_4::createScene(Engine& engine) {
  return makeScene<Level_Screen_4>(engine);
}

void Level_Screen_4::buildScene() {
  buildTable(kScene);
}

}  // namespace cradle
