// The blocks care steps are written with: meeting targets, wearing and placing tools,
// rubbing opacities, finishing tasks, timed step animations and looping animations.
#include <algorithm>

#include "engine/action/action.h"
#include "engine/core/check.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

namespace {

constexpr int kRubbedDown = 2;  // opacity at which rubbing down counts as done
constexpr int kRubbedUp = 253;  // and rubbing up

}  // namespace

bool Level::hit(std::string_view a, std::string_view b) const {
  return meets(node(a), node(b));
}

void Level::park(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) parkOffScreen(node(name));
}

void Level::setImage(std::string_view name, const std::string& file) {
  sprite(name)->setImage(file);
}

// Going on is being put back, with the worn picture left showing.
void Level::wear(std::string_view worn) {
  putBack(held("wear"));
  show(worn);
}

void Level::placeHeld(Vec2 design) {
  const ToolSpec& tool = held("placeHeld");
  parkOffScreen(hint_hand);
  for (std::size_t i = 1; i < tool.follow.size(); ++i) parkOffScreen(node(tool.follow[i].node));
  place(tool.follow.front().node, design);
  show(tool.icons.front());
}

Rub Level::rub(std::string_view name, RubWay way) {
  Node* n = node(name);
  const int opacity = n->opacity();
  if (way == RubWay::kDown) {
    if (opacity <= 1) {
      n->setOpacity(0);
      return Rub::kSpent;
    }
    n->setOpacity(opacity - 1);
    return opacity - 1 == kRubbedDown ? Rub::kReached : Rub::kCounted;
  }
  if (opacity >= 254) {
    n->setOpacity(255);
    return Rub::kSpent;
  }
  n->setOpacity(opacity + 1);
  return opacity + 1 == kRubbedUp ? Rub::kReached : Rub::kCounted;
}

void Level::nudge(std::string_view name, int delta) {
  Node* n = node(name);
  n->setOpacity(std::clamp(n->opacity() + delta, 0, 255));
}

void Level::finishTask(int task, float card_delay) {
  ENGINE_CHECK(task >= 1 && task <= task_done.count(), className(),
               "task " + std::to_string(task) + " is not one of its " +
                   std::to_string(task_done.count()) + " tasks");
  task_done[task] = 1;
  ParticalCleanStars();
  if (card_delay > 0) scheduleCard(card_delay);
}

void Level::scheduleCard(float delay) {
  scheduleOnce("list_show", delay, [this](float dt) { list_show(dt); });
}

void Level::beginStep(const std::string& resume_name, float seconds,
                      std::function<void(float)> resume) {
  holdTouches(Hold::kStep);
  parkOffScreen(hint_hand);
  scheduleOnce(resume_name, seconds, std::move(resume));
}

void Level::suck(std::string_view pacifier, Vec2 mouth, const char* lips_pattern) {
  place(pacifier, mouth);
  pulseForever(pacifier, {0.9f, 1}, {1, 1}, 0.5f);
  animateForever("lips", lips_pattern, 1, 2, 0.5f, 2);
}

void Level::stopSucking(std::string_view pacifier, std::string_view icon) {
  node("lips")->stopAllActions();
  show(icon);
  node(pacifier)->stopAllActions();
  park({pacifier});
}

void Level::blink(std::string_view name, const char* pattern) {
  animateForever(name, pattern, 1, 5, 0.3f, 5);
}

void Level::animateForever(std::string_view name, const char* pattern, int first, int last,
                           float delay, int loops) {
  node(name)->runAction(repeatForever(animate(numberedFiles(pattern, first, last), delay, loops)));
}

void Level::pulseForever(std::string_view name, Vec2 from, Vec2 to, float half_period) {
  node(name)->runAction(
      repeatForever(sequence(scaleTo(half_period, from.x * scale_x, from.y * scale_y),
                             scaleTo(half_period, to.x * scale_x, to.y * scale_y))));
}

void Level::rockForever(std::string_view name, float degrees, float half_period) {
  node(name)->runAction(
      repeatForever(sequence(rotateTo(half_period, degrees), rotateTo(half_period, -degrees))));
}

}  // namespace cradle
