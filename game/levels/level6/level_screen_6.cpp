// Level 6's picture: the baby under its seat belt, nine dust spots, the tools and targets.
#include "game/levels/level6/level_screen_6.h"

namespace cradle {

using namespace engine;

namespace {

// The face, eyebrows, eyes and lips rows all take this one point, so they move as one when it
// changes. A separate value for one of them would shift it against the rest.
constexpr Vec2 kFace{381.00f, 707.68f};
// Both mouth_target and bottle_target sit here, 129.79 below kFace (707.68 - 577.89). Nothing ties
// the two constants together, so moving the face means moving this point by the same amount.
constexpr Vec2 kMouth{382.00f, 577.89f};

using R = SceneRow;
// Care code finds these rows by name, so a rename here must be matched there. spotUnderDryer
// builds dust_1 to dust_9 from a number, so the run may have no gap and needs one row for each of
// the nine dust_dried flags. Icons numbered 1 and icons numbered 2 share places along y 85:
// pacifier_icon and glove_2_icon both stand at {150, 85} and differ in that number.
constexpr SceneRow kScene[] = {
    R::background("L6_bg.png"),
    R::sprite("baby_body", "L2_body.png", {383.00f, 422.15f}, 2),
    R::sprite("baby_face", "L2_face.png", kFace, 2),
    R::sprite("eyebrows", "L2_eye_brow_01.png", kFace, 2),
    R::sprite("eyes", "L2_eye_1.png", kFace, 2),
    R::sprite("lips", "L2_lips_01.png", kFace, 2),
    R::sprite("seat_belt", "sit_belt.png", {384, 424.14f}, 2),
    R::sprite("dust_1", "L6_dust_01.png", {571.69f, 310.33f}, 2),
    R::sprite("dust_2", "L6_dust_02.png", {496.81f, 233.46f}, 2),
    R::sprite("dust_3", "L6_dust_03.png", {240.24f, 236.45f}, 2),
    R::sprite("dust_4", "L6_dust_04.png", {189.32f, 294.36f}, 2),
    R::sprite("dust_5", "L6_dust_05.png", {373.02f, 271.40f}, 2),
    R::sprite("dust_6", "L6_dust_06.png", {582.67f, 355.26f}, 2),
    R::sprite("dust_7", "L6_dust_07.png", {312.12f, 219.48f}, 2),
    R::sprite("dust_8", "L6_dust_08.png", {101.46f, 294.36f}, 2),
    R::sprite("dust_9", "L6_dust_09.png", {421.94f, 231.46f}, 2),
    R::panelStrip(),
    R::icon("pacifier_icon", "L6_Pecifier_desk.png", 1, {150, 85}),
    R::sprite("pacifier", "L6_Pecifier.png", kWaiting, 0),
    R::icon("toy_1_icon", "L6_Toy_01_desk.png", 1, {320, 85}),
    R::sprite("toy_1", "L6_Toy_01.png", kOffScreen, 3),
    R::tip("toy_1_tip", 3),
    R::icon("toy_2_icon", "L6_Toy_02_desk.png", 1, {480, 85}),
    R::sprite("toy_2", "L6_Toy_02.png", kWaiting, 0),
    R::tip("toy_2_tip", 3),
    R::icon("glove_1_icon", "L6_Glow_01_desk.png", 1, {610, 85}),
    R::sprite("glove_1", "L6_Glow_01.png", kOffScreen, 3),
    R::tip("glove_1_tip", 2),
    R::icon("glove_2_icon", "L6_Glow_02_desk.png", 2, {150, 85}),
    R::sprite("glove_2", "L6_Glow_02.png", kWaiting, 3),
    R::tip("glove_2_tip", 2),
    R::icon("cap_icon", "L6_cap_desk.png", 2, {340, 85}),
    R::sprite("cap", "L6_cap.png", kOffScreen, 3),
    R::tip("cap_tip", 3),
    R::icon("bottle_icon", "L6_milk_bottle_desk.png", 2, {500, 85}),
    R::tip("bottle_tip", 3),
    R::icon("dryer_icon", "L6_dryer_desk.png", 2, {630, 85}),
    R::sprite("dryer", "L6_dryer.png", kOffScreen, 3),
    R::tip("dryer_tip", 3),
    R::notesIcon(),
    R::arrows(),
    R::particles("dryer_particles", "drayer_part.plist", kOffScreen, 30),
    R::hintHand(),
    R::hitBox("mouth_target", kMouth, "dot_lips.png"),
    R::hitBox("toy_1_target", {131.41f, 424.14f}),
    R::hitBox("toy_2_target", {678.52f, 410.17f}),
    R::hitBox("glove_1_target", {203.30f, 562.92f}),
    R::hitBox("glove_2_target", {562.71f, 560.92f}),
    R::hitBox("cap_target", {380.01f, 748.61f}),
    R::hitBox("bottle_target", kMouth),
    R::card(),
};

// Eight tools have icons, but the two gloves finish as one task, so 8 - 1 = 7 task flags, and
// tick_cells lists seven cells to match. Adding a task means changing both. The designators must
// keep the order in which LevelConfig declares its fields.
const LevelConfig kConfig{
    .number = 6,
    .scene = kScene,
    .eyes = "L2_eye_%d.png",
    .notes_icon = "L6_notes_desk.png",
    .notes_icon_z = 2,
    .card_text = "L6_notes.png",
    .tick_cells = {Cell::C2, Cell::C1, Cell::C3, Cell::C4, Cell::C5, Cell::C6, Cell::C7},
    .task_flags = 7,
};

}  // namespace

Level_Screen_6::Level_Screen_6(Engine& engine) : Level(engine, kConfig) {}

}  // namespace cradle
