// The blocks care steps are written with: meeting targets, wearing and placing tools,
// rubbing opacities, finishing tasks, timed step animations and looping animations.
#include <algorithm>

#include "engine/action/action.h"
#include "engine/core/check.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

bool Level::hit(std::string_view a, std::string_view b) const {
  return meets(node(a), node(b));
}

void Level::park(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) parkOffScreen(node(name));
}

void Level::setImage(std::string_view name, const std::string& file) {
  sprite(name)->setImage(file);
}

// The name has to be one of the panel's icons, which is checked before anything moves.
void Level::returnToSlot(std::string_view icon) {
  ENGINE_CHECK(panel_.icon(node(icon)), className(), std::string(icon) + " is no panel icon");
  tools_.sendHome(node(icon));
}

// Going on is being put back, with the worn picture left showing.
void Level::wear(std::string_view worn) {
  // The tool goes back first because putting it back changes which of its pictures show; the worn
  // one is shown last so that its state is what remains.
  tools_.putBack(tools_.held("wear"));
  show(worn);
}

// The first follower is the picture that stays, set down on the tool's reach target. The others
// are parked, and the icon that the drag hid shows in the panel again.
void Level::placeHeld() {
  const ToolSpec& tool = tools_.held("placeHeld");
  ENGINE_CHECK(tool.reach.target, className(), tools_.label(tool) + " has no target to stay on");
  parkOffScreen(hint_hand);
  for (std::size_t i = 1; i < tool.follow.size(); ++i) parkOffScreen(node(tool.follow[i].node));
  setDown(node(tool.follow.front().node), node(tool.reach.target)->position());
  show(tool.icons.front());
}

// The picture is drawn through the rubbing curve while the step is under way, and as it is
// once it has counted (progress_cues.cpp).
Rub Level::rub(std::string_view name, RubWay way) {
  const Rub result = rubOpacity(node(name), way);
  // Both other results, kReached and kSpent, put the node on this list.
  if (result != Rub::kCounted) rubbed_out_.push_back(node(name));
  if (result == Rub::kCounted) {
    showRubbing(name, way);
  } else {
    node(name)->setOpacityLook(nullptr);
  }
  // The cues hear of every result, kSpent too, once the look is settled.
  followCues(name, way, result);
  return result;
}

// One call moves the opacity by a single step. kReached comes only from the call that lands
// exactly on the threshold, so a change that jumps over it gives none. Going down, 2 becomes 1 by
// the ordinary step, then 1 becomes 0 with kSpent, and further calls stay at 0 and return kSpent
// again.
Rub Level::rubOpacity(Node* n, RubWay way) {
  const int opacity = n->opacity();
  if (way == RubWay::kDown) {
    if (opacity <= 1) {
      n->setOpacity(0);
      return Rub::kSpent;
    }
    n->setOpacity(opacity - 1);
    return opacity - 1 == kRubbedDown ? Rub::kReached : Rub::kCounted;
  }
  // The mirror of the way down: 253 becomes 254 by the ordinary step, then 254 becomes 255 with
  // kSpent.
  if (opacity >= 254) {
    n->setOpacity(255);
    return Rub::kSpent;
  }
  n->setOpacity(opacity + 1);
  return opacity + 1 == kRubbedUp ? Rub::kReached : Rub::kCounted;
}

// Clamped at both ends, so 250 nudged by 10 gives 255. Unlike rub(), it reports no result and sets
// off no cue.
void Level::nudge(std::string_view name, int delta) {
  Node* n = node(name);
  n->setOpacity(std::clamp(n->opacity() + delta, 0, 255));
}

// Tasks count from 1. A card_delay of 0 or less marks the task done without scheduling the card.
void Level::finishTask(int task, float card_delay) {
  ENGINE_CHECK(task >= 1 && task <= task_done.count(), className(),
               "task " + std::to_string(task) + " is not one of its " +
                   std::to_string(task_done.count()) + " tasks");
  task_done[task] = 1;
  ParticalCleanStars();
  if (card_delay > 0) scheduleCard(card_delay);
}

void Level::finishTask() {
  const ToolSpec& tool = tools_.held("finishTask");
  // A tool whose task is 0 finishes the task with the tool's own number.
  finishTask(tool.task != 0 ? tool.task : tool.number, config_.card_delay);
}

Vec2 Level::point(std::string_view name) const {
  ENGINE_CHECK(data_, className(), "it has no data to name the point " + std::string(name));
  auto found = data_->points.find(name);
  ENGINE_CHECK(found != data_->points.end(), className(),
               "its data has no point named " + std::string(name));
  return found->second;
}

void Level::scheduleCard(float delay) {
  // IdleHint::blocked() looks this callback up by the name "list_show" to keep the hint away while
  // a card is due, so both must use the same name.
  scheduleOnce("list_show", delay, [this](float dt) { list_show(dt); });
}

// The step's hold also blocks the idle hint. It is taken here and left to the resume callback,
// which has to lead to endStep(), as endSucking() and endDrinking() do.
void Level::beginStep(const std::string& resume_name, float seconds,
                      std::function<void(float)> resume) {
  holdTouches(Hold::kStep);
  parkOffScreen(hint_hand);
  scheduleOnce(resume_name, seconds, std::move(resume));
}

void Level::showFace(int look) {
  ENGINE_CHECK(config_.lips && config_.eyebrows, className(), "its data gives no face pictures");
  // The range from look to look holds one file, so front() is that look's picture.
  setImage("lips", numberedFiles(config_.lips, look, look).front());
  setImage("eyebrows", numberedFiles(config_.eyebrows, look, look).front());
}

void Level::workLips() {
  ENGINE_CHECK(config_.lips, className(), "its data gives no face pictures");
  animateForever("lips", config_.lips, 1, 2, 0.5f, 2);
}

// Needs a held tool whose first follower is the pacifier. The 3 seconds hold three whole pulses of
// 2 x 0.5 s, so the squeeze ends near full width.
void Level::beginSucking(const std::string& resume_name, Vec2 mouth,
                         std::function<void(float)> resume) {
  const char* pacifier = tools_.held("beginSucking").follow.front().node;
  beginStep(resume_name, 3, std::move(resume));
  place(pacifier, mouth);
  pulseForever(pacifier, {0.9f, 1}, {1, 1}, 0.5f);
  workLips();
}

void Level::endSucking() {
  endStep();
  const ToolSpec& tool = tools_.held("endSucking");
  // The lips and the pacifier run endless actions, which would go on after the step unless stopped
  // here.
  node("lips")->stopAllActions();
  show(tool.icons.front());
  node(tool.follow.front().node)->stopAllActions();
  parkOffScreen(node(tool.follow.front().node));
}

void Level::beginDrinking(const std::string& resume_name, Vec2 bottle_at,
                          std::function<void(float)> resume) {
  const ToolSpec& tool = tools_.held("beginDrinking");
  beginStep(resume_name, 4, std::move(resume));
  // The icon is hidden while a separate bottle sprite, made below, plays the drinking.
  hide(tool.icons.front());
  lookPleased();
  feeding_bottle_ =
      addSprite("feeding_bottle", "L1_milk_bottle_01.png", bottle_at.x, bottle_at.y, 10);
  feeding_bottle_->runAction(
      repeatForever(animate(numberedFiles("L1_milk_bottle_0%d.png", 1, 2), 1.0f, 2)));
}

// The icon is the bottle in the hand: it goes back to its slot, shown.
void Level::endDrinking() {
  endStep();
  const ToolSpec& tool = tools_.held("endDrinking");
  lookAsBefore();
  // The bottle exists only once beginDrinking() has made it, so that call must come first.
  feeding_bottle_->stopAllActions();
  parkOffScreen(feeding_bottle_);
  tools_.sendHome(node(tool.icons.front()));
}

void Level::blink(std::string_view name, const char* pattern) {
  animateForever(name, pattern, 1, 5, 0.3f, 5);
}

void Level::animateForever(std::string_view name, const char* pattern, int first, int last,
                           float delay, int loops) {
  node(name)->runAction(repeatForever(animate(numberedFiles(pattern, first, last), delay, loops)));
}

// The scales are given relative to the level's own: 0.9 with a scale_x of 1.5 becomes 1.35. A full
// pulse takes twice half_period.
void Level::pulseForever(std::string_view name, Vec2 from, Vec2 to, float half_period) {
  node(name)->runAction(
      repeatForever(sequence(scaleTo(half_period, from.x * scale_x, from.y * scale_y),
                             scaleTo(half_period, to.x * scale_x, to.y * scale_y))));
}

// The angles are absolute, so the node swings between +degrees and -degrees whatever its rotation
// was at the start.
void Level::rockForever(std::string_view name, float degrees, float half_period) {
  node(name)->runAction(
      repeatForever(sequence(rotateTo(half_period, degrees), rotateTo(half_period, -degrees))));
}

}  // namespace cradle
