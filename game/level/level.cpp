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
  for (const ToolData& tool : data_->tools) {
    if (tool.once) once_flags_.try_emplace(tool.once, fields_, tool.once);
  }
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
  letReachSafeArea();
  fitPanel();
  if (card_bg) addCardPictures();
  // The popup's pictures decode while the child plays, not on the frame it opens.
  for (const char* file :
       {"lc_bg.png", "lc_frame.png", "lc_home.png", "lc_reset.png", "lc_next.png"}) {
    engine().images().preload(file);
  }
  buildSettingsMenu();
  addGrownUpGates();
  syncMusic();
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
  addLockBadges();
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
    releaseTool();
  }
  handing_over_ = false;
}

void Level::releaseTouches(Hold reason) {
  holds_.release(reason);
  if (!holds_.any()) resumeListeners();
}

// The panel's slide releases this hold when it ends (slideIcons), whatever else releases.
void Level::Touch_pause() {
  holdTouches(Hold::kPageTurn);
}

void Level::Touch_resume(float) {
  releaseTouches(Hold::kPageTurn);
  // The dimmed arrow is the one pointing at the page already on show.
  if (page_turn == 1) {
    next_button->setOpacity(100);
    prev_button->setOpacity(255);
  } else if (page_turn == 2) {
    next_button->setOpacity(255);
    prev_button->setOpacity(100);
  }
}

bool Level::onTouchBegan(const Touch& touch) {
  setTouchPoint(touch);
  finger_down_ = true;
  stopIdleHint();
  restartIdleClock();
  if (!settings_closed) foldSettings();
  if (card_state == 1) {
    if (tapOnKept()) return true;
    if (touched(next_button)) turnPage(next_button, 1);
    if (touched(prev_button)) turnPage(prev_button, 2);
    if (notes_icon && touched(notes_icon) && !popupComing()) {
      scheduleOnce("list_show", 0.3f, [this](float dt) { list_show(dt); });
    }
    const int held_before = selected_tool;
    pickTool();
    tapPicked(held_before);
  }
  return true;
}

void Level::onTouchMoved(const Touch& touch) {
  setTouchPoint(touch);
  if (!tapMoved()) dragTool();
}

void Level::onTouchEnded(const Touch& touch) {
  setTouchPoint(touch);
  finger_down_ = false;
  logTouchPoint();
  if (!tapLifted()) releaseTool();
}

// A finger lost to the system, or to the layer no longer listening, puts back what it held
// as lifting it would.
void Level::onTouchCancelled(const Touch& touch) {
  setTouchPoint(touch);
  finger_down_ = false;
  if (!handing_over_) releaseTool();
}

void Level::onKeyReleased(int key_code) {
  // Locked, the back key never leaves a level.
  if (key_code != kKeyBack || childLocked(engine())) return;
  raiseMusic();
  replaceWith(createLevelSelectScene(engine()));
}

void Level::leaving() {
  for (const auto& loop : loops_) loop->stop();
}

bool Level::popupComing() const {
  return lc_menu || isScheduled("lc");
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

void Level::describeFields(nlohmann::json& fields) const {
  fields_.describe(fields);
  describeToolLooks(fields);
  fields["idle_hint"] = idle_hint_;
  describeHighlight(fields);
}

}  // namespace cradle
