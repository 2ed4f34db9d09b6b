// Level 1's care: picking, dragging and applying each tool, eating and drinking, wiping.
#include "engine/action/action.h"
#include "game/levels/level1/level_screen_1.h"

namespace cradle {

using namespace engine;

namespace {

enum Tool { kNone, kHairBand, kFirstFeeding, kCloth, kSecondFeeding, kTissue, kBottle };

constexpr Vec2 kHintAtMouth{463.87f, 588.87f};
constexpr Vec2 kBesideMouth{419.94f, 571.90f};
constexpr Vec2 kSpoon1Slot{380, 50};
constexpr Vec2 kSpoon2Slot{150, 50};
constexpr Vec2 kBottleSlot{605, 85};
constexpr int kStainWiped = 2;  // opacity at which a stain counts as wiped

}  // namespace

// --- picking (touch began, card down) ---

void Level_Screen_1::pickTool() {
  auto pick = [this](Vec2 hint, int tool, Sprite* held) {
    hint_hand->setPosition(at(hint.x, hint.y));
    selected_tool = tool;
    reorderChild(held, 50);
    tool_sound();
  };
  if (panel_page == 1 && hair_band_done == 0 && touched(hair_icon)) {
    pick({489.83f, 733.64f}, kHairBand, held_hair_band);
  }
  if (panel_page == 1 && (touched(spoon_1) || touched(food_1_icon))) {
    pick(kHintAtMouth, kFirstFeeding, spoon_1);
  }
  if (panel_page == 1 && cloth_done == 0 && touched(cloth_icon)) {
    pick({457.88f, 507.01f}, kCloth, held_cloth);
  }
  if (panel_page == 2 && (touched(spoon_2) || touched(food_2_icon))) {
    pick(kHintAtMouth, kSecondFeeding, spoon_2);
  }
  if (panel_page == 2 && touched(tissue_icon)) pick(kHintAtMouth, kTissue, held_tissue);
  if (panel_page == 2 && touched(bottle_icon)) pick(kHintAtMouth, kBottle, bottle_icon);
}

// --- dragging (touch moved) ---

void Level_Screen_1::dragTool() {
  switch (selected_tool) {
    case kHairBand:
      if (hair_band_done == 0) {
        putOn(hair_icon, held_hair_band, hair_band_tip, head_target, worn_hair_band, hair_band_done,
              1);
      }
      break;
    case kFirstFeeding:
      dragSpoon(spoon_1, spoon_1_tip, "L1_spoon.png");
      if (meets(spoon_1_tip, mouth_target_1)) method_2_pause();
      break;
    case kCloth:
      if (cloth_done == 0) {
        putOn(cloth_icon, held_cloth, cloth_tip, body_target, worn_cloth, cloth_done, 3);
      }
      break;
    case kSecondFeeding:
      dragSpoon(spoon_2, spoon_2_tip, "L1_spoon_02_desk.png");
      if (meets(spoon_2_tip, mouth_target_2)) method_4_pause();
      break;
    case kTissue:
      held_tissue->setPosition(touch_point + at(0, -50));
      wipe();
      break;
    case kBottle:
      bottle_icon->setPosition(touch_point);
      bottle_tip->setPosition(touch_point + at(0, 50));
      if (meets(bottle_tip, mouth_target_3)) method_6_pause();
      break;
    default:
      break;
  }
}

// The hair band and the cloth: follow the finger and go on when they meet their spot.
void Level_Screen_1::putOn(Sprite* icon, Sprite* held, Sprite* tip, const Sprite* target,
                           Sprite* worn, int& done_flag, int task) {
  icon->setVisible(false);
  held->setPosition(touch_point);
  tip->setPosition(touch_point);
  if (!meets(tip, target)) return;
  for (Node* n :
       {static_cast<Node*>(hint_hand), static_cast<Node*>(held), static_cast<Node*>(tip)}) {
    parkOffScreen(n);
  }
  worn->setVisible(true);
  icon->setVisible(true);
  done_flag = 1;
  ParticalCleanStars();
  task_done[task - 1] = 1;
  scheduleCard();
}

void Level_Screen_1::dragSpoon(Sprite* spoon, Sprite* tip, const char* image) {
  spoon->setImage(image);
  spoon->setPosition(touch_point + at(-60, 0));
  tip->setPosition(touch_point + at(-110, 10));
}

// --- releasing (touch ended) ---

void Level_Screen_1::releaseTool() {
  switch (selected_tool) {
    case kHairBand:
      putBack(hair_icon, held_hair_band, hair_band_tip, hair_band_done);
      break;
    case kFirstFeeding:
    case kSecondFeeding: {
      const bool first = selected_tool == kFirstFeeding;
      Sprite* spoon = first ? spoon_1 : spoon_2;
      Vec2 slot = first ? kSpoon1Slot : kSpoon2Slot;
      parkOffScreen(hint_hand);
      spoon->setImage("L1_spoon_desk.png");
      spoon->setPosition(at(slot.x, slot.y));
      parkOffScreen(first ? spoon_1_tip : spoon_2_tip);
      break;
    }
    case kCloth:
      putBack(cloth_icon, held_cloth, cloth_tip, cloth_done);
      break;
    case kTissue:
      parkOffScreen(hint_hand);
      parkOffScreen(held_tissue);
      stopTowelSound();
      break;
    case kBottle:
      parkOffScreen(hint_hand);
      bottle_icon->setVisible(true);
      bottle_icon->setPosition(at(kBottleSlot.x, kBottleSlot.y));
      parkOffScreen(bottle_tip);
      break;
    default:
      break;
  }
  selected_tool = kNone;
}

void Level_Screen_1::putBack(Sprite* icon, Sprite* held, Sprite* tip, int done_flag) {
  if (done_flag != 0) return;
  parkOffScreen(hint_hand);
  parkOffScreen(held);
  parkOffScreen(tip);
  icon->setVisible(true);
}

// --- wiping ---

void Level_Screen_1::wipe() {
  if (stain_1_present == 1) wipeStain(food_stain_1, stain_1_wiped);
  if (stain_2_present == 1) wipeStain(food_stain_2, stain_2_wiped);
}

void Level_Screen_1::wipeStain(Sprite* stain, int& wiped) {
  if (!meets(held_tissue, stain)) {
    stopTowelSound();
    return;
  }
  parkOffScreen(hint_hand);
  if (towel_sound_on == 0) {
    towel_sound_on = 1;
    // Looping sounds ignore the sound flag; with sound off the effects volume is 0.
    towel_sound_id = engine().audio().playEffect("towel touch.mp3", true);
  }
  const int opacity = stain->opacity();
  if (opacity <= 1) {
    stain->setOpacity(0);
    return;
  }
  stain->setOpacity(opacity - 1);
  if (stain->opacity() != kStainWiped) return;
  wiped = 1;
  if (stain_1_wiped == 1 && stain_2_wiped == 1) {
    parkOffScreen(hint_hand);
    task_done[4] = 1;
    ParticalCleanStars();
    scheduleCard();
  } else {
    ParticalCleanStars_show();
  }
}

void Level_Screen_1::stopTowelSound() {
  if (towel_sound_on != 1) return;
  towel_sound_on = 0;
  engine().audio().stopEffect(towel_sound_id);
}

// --- eating and drinking ---

void Level_Screen_1::startEating(Sprite* spoon) {
  pauseListeners();
  parkOffScreen(hint_hand);
  spoon->setImage("L1_spoon_desk.png");
  spoon->setPosition(at(kBesideMouth.x, kBesideMouth.y));
  lips->runAction(repeatForever(animate(numberedFiles("L1_lips_0%d.png", 1, 2), 0.5f, 2)));
}

void Level_Screen_1::finishEating(Sprite* spoon, Sprite* tip, Vec2 slot) {
  resumeListeners();
  lips->stopAllActions();
  spoon->setImage("L1_spoon_desk.png");
  spoon->setPosition(at(slot.x, slot.y));
  parkOffScreen(tip);
  ParticalCleanStars();
}

void Level_Screen_1::method_2_pause() {
  startEating(spoon_1);
  scheduleOnce("method_2_resume", 2.0f, [this](float dt) { method_2_resume(dt); });
}

void Level_Screen_1::method_2_resume(float) {
  finishEating(spoon_1, spoon_1_tip, kSpoon1Slot);
  task_done[1] = 1;
  selected_tool = kNone;
  scheduleCard();
}

void Level_Screen_1::method_4_pause() {
  startEating(spoon_2);
  food_stain_1->runAction(fadeIn(2));
  scheduleOnce("method_4_resume", 2.0f, [this](float dt) { method_4_resume(dt); });
}

void Level_Screen_1::method_4_resume(float) {
  finishEating(spoon_2, spoon_2_tip, kSpoon2Slot);
  task_done[3] = 1;
  stain_1_present = 1;
  selected_tool = kNone;
  scheduleCard();
}

void Level_Screen_1::method_6_pause() {
  pauseListeners();
  parkOffScreen(hint_hand);
  bottle_icon->setVisible(false);
  lips->setImage("L1_lips_02.png");
  eyebrows->setImage("L1_eye_brow_02.png");
  if (!feeding_bottle) {
    feeding_bottle = addSprite("feeding_bottle", "L1_milk_bottle_01.png", 374.02f, 550.94f, 10);
  }
  feeding_bottle->setPosition(at(374.02f, 550.94f));
  feeding_bottle->setVisible(true);
  feeding_bottle->runAction(
      repeatForever(animate(numberedFiles("L1_milk_bottle_0%d.png", 1, 2), 1.0f, 2)));
  food_stain_2->runAction(fadeIn(4));
  scheduleOnce("method_6_resume", 4.0f, [this](float dt) { method_6_resume(dt); });
}

void Level_Screen_1::method_6_resume(float) {
  resumeListeners();
  lips->setImage("L1_lips_01.png");
  eyebrows->setImage("L1_eye_brow_01.png");
  feeding_bottle->stopAllActions();
  parkOffScreen(feeding_bottle);
  bottle_icon->setVisible(true);
  bottle_icon->setPosition(at(kBottleSlot.x, kBottleSlot.y));
  ParticalCleanStars();
  task_done[5] = 1;
  stain_2_present = 1;
  selected_tool = kNone;
  scheduleCard();
}

// --- rewards ---

void Level_Screen_1::ParticalCleanStars() {
  starBurst();
  pauseListeners();  // the card scheduled by the caller resumes them
  if (selected_tool == kTissue) {
    parkOffScreen(held_tissue);
    stopTowelSound();
    selected_tool = kNone;
  }
}

void Level_Screen_1::ParticalCleanStars_show() {
  starBurst();
}

}  // namespace cradle
