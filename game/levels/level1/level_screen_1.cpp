// Level 1's picture: the baby and its face, the stains to come, the tools and the hit boxes.
#include "game/levels/level1/level_screen_1.h"

#include "engine/action/action.h"

namespace cradle {

using namespace engine;

namespace {

LevelConfig levelOneConfig() {
  LevelConfig c;
  c.number = 1;
  c.strip_z = 0;
  c.notes_icon = "L1_notes_desk.png";
  c.notes_icon_z = 0;
  c.card_text = "L1_notes.png";
  c.tick_cells = {Cell::C1, Cell::C2, Cell::C3, Cell::C5, Cell::C4, Cell::C6};
  c.task_flags = 6;
  return c;
}

constexpr Vec2 kFace{372.02f, 706.68f};
constexpr Vec2 kMouth{374.02f, 589.87f};
constexpr Vec2 kStain{372.02f, 587.88f};
constexpr Vec2 kHeldWaits{2000, 2000};
constexpr Vec2 kOff{5000, 5000};

}  // namespace

Level_Screen_1::Level_Screen_1(Engine& engine) : Level(engine, levelOneConfig()) {}

std::unique_ptr<Scene> Level_Screen_1::createScene(Engine& engine) {
  return makeScene<Level_Screen_1>(engine);
}

void Level_Screen_1::buildScene() {
  addBaby();
  addPanelStrip();
  addNotesIcon();
  addTools();
  addArrows();
  addHintHand();
  addTargets();
  addCard();
}

void Level_Screen_1::addBaby() {
  background = addSprite("background", "L1_bg.png", 0, 0);
  background->setPosition(visible_size.width / 2, visible_size.height / 2);
  baby_body = addSprite("baby_body", "L1_body.png", 371.02f, 449.10f, 2);
  baby_face = addSprite("baby_face", "L1_face.png", kFace.x, kFace.y, 2);
  worn_hair_band = addSprite("worn_hair_band", "L1_hair_band.png", 366.03f, 734.63f, 2);
  worn_hair_band->setVisible(false);
  worn_cloth = addSprite("worn_cloth", "L1_cloth.png", 370.02f, 488.04f, 2);
  worn_cloth->setVisible(false);
  eyebrows = addSprite("eyebrows", "L1_eye_brow_01.png", kFace.x, kFace.y, 2);
  eyes = addSprite("eyes", "L1_eye_1.png", kFace.x, kFace.y, 2);
  eyes->runAction(repeatForever(animate(numberedFiles("L1_eye_%d.png", 1, 5), 0.3f, 5)));
  lips = addSprite("lips", "L1_lips_01.png", kFace.x, kFace.y, 2);
  food_stain_1 = addSprite("food_stain_1", "L1_food_durty.png", kStain.x, kStain.y, 2);
  food_stain_1->setOpacity(0);
  food_stain_2 = addSprite("food_stain_2", "L1_food_durty.png", kStain.x, kStain.y, 2);
  food_stain_2->setOpacity(0);
}

void Level_Screen_1::addTools() {
  hair_icon = addPanelIcon("hair_icon", "L1_hair_desk.png", 1, {150, 85});
  held_hair_band = addSprite("held_hair_band", "L1_hair_band.png", kHeldWaits.x, kHeldWaits.y);
  hair_band_tip = addHitBox("hair_band_tip", "pimple_dott.png", kOff.x, kOff.y, 3);
  food_1_icon = addPanelIcon("food_1_icon", "L1_food_01_desk.png", 1, {384, 85});
  spoon_1 = addPanelIcon("spoon_1", "L1_spoon_desk.png", 1, {380, 50});
  spoon_1_tip = addHitBox("spoon_1_tip", "pimple_dott.png", kOff.x, kOff.y, 3);
  cloth_icon = addPanelIcon("cloth_icon", "L1_cloth_desk.png", 1, {605, 85});
  held_cloth = addSprite("held_cloth", "L1_cloth.png", kHeldWaits.x, kHeldWaits.y);
  cloth_tip = addHitBox("cloth_tip", "pimple_dott.png", kOff.x, kOff.y, 3);
  food_2_icon = addPanelIcon("food_2_icon", "L1_food_02.png", 2, {150, 85});
  spoon_2 = addPanelIcon("spoon_2", "L1_spoon_desk.png", 2, {150, 50});
  spoon_2_tip = addHitBox("spoon_2_tip", "pimple_dott.png", kOff.x, kOff.y, 3);
  // The tissue waits a few points further right than its slot on the second page.
  tissue_icon = addPanelIcon("tissue_icon", "L1_Tissue_desk.png", 2, {380, 85}, {1152, 85});
  held_tissue = addSprite("held_tissue", "L1_Tissue_Paper.png", kHeldWaits.x, kHeldWaits.y, 3);
  bottle_icon = addPanelIcon("bottle_icon", "L1_milk_bottle_desk.png", 2, {605, 85});
  bottle_tip = addHitBox("bottle_tip", "pimple_dott.png", kOff.x, kOff.y, 3);
}

void Level_Screen_1::addTargets() {
  head_target = addHitBox("head_target", "pimple_dott.png", 366.03f, 734.63f);
  mouth_target_1 = addHitBox("mouth_target_1", "pimple_dott.png", kMouth.x, kMouth.y);
  body_target = addHitBox("body_target", "pimple_dott.png", 370.02f, 488.04f);
  mouth_target_2 = addHitBox("mouth_target_2", "pimple_dott.png", kMouth.x, kMouth.y);
  mouth_target_3 = addHitBox("mouth_target_3", "pimple_dott.png", kMouth.x, kMouth.y);
}

void Level_Screen_1::describeLevelFields(nlohmann::json& fields) const {
  fields["selected_tool"] = selected_tool;
  fields["hair_band_done"] = hair_band_done;
  fields["cloth_done"] = cloth_done;
  fields["stain_1_present"] = stain_1_present;
  fields["stain_2_present"] = stain_2_present;
  fields["stain_1_wiped"] = stain_1_wiped;
  fields["stain_2_wiped"] = stain_2_wiped;
  fields["towel_sound_on"] = towel_sound_on;
  fields["towel_sound_id"] = towel_sound_id;
}

}  // namespace cradle
