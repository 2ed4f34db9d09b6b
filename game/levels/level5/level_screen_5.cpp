// Level 5's picture: the room with the baby, the dirt, the panes and their water, the tools,
// their tips and particles, and where the frame goes.
#include "game/levels/level5/level_screen_5.h"

namespace cradle {

using namespace engine;

namespace {

// Shared by the face, eyebrows, eyes and lips; the body row has separate numbers and must be moved
// along with it.
constexpr Vec2 kFace{530.76f, 714.67f};
// Each pane point carries three sprites with the same number: smear, dirty glass and water.
// spray() and wipe() pair them by that number, so the three must lie on each other for one stroke
// to seem to change a single pane.
constexpr Vec2 kPane1{209.29f, 891.38f};
constexpr Vec2 kPane2{78.50f, 676.73f};
constexpr Vec2 kPane3{250.22f, 743.62f};

using R = SceneRow;
// At equal z the row order stacks each pane as smear, dirt, water: fading the dirt uncovers the
// smear, and the water gathers on top. The water starts clear because spray() adds 1 to it for
// each step the dirt loses, and wipe() then lowers water and smear together. The care steps count
// floor patches and panes from 1 to 3, so a fourth row of either would be ignored until those
// loops change. The dryer and towel have no tip row: dryer_particles and the towel sprite are what
// gets tested. The frame has no second, hung sprite, because the held one is left in place when
// its task ends.
constexpr SceneRow kScene[] = {
    R::background("L5_bg.png"),
    R::sprite("baby_body", "L4_body.png", {529.76f, 467.07f}, 1),
    R::sprite("baby_face", "L4_face.png", kFace, 1),
    R::sprite("eyebrows", "L4_eye_brow_01.png", kFace, 1),
    R::sprite("eyes", "L4_eye_1.png", kFace, 1),
    R::sprite("lips", "L4_lips_01.png", kFace, 1),
    R::sprite("dirty_table", "L5_dirty_table.png", {123.43f, 310.33f}, 1),
    R::sprite("floor_dirt_1", "L5_floor_dirty_01.png", {297.14f, 345.27f}, 1),
    R::sprite("floor_dirt_2", "L5_floor_dirty_02.png", {323.10f, 243.44f}, 1),
    R::sprite("floor_dirt_3", "L5_floor_dirty_03.png", {482.84f, 236.45f}, 1),
    R::sprite("glass_smear_1", "L5_dirty_glass_01_01.png", kPane1, 1),
    R::sprite("glass_smear_2", "L5_dirty_glass_02_01.png", kPane2, 1),
    R::sprite("glass_smear_3", "L5_dirty_glass_03_01.png", kPane3, 1),
    R::sprite("dirty_glass_1", "L5_dirty_glass_01.png", kPane1, 1),
    R::sprite("dirty_glass_2", "L5_dirty_glass_02.png", kPane2, 1),
    R::sprite("dirty_glass_3", "L5_dirty_glass_03.png", kPane3, 1),
    R::sprite("glass_water_1", "L5_water.png", kPane1, 1, Look::kClear),
    R::sprite("glass_water_2", "L5_water.png", kPane2, 1, Look::kClear),
    R::sprite("glass_water_3", "L5_water.png", kPane3, 1, Look::kClear),
    R::panelStrip(),
    R::icon("vacuum_icon", "L5_vacuum_desk.png", 1, {150, 85}),
    R::sprite("vacuum", "L5_vacuum.png", kWaiting, 0),
    // The nozzle reaches as far as a frame icon is wide.
    R::tip("vacuum_nozzle", 1, "L5_frame_desk.png"),
    R::icon("frame_icon", "L5_frame_desk.png", 1, {384, 85}),
    R::sprite("frame", "L5_frame.png", kOffScreen, 3),
    R::tip("frame_tip", 3),
    R::icon("spray_icon", "L5_sprey_desk.png", 1, {605, 85}),
    R::sprite("spray", "L5_sprey.png", kWaiting, 0),
    R::tip("spray_tip", 3),
    R::icon("dryer_icon", "L5_dryer_desk.png", 2, {260, 85}),
    R::sprite("dryer", "L5_dryer.png", kOffScreen, 3),
    R::icon("towel_icon", "L5_towel_desk.png", 2, {530, 85}),
    R::sprite("towel", "L5_towel.png", kWaiting, 3),
    R::notesIcon(),
    R::arrows(),
    R::hintHand(),
    R::particles("vacuum_particles", "vacume.plist", kOffScreen, 30),
    R::particles("dryer_particles", "drayer_part.plist", kOffScreen, 30),
    R::particles("spray_particles", "sprey_part_2.plist", kOffScreen, 30),
    R::hitBox("frame_target", {417.94f, 832.47f}),
    R::card(),
};

// One tick per task: five tasks, five cells.
const LevelConfig kConfig{
    .number = 5,
    .scene = kScene,
    .eyes = "L4_eye_%d.png",
    .notes_icon = "L5_notes_desk.png",
    .notes_icon_z = 2,
    .card_text = "L5_notes.png",
    .tick_cells = {Cell::C2, Cell::C1, Cell::C3, Cell::C4, Cell::C5},
    .task_flags = 5,
};

}  // namespace

Level_Screen_5::Level_Screen_5(Engine& engine) : Level(engine, kConfig) {}

}  // namespace cradle
