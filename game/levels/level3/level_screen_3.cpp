// Level 3's picture: the tub around the baby, the foams and drops that carry the bath's
// progress, the tools as they look in the hand, their tips and their particles.
#include "game/levels/level3/level_screen_3.h"

namespace cradle {

using namespace engine;

namespace {

// Only the two back layers of the tub use this point. The front layers have their own coordinates,
// the fourth just 0.26 higher, so moving the tub means editing those two rows as well.
constexpr Vec2 kTub{384, 356};
// Places the face, eyebrows, eyes and lips together. The dirty hair, the hair foam and lips_target
// are placed by their own numbers and must be shifted by the same amount, or the brush and the
// hair cream would work beside the head.
constexpr Vec2 kFace{388, 653};
// Higher than the other z-orders written in the table, so the drops stay in front of the baby at
// 1, the tub's front at 2 and even the held towel at 3 that dries them.
constexpr int kDropZ = 9;

using R = SceneRow;
// The z-orders seat the baby in the tub: back layers at 0, baby and foams at 1, front layers at 2.
// The foams and drops start clear because their opacity is the progress: lather() raises a foam,
// rinse() lowers it and adds 1 to every drop, dry() lowers the drops. The care steps build the
// drop names from 1 to kDrops, so the rows must run to 15 without a gap. The shower, towel and
// comb have no tip row, since shower_spray, held_towel and held_comb are themselves tested for
// contact. lips_target has a picture because brush() rubs that box down to measure the brushing.
constexpr SceneRow kScene[] = {
    R::background("L3_bg.png"),
    R::sprite("tub_layer_1", "L3_bathtub_01.png", kTub, 0),
    R::sprite("tub_layer_2", "L3_bathtub_02.png", kTub, 0),
    R::sprite("tub_layer_3", "L3_bathtub_03.png", {389.99f, 337.29f}, 2),
    R::sprite("tub_layer_4", "L3_bathtub_04.png", {384, 356.26f}, 2),
    R::sprite("baby_body", "L2_body.png", {390, 360}, 1),
    R::sprite("baby_face", "L2_face.png", kFace, 1),
    R::sprite("eyebrows", "L2_eye_brow_01.png", kFace, 1),
    R::sprite("eyes", "L2_eye_1.png", kFace, 1),
    R::sprite("lips", "L2_lips_01.png", kFace, 1),
    R::sprite("dirty_hair", "durty_hair.png", {389.99f, 660.76f}, 1),
    R::sprite("hair_foam", "L3_hair_mask.png", {385, 713.67f}, 1, Look::kClear),
    R::sprite("body_foam", "L3_body_mask.png", {393.98f, 445.11f}, 1, Look::kClear),
    R::sprite("water_drops_1", "water.png", {339.07f, 677.73f}, kDropZ, Look::kClear),
    R::sprite("water_drops_2", "water.png", {457.88f, 645.78f}, kDropZ, Look::kClear),
    R::sprite("water_drops_3", "water.png", {386.00f, 606.84f}, kDropZ, Look::kClear),
    R::sprite("water_drops_4", "water.png", {440.91f, 536.96f}, kDropZ, Look::kClear),
    R::sprite("water_drops_5", "water.png", {336.08f, 526.98f}, kDropZ, Look::kClear),
    R::sprite("water_drops_6", "water.png", {418.94f, 695.70f}, kDropZ, Look::kClear),
    R::sprite("water_drops_7", "water.png", {213.28f, 503.01f}, kDropZ, Look::kClear),
    R::sprite("water_drops_8", "water.png", {270.19f, 428.14f}, kDropZ, Look::kClear),
    R::sprite("water_drops_9", "water.png", {350.06f, 468.07f}, kDropZ, Look::kClear),
    R::sprite("water_drops_10", "water.png", {445.90f, 474.06f}, kDropZ, Look::kClear),
    R::sprite("water_drops_11", "water.png", {509.79f, 428.14f}, kDropZ, Look::kClear),
    R::sprite("water_drops_12", "water.png", {570.69f, 505.01f}, kDropZ, Look::kClear),
    R::sprite("water_drops_13", "water.png", {446.90f, 409.17f}, kDropZ, Look::kClear),
    R::sprite("water_drops_14", "water.png", {390.99f, 401.18f}, kDropZ, Look::kClear),
    R::sprite("water_drops_15", "water.png", {334.08f, 403.18f}, kDropZ, Look::kClear),
    R::panelStrip(),
    R::icon("toothbrush_icon", "L3_toothbrush_desk.png", 1, {150, 85}),
    R::sprite("held_brush", "L3_toothbrush_01.png", kWaiting, 0),
    R::tip("brush_tip", 3),
    R::icon("soap_icon", "L3_soap_desk.png", 1, {384, 85}),
    R::sprite("held_soap", "L3_soap.png", kOffScreen, 3),
    R::tip("soap_tip", 3),
    R::icon("hair_cream_icon", "L3_hair_crim_desk.png", 1, {605, 85}),
    R::sprite("held_hair_cream", "L3_hair_crim.png", kWaiting, 0),
    R::tip("hair_cream_tip", 3),
    R::icon("shower_icon", "L3_shower_desk.png", 2, {150, 85}),
    R::sprite("held_shower", "L3_shower.png", kOffScreen, 3),
    R::icon("towel_icon", "L3_towel_desk.png", 2, {384, 85}),
    R::sprite("held_towel", "L3_towel.png", kWaiting, 3),
    R::icon("comb_icon", "L3_comb_desk.png", 2, {605, 85}),
    R::sprite("held_comb", "L3_comb.png", kOffScreen, 3),
    R::notesIcon(),
    R::arrows(),
    R::hintHand(),
    R::particles("soap_bubbles", "bubbles.plist", kOffScreen, 30),
    R::particles("shower_spray", "shower_part_blue.plist", kOffScreen, 30),
    R::particles("brush_fog", "brush_fog.plist", kOffScreen, 30),
    R::particles("shampoo_particles", "shampoo_part.plist", kOffScreen, 30, Look::kHidden),
    R::hitBox("lips_target", {387.99f, 529.97f}, "dot_lips.png"),
    R::card(),
};

// The eyes pattern names level 2's pictures because the face rows use that level's baby, and the
// two must stay the same set. Six tick cells answer six task flags by position, with the first two
// crossed over: the first entry is C2, the second C1.
const LevelConfig kConfig{
    .number = 3,
    .scene = kScene,
    .eyes = "L2_eye_%d.png",
    .notes_icon = "L3_notes_desk.png",
    .notes_icon_z = 2,
    .card_text = "L3_notes.png",
    .tick_cells = {Cell::C2, Cell::C1, Cell::C3, Cell::C4, Cell::C5, Cell::C6},
    .task_flags = 6,
};

}  // namespace

Level_Screen_3::Level_Screen_3(Engine& engine) : Level(engine, kConfig) {}

}  // namespace cradle
