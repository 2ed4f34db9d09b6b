// Level 4's picture: the baby behind the table with its dirty items, the hidden table cloth
// and worn cloth, the clean items waiting to be held, their tips and the spots they go to.
#include "game/levels/level4/level_screen_4.h"

namespace cradle {

using namespace engine;

namespace {

using L4 = Level_Screen_4;
// Shared by the face, eyebrows, eyes and lips so the layers cannot drift apart. The body has its
// own point and does not follow.
constexpr Vec2 kFace{401.97f, 732.64f};
constexpr Vec2 kOnBody{397.98f, 536.96f};

using R = SceneRow;
// The baby, the table and what stands on it are all at z 2, so row order alone layers them: the
// worn cloth over the baby, the table over both, the hidden table cloth over the table, and the
// dirty items last so that they still stand on the cloth once it is shown. Each dirty item and its
// hit box take the same spot constant, which keeps the target on the item when it is moved. The
// table cloth is the exception: its hit box is 105.83 above the laid cloth's point, 404.18 against
// 298.35. putOnCloth() needs both cloth rows, showing worn_cloth and hiding held_cloth.
constexpr SceneRow kScene[] = {
    R::background("L4_bg.png"),
    R::sprite("baby_body", "L4_body.png", {397.98f, 481.05f}, 2),
    R::sprite("baby_face", "L4_face.png", kFace, 2),
    R::sprite("eyebrows", "L4_eye_brow_01.png", kFace, 2),
    R::sprite("eyes", "L4_eye_1.png", kFace, 2),
    R::sprite("lips", "L4_lips_01.png", kFace, 2),
    R::sprite("worn_cloth", "L4_cloth.png", kOnBody, 2, Look::kHidden),
    R::sprite("table", "L4_table.png", {384, 273.39f}, 2),
    R::sprite("laid_table_cloth", "L4_table_cloth.png", {384, 298.35f}, 2, Look::kHidden),
    R::sprite("dirty_flower_pot", "L4_flower_pot_black.png", L4::kFlowerPotSpot, 2),
    R::sprite("dirty_bottle", "L4_bottle_black.png", L4::kBottleSpot, 2),
    R::sprite("dirty_bowl", "L4_bowl_black.png", L4::kBowlSpot, 2),
    R::sprite("dirty_plate", "L4_plate_black.png", L4::kPlateSpot, 2),
    R::sprite("dirty_spoon_1", "L4_spoon_01_black.png", L4::kSpoon1Spot, 2),
    R::sprite("dirty_spoon_2", "L4_spoon_02_black.png", L4::kSpoon2Spot, 2),
    R::panelStrip(),
    R::icon("table_cloth_icon", "L4_table_cloth_desk.png", 1, {150, 85}),
    R::tip("table_cloth_tip", 3),
    R::icon("cloth_icon", "L4_cloth_desk.png", 1, {320, 85}),
    R::sprite("held_cloth", "L4_cloth.png", kOffScreen, 3),
    R::tip("cloth_tip", 3),
    R::icon("flower_pot_icon", "L4_flower_pot_desk.png", 1, {480, 85}),
    R::sprite("clean_flower_pot", "L4_flower_pot.png", kWaiting, 0),
    R::tip("flower_pot_tip", 3),
    R::icon("bottle_icon", "L4_bottle_desk.png", 1, {610, 85}),
    R::sprite("clean_bottle", "L4_bottle.png", kOffScreen, 3),
    R::tip("bottle_tip", 2),
    R::icon("bowl_icon", "L4_bowl-_desk.png", 2, {150, 85}),
    R::sprite("clean_bowl", "L4_bowl-.png", kWaiting, 3),
    R::tip("bowl_tip", 2),
    R::icon("plate_icon", "L4_plate_desk.png", 2, {340, 85}),
    R::sprite("clean_plate", "L4_plate.png", kOffScreen, 3),
    R::tip("plate_tip", 3),
    R::icon("spoon_1_icon", "L4_spoon_01_desk.png", 2, {500, 85}),
    R::sprite("clean_spoon_1", "L4_spoon_01.png", kOffScreen, 3),
    R::tip("spoon_1_tip", 3),
    R::icon("spoon_2_icon", "L4_spoon_02_desk.png", 2, {630, 85}),
    R::sprite("clean_spoon_2", "L4_spoon_02.png", kOffScreen, 3),
    R::tip("spoon_2_tip", 3),
    R::arrows(),
    R::hintHand(),
    R::hitBox("table_cloth_spot", {390.99f, 404.18f}, "dot_lips.png"),
    R::hitBox("body_target", kOnBody),
    R::hitBox("flower_pot_spot", L4::kFlowerPotSpot),
    R::hitBox("bottle_spot", L4::kBottleSpot),
    R::hitBox("bowl_spot", L4::kBowlSpot),
    R::hitBox("plate_spot", L4::kPlateSpot),
    R::hitBox("spoon_1_spot", L4::kSpoon1Spot),
    R::hitBox("spoon_2_spot", L4::kSpoon2Spot),
    R::card(),
};

// The table has no notes icon and never shows its card; the second spoon has no tick.
const LevelConfig kConfig{
    .number = 4,
    .scene = kScene,
    .eyes = "L4_eye_%d.png",
    .card_text = "L3_notes.png",
    .tick_cells = {Cell::C2, Cell::C1, Cell::C3, Cell::C4, Cell::C5, Cell::C6, Cell::C7},
    .task_flags = 8,
    .popup_after_card = false,
};

}  // namespace

Level_Screen_4::Level_Screen_4(Engine& engine) : Level(engine, kConfig) {}

}  // namespace cradle
