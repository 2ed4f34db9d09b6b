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
bool Level::idleBlocked() const {
  const ToolSpec* held = heldTool();
  return finger_down_ || holds_.any() || listenersPaused() || card_state != 1 || !settings_closed ||
         popupComing() || isScheduled("list_show") || (held && gateOpen(*held));
}

// Every frame: a blocked level keeps its clock stopped; a free one keeps it running.
void Level::watchIdle() {
  if (idleBlocked()) {
    stopIdleHint();
    stopIdleClock();
    return;
  }
  if (!isScheduled("idle_hint") && !isScheduled("idle_hint_end")) restartIdleClock();
}

void Level::stopIdleClock() {
  unschedule("idle_hint");
  unschedule("idle_hint_end");
}

void Level::restartIdleClock() {
  stopIdleClock();
  scheduleOnce("idle_hint", IdleHintTiming::kIdleSeconds, [this](float) { showIdleHint(); });
}

// The first tool, in the order of the level's tasks, that is allowed now, whose task is still
// open and that has something to act on.
const ToolSpec* Level::nextUsefulTool() const {
  for (int task = 1; task <= task_done.count(); ++task) {
    if (task_done[task] == 1) continue;
    for (const ToolSpec& tool : tools_) {
      const int its_task = tool.task != 0 ? tool.task : tool.number;
      if (its_task == task && gateOpen(tool) && hasWork(tool)) return &tool;
    }
  }
  return nullptr;
}

bool Level::hasWork(const ToolSpec& tool) const {
  return tool.needs.empty() || shownNeed(tool) != nullptr;
}

const Node* Level::shownNeed(const ToolSpec& tool) const {
  for (const char* name : tool.needs) {
    const Node* n = node(name);
    if (n->visible() && n->opacity() > kRubbedDown) return n;
  }
  return nullptr;
}

// Where the hand's drag ends, its fingertip on the place the tool acts.
Vec2 Level::whereToolActs(const ToolSpec& tool) const {
  if (tool.hint.x != 0 || tool.hint.y != 0) return at(tool.hint);
  const Vec2 tip = at(kFingertipOffset);
  if (tool.reach.target) return node(tool.reach.target)->position() + tip;
  if (const Node* need = shownNeed(tool)) return need->position() + tip;
  if (!tool.works_on.targets.empty()) return node(tool.works_on.targets.front())->position() + tip;
  return at(384, 512) + tip;
}

void Level::showIdleHint() {
  const ToolSpec* tool = nextUsefulTool();
  if (!tool || idleBlocked()) return;  // the clock starts again next frame
  float seconds = IdleHintTiming::kShowSeconds;
  if (tool->page != panel_page) {
    // The other page first: the hand taps the arrow that turns to it.
    Sprite* arrow = tool->page == 2 ? next_button : prev_button;
    idle_hint_ = arrow->name();
    const Vec2 above = arrow->position() + at(kPointingDownOffset);
    hint_hand->setRotation(kPointingDownDegrees);
    setDown(hint_hand, above + at(0, 50));
    hint_hand->runAction(moveTo(IdleHintTiming::kTapSeconds, above));
    pulse(arrow, 1.2f);
    seconds = IdleHintTiming::kTapSeconds + 0.6f;
  } else {
    idle_hint_ = tool->name ? tool->name : std::to_string(tool->number);
    Node* icon = node(tool->icons.front());
    hint_hand->setRotation(0);
    setDown(hint_hand, icon->position() + at(kFingertipOffset));
    hint_hand->runAction(moveTo(IdleHintTiming::kDragSeconds, whereToolActs(*tool)));
    bounce(icon);
  }
  scheduleOnce("idle_hint_end", seconds, [this](float) { endIdleHint(); });
}

// A small hop of the icon, twice, back to its own size.
void Level::bounce(Node* icon) {
  auto up = [this] { return scaleTo(0.15f, 1.2f * scale_x, 1.2f * scale_y); };
  auto down = [this] { return scaleTo(0.15f, scale_x, scale_y); };
  icon->runAction(sequence(up(), down(), up(), down()));
}

void Level::endIdleHint() {
  stopIdleHint();
  scheduleOnce("idle_hint", IdleHintTiming::kRepeatSeconds, [this](float) { showIdleHint(); });
}

void Level::stopIdleHint() {
  if (idle_hint_.empty()) return;
  idle_hint_.clear();
  hint_hand->setRotation(0);
  parkOffScreen(hint_hand);
}

}  // namespace cradle
