#include "game/level/level.h"

#include <nlohmann/json.hpp>

#include "engine/action/action.h"
#include "engine/core/check.h"
#include "game/shared/child_lock.h"

namespace cradle {

using namespace engine;

Level::Level(Engine& engine, LevelConfig config)
    : Screen(engine, "Level_Screen_" + std::to_string(config.number)),
      task_done(fields_, "task_done", config.task_flags),
      config_(std::move(config)) {
  const int ticks = static_cast<int>(config_.tick_cells.size());
  ENGINE_CHECK(ticks <= config_.task_flags, className(),
               "its card has " + std::to_string(ticks) + " ticks for " +
                   std::to_string(config_.task_flags) + " tasks");
}

Level::Level(Engine& engine, std::string_view folder) : Level(engine, loadLevelData(folder)) {}

// The config is copied with its scene span, which points into the data kept here. A tool used
// once keeps its flag in the framework, dumped by name like the level's own.
Level::Level(Engine& engine, std::unique_ptr<LevelData> data) : Level(engine, data->config) {
  data_ = std::move(data);
  tools_.keepOnceFlags(*data_, fields_);
}

Level::~Level() {
  leaving();
}

void Level::checkPlace(int place) const {
  ENGINE_CHECK(config_.number == place, className(),
               "its LevelConfig number is " + std::to_string(config_.number) +
                   ", its place in the list of levels " + std::to_string(place));
}

bool Level::init() {
  listenForKeys();
  initScale();
  buildScene();
  card_.addPictures();
  // The popup's pictures decode while the child plays, not on the frame it opens.
  for (const char* file :
       {"lc_bg.png", "lc_frame.png", "lc_home.png", "lc_reset.png", "lc_next.png"}) {
    engine().images().preload(file);
  }
  settings_.build();
  settings_.addGrownUpGates();
  settings_.syncMusic();
  listenForTouches();
  return true;
}

void Level::buildScene() {
  buildTable(config_.scene);
  if (config_.eyes) blink("eyes", config_.eyes);
  addSteps();
  addTools();
  addDataTools();
  checkCues();
  looks_.addBadges();
}

void Level::TapSound() {
  playClick("Button.mp3");
}
void Level::TapSound_2() {
  playClick("Tap_Sound.mp3");
}
void Level::tool_sound() {
  playClick("Pimple Burst.mp3");
}

void Level::holdTouches(Hold reason) {
  holds_.hold(reason);
  // The finger down is cancelled as the layer stops listening. A step or a reward the tool
  // in the hand has just begun decides itself where that tool goes.
  handing_over_ = reason == Hold::kStep || reason == Hold::kReward;
  pauseListeners();
  // A tool kept by a tap has no finger to cancel: it goes home as a cancelled one would,
  // unless its own step is taking it.
  if (handing_over_) {
    tap_ = {};
  } else if (tap_.keeping()) {
    tools_.release();
  }
  handing_over_ = false;
}

void Level::releaseTouches(Hold reason) {
  holds_.release(reason);
  if (!holds_.any()) resumeListeners();
}

// The panel's slide releases this hold when it ends (ToolPanel::slideIcons), whatever else
// releases.
void Level::Touch_pause() {
  holdTouches(Hold::kPageTurn);
}

void Level::Touch_resume(float) {
  releaseTouches(Hold::kPageTurn);
  panel_.landed();
}

// The settings menu's items, each named for what it was first called.
void Level::settings_Action(MenuItemImage*) {
  settings_.toggle();
}

void Level::IsSound(MenuItemImage*) {
  settings_.switchSound();
}

void Level::HomeMethod(MenuItemImage*) {
  popup_.raiseMusic();  // the popup's home is this one too
  TapSound_2();
  replaceWith(createLevelSelectScene(engine()));
}

void Level::restartgame(MenuItemImage*) {
  popup_.raiseMusic();
  TapSound_2();
  replaceWith(createLevelScene(engine(), levelNumber()));
}

bool Level::onTouchBegan(const Touch& touch) {
  setTouchPoint(touch);
  finger_down_ = true;
  idle_.stop();
  idle_.restartClock();
  if (!settings_.folded()) settings_.fold();
  if (!card_.showing()) {
    if (tapOnKept()) return true;
    panel_.answerArrows();
    if (card_.notesIcon() && touched(card_.notesIcon()) && !popupComing()) {
      scheduleOnce("list_show", 0.3f, [this](float dt) { list_show(dt); });
    }
    const int held_before = selected_tool;
    tools_.pickAtTouch();
    tapPicked(held_before);
  }
  return true;
}

void Level::onTouchMoved(const Touch& touch) {
  setTouchPoint(touch);
  if (!tapMoved()) tools_.drag();
}

void Level::onTouchEnded(const Touch& touch) {
  setTouchPoint(touch);
  finger_down_ = false;
  logTouchPoint();
  if (!tapLifted()) tools_.release();
}

// A finger lost to the system, or to the layer no longer listening, puts back what it held
// as lifting it would.
void Level::onTouchCancelled(const Touch& touch) {
  setTouchPoint(touch);
  finger_down_ = false;
  if (!handing_over_) tools_.release();
}

void Level::onKeyReleased(int key_code) {
  // Locked, the back key never leaves a level.
  if (key_code != kKeyBack || childLocked(engine())) return;
  popup_.raiseMusic();
  replaceWith(createLevelSelectScene(engine()));
}

void Level::leaving() {
  for (const auto& loop : loops_) loop->stop();
}

bool Level::popupComing() const {
  return popup_.showing() || isScheduled("lc");
}

// The level is over: nothing it started may still act, sound or change under the popup.
void Level::endPlay() {
  unscheduleAllCallbacks();
  leaving();
  for (const auto& child : children()) {
    if (child->kind() == NodeKind::kParticles)
      static_cast<ParticleSystem*>(child.get())->stopSystem();
  }
}

LoopSound& Level::loopSound(const std::string& name, const std::string& file) {
  loops_.push_back(std::make_unique<LoopSound>(fields_, engine().audio(), name, file));
  return *loops_.back();
}

void Level::addHintHand() {
  hint_hand = addSprite("hint_hand", "Left_Hand.png", 5000, 5000, 100);
  hint_hand->runAction(repeatForever(
      sequence(scaleTo(1, 0.9f * scale_x, 0.9f * scale_y), scaleTo(1, scale_x, scale_y))));
  keepName("hint_hand", hint_hand);
}

void Level::starBurst() {
  playClick("Complete.mp3");
  ParticleSystem* burst = addParticles("star_burst", "Clean_Stars_part.plist", 384, 512, 100);
  burst->setScale(scale_y);
}

void Level::ParticalCleanStars() {
  starBurst();
  holdTouches(Hold::kReward);  // the card scheduled by the caller releases it
}

bool Level::touched(const Node* n) const {
  return pressed(n);
}

bool Level::meets(const Node* a, const Node* b) {
  return a && b && a->boundingBox().intersectsRect(b->boundingBox());
}

void Level::update(float dt) {
  updateTapPlay(dt);
  looks_.update();
  idle_.watch();
}

void Level::describeFields(nlohmann::json& fields) const {
  fields_.describe(fields);
  looks_.describe(fields);
  fields["idle_hint"] = idle_.showing();
  describeHighlight(fields);
}

}  // namespace cradle
