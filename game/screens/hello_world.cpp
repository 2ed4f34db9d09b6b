#include "game/screens/hello_world.h"

#include "engine/action/action.h"
#include "game/shared/ad_call_jni.h"
#include "game/shared/child_lock.h"
#include "game/shared/navigation.h"

namespace cradle {

using namespace engine;

std::unique_ptr<Scene> HelloWorld::createScene(Engine& engine) {
  return makeScene<HelloWorld>(engine);
}

bool HelloWorld::init() {
  listenForKeys();
  initScale();
  addNodes();
  addLockButton();
  startStandingActions();
  // All that moves here by itself is ornament: at rest it is shown at half the display's
  // rate, which a shower and a swaying sign do not need more of.
  setDecorativeFrameRate(30);
  listenForTouches();
  scheduleOnce("load_btn", 0.7f, [this](float dt) { load_btn(dt); });
  scheduleOnce("load_btn_3", 1.5f, [this](float dt) { load_btn_3(dt); });
  return true;
}

void HelloWorld::addNodes() {
  background = addBackdrop("background", "mainscreen_bg.png");
  bubbles = addParticles("bubbles", "BG_bubbles.plist", 384, -50);
  character = addSprite("character", "mainscreen_charector.png", 390.98f, 498.02f);
  eyebrow = addSprite("eyebrow", "mainscreen_eyebrow.png", 390.98f, 498.02f);
  eyes = addSprite("eyes", "mainscreen_eye_1.png", 390.98f, 498.02f);
  title = addSprite("title", "mainscreen_title.png", 386.00f, 1731.64f, 3);
  play_button = addSprite("play_button", "mainscreen_play_btn.png", 1592.98f, 159.58f);
  play_button->setScale((scale_x + scale_y) / 2);
  makeButton(play_button);
  item_1 = addSprite("item_1", "mainscreen_item_1.png", 146.39f, -1008.47f);
  item_2 = addSprite("item_2", "mainscreen_item_2.png", 580.68f, -786.84f);
  item_3 = addSprite("item_3", "mainscreen_item_3.png", 179.34f, -711.96f);
  shower = addSprite("shower", "mainscreen_shower.png", 430, 1050);
  shower_stream = addParticles("shower_stream", "BG_Shower.plist", 434.92f, 898.37f);
  // The shower's water falls behind the baby, the toys and the button, into the tub, never
  // across the baby's eyes: they draw above it, in the order they were made, under the sign.
  for (Node* front :
       {static_cast<Node*>(character), static_cast<Node*>(eyebrow), static_cast<Node*>(eyes),
        static_cast<Node*>(play_button), static_cast<Node*>(item_1), static_cast<Node*>(item_2),
        static_cast<Node*>(item_3)}) {
    reorderChild(front, 1);
  }
}

// The child lock, in the top right corner, away from the play button a child is after.
void HelloWorld::addLockButton() {
  lock_button = addSprite("lock_button", lockImage(childLocked(engine())), 672, 936, 4);
  lock_button->setScale((scale_x + scale_y) / 2);
  makeButton(lock_button);
  addChild(makeLockHold(engine(), lock_button, [this] { clickedSound(); }), 5);
}

void HelloWorld::startStandingActions() {
  eyes->runAction(repeatForever(animate(numberedFiles("mainscreen_eye_%d.png", 1, 5), 0.3f, 5)));
  // The drop, the breathing and the rocking run side by side because each drives a different
  // property: position, scale and rotation.
  title->runAction(easeBackInOut(moveTo(1.5f, at(386.00f, 731.64f))));
  title->runAction(repeatForever(
      sequence(scaleTo(2, 0.9f * scale_x, 0.9f * scale_y), scaleTo(2, scale_x, scale_y))));
  title->runAction(repeatForever(sequence(rotateTo(0.5f, 2), rotateTo(0.5f, -2))));
  play_button->runAction(repeatForever(
      sequence(scaleTo(1, 1.1f * scale_x, 1.1f * scale_y), scaleTo(1, scale_x, scale_y))));
  for (Sprite* item : {item_1, item_2, item_3}) {
    item->runAction(repeatForever(sequence(rotateTo(0.5f, 5), rotateTo(0.5f, -5))));
  }
}

void HelloWorld::load_btn(float) {
  item_1->runAction(moveTo(1, at(146.39f, 191.53f)));
  item_2->runAction(moveTo(1, at(580.68f, 413.16f)));
  item_3->runAction(moveTo(1, at(179.34f, 488.04f)));
}

void HelloWorld::load_btn_3(float) {
  play_button->runAction(easeBackInOut(moveTo(1, at(392.98f, 159.58f))));
}

void HelloWorld::clickedSound() {
  playClick("Button.mp3");
}

bool HelloWorld::onTouchBegan(const Touch& touch) {
  setTouchPoint(touch);
  if (pressed(play_button)) {
    const float uniform = (scale_x + scale_y) / 2;
    play_button->runAction(sequence(scaleTo(0.2f, uniform * 1.1f), scaleTo(0.2f, uniform)));
    clickedSound();
    replaceWith(createLevelSelectScene(engine()));
  }
  return true;
}

// Play, once it has come in.
std::vector<Touchable> HelloWorld::touchables() const {
  std::vector<Touchable> places;
  offer(places, play_button);
  return places;
}

void HelloWorld::onKeyReleased(int key_code) {
  // Locked, the back key is the game's: the host is not asked to leave.
  if (key_code == kKeyBack && !childLocked(engine())) {
    AdCall_Jni::BackButtonClicked(engine().host(), engine().log());
  }
}

}  // namespace cradle
