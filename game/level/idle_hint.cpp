// The idle hint (idle_hint.h): a one-shot callback of the level's, started again by every
// touch and dropped while anything else goes on, shows the next useful tool when it runs out.
#include "game/level/idle_hint.h"

#include "engine/action/action.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

// No hint while the child has something to look at or a finger on the screen: a step, a
// reward, a page turning, the card, the settings menu, the popup, a tool in the hand (a
// tool whose step has closed its gate is no longer in it).
bool IdleHint::blocked() const {
  const ToolSpec* held = level_.heldTool();
  return level_.finger_down_ || level_.holds_.any() || level_.listenersPaused() ||
         level_.card_.showing() || !level_.settings_.folded() || level_.popupComing() ||
         level_.isScheduled("list_show") || (held && gateOpen(*held));
}

// Every frame: a blocked level keeps its clock stopped; a free one keeps it running.
void IdleHint::watch() {
  if (blocked()) {
    stop();
    stopClock();
    return;
  }
  if (!level_.isScheduled("idle_hint") && !level_.isScheduled("idle_hint_end")) restartClock();
}

void IdleHint::stopClock() {
  level_.unschedule("idle_hint");
  level_.unschedule("idle_hint_end");
}

void IdleHint::restartClock() {
  stopClock();
  level_.scheduleOnce("idle_hint", IdleHintTiming::kIdleSeconds, [this](float) { show(); });
}

// The first tool, in the order of the level's tasks, that is allowed now, whose task is still
// open and that has something to act on.
const ToolSpec* IdleHint::nextUsefulTool() const {
  for (int task = 1; task <= level_.task_done.count(); ++task) {
    if (level_.task_done[task] == 1) continue;
    for (const ToolSpec& tool : level_.tools_.all()) {
      const int its_task = tool.task != 0 ? tool.task : tool.number;
      if (its_task == task && gateOpen(tool) && hasWork(tool)) return &tool;
    }
  }
  return nullptr;
}

bool IdleHint::hasWork(const ToolSpec& tool) const {
  return tool.needs.empty() || shownNeed(tool) != nullptr;
}

const Node* IdleHint::shownNeed(const ToolSpec& tool) const {
  for (const char* name : tool.needs) {
    const Node* n = level_.node(name);
    if (n->visible() && n->opacity() > kRubbedDown) return n;
  }
  return nullptr;
}

// Where the hand's drag ends, its fingertip on the place the tool acts.
Vec2 IdleHint::whereToolActs(const ToolSpec& tool) const {
  if (tool.hint.x != 0 || tool.hint.y != 0) return level_.at(tool.hint);
  const Vec2 tip = level_.at(kFingertipOffset);
  if (tool.reach.target) return level_.node(tool.reach.target)->position() + tip;
  if (const Node* need = shownNeed(tool)) return need->position() + tip;
  if (!tool.works_on.targets.empty())
    return level_.node(tool.works_on.targets.front())->position() + tip;
  return level_.at(384, 512) + tip;
}

void IdleHint::show() {
  const ToolSpec* tool = nextUsefulTool();
  if (!tool || blocked()) return;  // the clock starts again next frame
  float seconds = IdleHintTiming::kShowSeconds;
  if (tool->page != level_.panel_.page()) {
    // The other page first: the hand taps the arrow that turns to it.
    Sprite* arrow = level_.panel_.arrowTo(tool->page);
    showing_ = arrow->name();
    const Vec2 above = arrow->position() + level_.at(kPointingDownOffset);
    level_.hint_hand->setRotation(kPointingDownDegrees);
    level_.setDown(level_.hint_hand, above + level_.at(0, 50));
    level_.hint_hand->runAction(moveTo(IdleHintTiming::kTapSeconds, above));
    level_.pulse(arrow, 1.2f);
    seconds = IdleHintTiming::kTapSeconds + 0.6f;
  } else {
    showing_ = tool->name ? tool->name : std::to_string(tool->number);
    Node* icon = level_.node(tool->icons.front());
    level_.hint_hand->setRotation(0);
    level_.setDown(level_.hint_hand, icon->position() + level_.at(kFingertipOffset));
    level_.hint_hand->runAction(moveTo(IdleHintTiming::kDragSeconds, whereToolActs(*tool)));
    bounce(icon);
  }
  level_.scheduleOnce("idle_hint_end", seconds, [this](float) { end(); });
}

// A small hop of the icon, twice, back to its own size.
void IdleHint::bounce(Node* icon) {
  auto up = [this] { return scaleTo(0.15f, 1.2f * level_.scale_x, 1.2f * level_.scale_y); };
  auto down = [this] { return scaleTo(0.15f, level_.scale_x, level_.scale_y); };
  icon->runAction(sequence(up(), down(), up(), down()));
}

void IdleHint::end() {
  stop();
  level_.scheduleOnce("idle_hint", IdleHintTiming::kRepeatSeconds, [this](float) { show(); });
}

void IdleHint::stop() {
  if (showing_.empty()) return;
  showing_.clear();
  level_.hint_hand->setRotation(0);
  level_.parkOffScreen(level_.hint_hand);
}

}  // namespace cradle
