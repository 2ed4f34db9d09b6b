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
  return c;
}

using R = SceneRow;
constexpr SceneRow kScene[] = {
    R::background("L5_bg.png"),
    R::panelStrip(),
    R::icon("vacuum_icon", "L5_vacuum_desk.png", 1, {150, 85}),
    R::icon("frame_icon", "L5_frame_desk.png", 1, {384, 85}),
    R::icon("spray_icon", "L5_sprey_desk.png", 1, {605, 85}),
    R::icon("dryer_icon", "L5_dryer_desk.png", 2, {260, 85}),
    R::icon("towel_icon", "L5_towel_desk.png", 2, {530, 85}),
    R::notesIcon(),
    R::arrows(),
    R::hintHand(),
    R::card(),
};

}  // namespace

Level_Screen_5::Level_Screen_5(Engine& engine) : Level(engine, levelConfig()) {}

std::unique_ptr<Scene> Level_Screen_5::createScene(Engine& engine) {
  return makeScene<Level_Screen_5>(engine);
}

void Level_Screen_5::buildScene() {
  buildTable(kScene);
}

}  // namespace cradle
