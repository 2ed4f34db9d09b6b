/*
 * Waits for a list of files, then swaps itself for the scene that needs them. init draws the ring
 * and makes the first check; each check that fails schedules the next, and the one that succeeds
 * runs the maker. The back key can leave for the title instead, and both ways out share
 * `leaving_`, so only one is taken.
 */
#include "game/shared/loading_screen.h"

#include <cmath>

#include "engine/action/action.h"
#include "game/shared/navigation.h"

namespace cradle {

using namespace engine;

namespace {

constexpr int kRingDots = 8;
constexpr float kRingRadius = 42;  // points, about a fingertip across
constexpr float kTurnSeconds = 1.2f;
constexpr float kCheckSeconds = 0.1f;
// The title's own bubble: no picture of a scene still to come.
constexpr const char* kDotPicture = "particles/bubble.png";

}  // namespace

std::unique_ptr<Scene> createLoadingScene(Engine& engine, std::vector<std::string> files,
                                          std::function<std::unique_ptr<Scene>()> make) {
  return makeScene<LoadingScreen>(engine, std::move(files), std::move(make));
}

LoadingScreen::LoadingScreen(Engine& engine, std::vector<std::string> files,
                             std::function<std::unique_ptr<Scene>()> make)
    : Screen(engine, "LoadingScreen"), files_(std::move(files)), make_(std::move(make)) {}

bool LoadingScreen::init() {
  listenForKeys();
  // Before addRing, which centres the ring by the visible size copied here.
  initScale();
  addRing();
  listenForTouches();
  checkFiles();
  return true;
}

// Dots fading round a circle, the brightest leading: a ring that turns.
void LoadingScreen::addRing() {
  Node* ring = addChild(make<Node>(engine(), "loading_ring"));
  ring->setPosition(visible_size.width / 2, visible_size.height / 2);
  constexpr float kTurn = 6.2831853f;
  for (int i = 0; i < kRingDots; ++i) {
    Sprite* dot = ring->addChild(make<Sprite>(engine(), "dot_" + std::to_string(i), kDotPicture));
    const float angle = kTurn * float(i) / kRingDots;
    dot->setPosition(kRingRadius * std::cos(angle), kRingRadius * std::sin(angle));
    dot->setScale(0.5f);
    // Multiplied before the integer division, so the steps stay even: dot 0 gets 60, dot 3 gets 60
    // + 585 / 7 = 143 and dot 7 the full 255.
    dot->setOpacity(60 + 195 * i / (kRingDots - 1));
  }
  ring->runAction(repeatForever(rotateBy(kTurnSeconds, -360)));
}

void LoadingScreen::checkFiles() {
  // A check scheduled earlier may still come due after the back key has begun the change to the
  // title; it must not replace the scene again.
  if (leaving_) return;
  if (engine().sceneFiles().allHere(files_)) {
    leaving_ = true;
    replaceWith(make_());
    return;
  }
  scheduleOnce("check_files", kCheckSeconds, [this](float) { checkFiles(); });
}

bool LoadingScreen::onTouchBegan(const Touch& touch) {
  setTouchPoint(touch);
  return true;
}

void LoadingScreen::onKeyReleased(int key_code) {
  if (key_code == kKeyBack && !leaving_) {
    leaving_ = true;
    replaceWith(createTitleScene(engine()));
  }
}

}  // namespace cradle
