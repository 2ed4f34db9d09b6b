// Level 2's picture: the baby in its dirty diaper with a dirty patch and a runny nose, the
// bin that waits hidden for the change, the tools in the hand and the hit boxes.
#include "game/levels/level2/level_screen_2.h"

namespace cradle {

using namespace engine;

namespace {

constexpr Vec2 kFace{390.99f, 721.66f};
constexpr Vec2 kBin{100, 235};
constexpr Vec2 kTopOnBody{390.99f, 493.03f};

// Equal z-orders draw in the order of creation: the dirty diaper falls between the bin's
// back and its front.
using R = SceneRow;
constexpr SceneRow kScene[] = {
    R::background("L2_bg.png"),
    R::sprite("baby_body", "L2_body.png", {390, 430}, 2),
    R::sprite("dirt", "L2_durty.png", {396.98f, 442.11f}, 2),
    R::sprite("cream_layer", "L2_body_crim.png", {390.98f, 440.11f}, 2, Look::kClear),
    R::sprite("worn_top", "L2_Top.png", kTopOnBody, 2, Look::kHidden),
    R::sprite("baby_face", "L2_face.png", kFace, 2),
    R::sprite("trash_back", "trush_back.png", kBin, 2, Look::kHidden),
    R::sprite("dirty_diaper", "L2_durty_diper.png", {390.99f, 362.23f}, 2),
    R::sprite("eyebrows", "L2_eye_brow_01.png", kFace, 2),
    R::sprite("eyes", "L2_eye_1.png", kFace, 2),
    R::sprite("lips", "L2_lips_01.png", kFace, 2),
    R::sprite("snot", "L2_snot.png", {382.00f, 626.81f}, 2),
    // Hidden, but its box is where the held toy goes.
    R::sprite("scene_toy", "L2_toy.png", {200, 500}, 2, Look::kHidden),
    R::sprite("trash_front", "trush_front.png", kBin, 2, Look::kHidden),
    R::panelStrip(),
    R::notesIcon(),
    R::icon("diaper_icon", "L2_diper_desk.png", 1, {150, 85}),
    R::sprite("held_diaper", "L2_diper.png", kWaiting, 0),
    R::tip("diaper_tip", 3),
    R::icon("cream_icon", "L2_crim_desk.png", 1, {384, 85}),
    R::sprite("held_cream", "L2_crim.png", kOffScreen, 3),
    R::tip("cream_tip", 3),
    R::icon("socks_icon", "L2_Socks_desk.png", 1, {605, 85}),
    R::sprite("sock_1", "L2_Socks_01.png", kWaiting, 0),
    R::sprite("sock_2", "L2_Socks_02.png", kWaiting, 0),
    R::tip("sock_tip", 3),
    R::icon("snot_cream_icon", "L2_snot_crim_desk.png", 2, {150, 85}),
    R::sprite("held_snot_cream", "L2_snot_crim.png", kOffScreen, 3),
    R::tip("snot_cream_tip", 2),
    R::icon("pacifier_icon", "L2_Pecifier_desk.png", 2, {310, 85}),
    R::sprite("held_pacifier", "L2_Pecifier.png", kWaiting, 3),
    R::icon("top_icon", "L2_top_desk.png", 2, {460, 85}),
    R::sprite("held_top", "L2_Top.png", kOffScreen, 3),
    R::tip("top_tip", 3),
    R::icon("toy_icon", "L2_toy_desk.png", 2, {620, 85}),
    R::sprite("held_toy", "L2_toy.png", kOffScreen, 3),
    R::tip("toy_tip", 3),
    R::arrows(),
    R::hintHand(),
    R::hitBox("diaper_target", {390.99f, 372.23f}),
    R::hitBox("foot_target_1", {305.13f, 290.35f}),
    R::hitBox("foot_target_2", {474.85f, 289.35f}),
    R::hitBox("mouth_target", {392.98f, 591.87f}),
    R::hitBox("body_target", kTopOnBody),
    R::card(),
};

const LevelConfig kConfig{
    .number = 2,
    .scene = kScene,
    .eyes = "L2_eye_%d.png",
    .strip_z = 3,
    .notes_icon = "L2_notes_desk.png",
    .card_text = "L2_notes.png",
    .tick_cells = {Cell::C1, Cell::C2, Cell::C3, Cell::C4, Cell::C5, Cell::C6, Cell::C7},
    .task_flags = 7,
};

}  // namespace

Level_Screen_2::Level_Screen_2(Engine& engine) : Level(engine, kConfig) {}

void Level_Screen_2::buildScene() {
  Level::buildScene();
  // Hung from its top edge, the runny nose drips downward only.
  node("snot")->setAnchor({0.5f, 1});
  pulseForever("snot", {1, 0.6f}, {1, 0.8f}, 1.5f);
}

}  // namespace cradle
