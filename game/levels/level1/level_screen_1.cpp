// Level 1's picture: the baby and its face, the stains to come, the tools and the hit boxes.
#include "game/levels/level1/level_screen_1.h"

namespace cradle {

using namespace engine;

namespace {

// The face, eyebrows, eyes and lips rows share this point, so the layers stay in register. Moving
// it does not move the mouth, stain or hair band points, which have numbers of their own.
constexpr Vec2 kFace{372.02f, 706.68f};
// One point serves all three mouth hit boxes, which differ only in name.
constexpr Vec2 kMouth{374.02f, 589.87f};
// Both stains use the same picture at this same point, so they overlap exactly and look like one,
// though each is faded under its own name.
constexpr Vec2 kStain{372.02f, 587.88f};

using R = SceneRow;
// Rows of equal z draw in table order. At z 2 the hidden hair band therefore lies over the face
// but under the eyebrows, and the stains come after the lips so that they cover them. The worn
// hair band repeats the numbers of head_target, and the worn cloth those of body_target: change
// each pair together, or the item appears away from where it was dropped.
constexpr SceneRow kScene[] = {
    R::background("L1_bg.png"),
    R::sprite("baby_body", "L1_body.png", {371.02f, 449.10f}, 2),
    R::sprite("baby_face", "L1_face.png", kFace, 2),
    R::sprite("worn_hair_band", "L1_hair_band.png", {366.03f, 734.63f}, 2, Look::kHidden),
    R::sprite("worn_cloth", "L1_cloth.png", {370.02f, 488.04f}, 2, Look::kHidden),
    R::sprite("eyebrows", "L1_eye_brow_01.png", kFace, 2),
    R::sprite("eyes", "L1_eye_1.png", kFace, 2),
    R::sprite("lips", "L1_lips_01.png", kFace, 2),
    R::sprite("food_stain_1", "L1_food_durty.png", kStain, 2, Look::kClear),
    R::sprite("food_stain_2", "L1_food_durty.png", kStain, 2, Look::kClear),
    R::panelStrip(),
    R::notesIcon(),
    R::icon("hair_icon", "L1_hair_desk.png", 1, {150, 85}),
    R::sprite("held_hair_band", "L1_hair_band.png", kWaiting, 0),
    R::tip("hair_band_tip", 3),
    R::icon("food_1_icon", "L1_food_01_desk.png", 1, {384, 85}),
    R::icon("spoon_1", "L1_spoon_desk.png", 1, {380, 50}),
    R::tip("spoon_1_tip", 3),
    R::icon("cloth_icon", "L1_cloth_desk.png", 1, {605, 85}),
    R::sprite("held_cloth", "L1_cloth.png", kWaiting, 0),
    R::tip("cloth_tip", 3),
    R::icon("food_2_icon", "L1_food_02.png", 2, {150, 85}),
    R::icon("spoon_2", "L1_spoon_desk.png", 2, {150, 50}),
    R::tip("spoon_2_tip", 3),
    // The tissue waits a few points further right than its slot on the second page.
    R::iconStartingAt("tissue_icon", "L1_Tissue_desk.png", 2, {380, 85}, {1152, 85}),
    R::sprite("held_tissue", "L1_Tissue_Paper.png", kWaiting, 3),
    R::icon("bottle_icon", "L1_milk_bottle_desk.png", 2, {605, 85}),
    R::tip("bottle_tip", 3),
    R::arrows(),
    R::hintHand(),
    R::hitBox("head_target", {366.03f, 734.63f}),
    R::hitBox("mouth_target_1", kMouth),
    R::hitBox("body_target", {370.02f, 488.04f}),
    R::hitBox("mouth_target_2", kMouth),
    R::hitBox("mouth_target_3", kMouth),
    R::card(),
};

// The eyes pattern filled with 1 gives L1_eye_1.png, the picture the eyes row starts with. The six
// tick cells match the six task flags by position, and the order is not plain: the fourth entry is
// C5 and the fifth C4.
const LevelConfig kConfig{
    .number = 1,
    .scene = kScene,
    .eyes = "L1_eye_%d.png",
    .strip_z = 0,
    .notes_icon = "L1_notes_desk.png",
    .card_text = "L1_notes.png",
    .tick_cells = {Cell::C1, Cell::C2, Cell::C3, Cell::C5, Cell::C4, Cell::C6},
    .task_flags = 6,
};

}  // namespace

Level_Screen_1::Level_Screen_1(Engine& engine) : Level(engine, kConfig) {}

}  // namespace cradle
