// Tap, then tap: a tool kept in the hand by a short touch, and played on its target by the
// next tap. The step code is the drag's own: the framework sets the finger's point where a
// drag would have it and runs the same move, so every step of every level plays this way.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action/action.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

namespace {

using Phase = TapKeep::Phase;

constexpr float kFloatLift = 110;  // design points from the slot to the floating tool
constexpr float kBobHeight = 8;
constexpr float kBobSeconds = 0.5f;
constexpr float kStrokeWidth = 24;  // design points either side of where the tip works
// Where the hint hand sits beside a target it points at: its fingertip is its left edge.
constexpr Vec2 kHintBeside{95, 0};

Vec2 centreOf(const Rect& r) {
  return {(r.min_x + r.max_x) / 2, (r.min_y + r.max_y) / 2};
}

Vec2 clampInto(Vec2 p, const Rect& r) {
  return {std::clamp(p.x, r.min_x, r.max_x), std::clamp(p.y, r.min_y, r.max_y)};
}

// Side to side across the target, eight moves a sweep; whole numbers only, so the stroke is
// the same on every machine.
float strokeShare(int move) {
  static constexpr float kShares[8] = {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f};
  return kShares[move % 8];
}

}  // namespace

// A kept tool meets the next touch: on its target the step plays; anywhere else the tool goes
// home first, and the touch goes on to whatever it touched (another tool, an arrow).
bool Level::tapOnKept() {
  const bool waiting =
      tap_.phase == Phase::kKept || (tap_.phase == Phase::kPlaying && !tap_.finger_down);
  if (!waiting) {
    tap_ = {};
    return false;
  }
  const ToolSpec* tool = heldTool();
  if (!tool || !gateOpen(*tool) || selected_tool != tap_.tool) {
    tap_ = {};
    return false;
  }
  if (const char* target = tapTarget(*tool, touch_point)) {
    startStroke(*tool, target);
    return true;
  }
  const bool own =
      slotBox(tool->icons.front()).containsPoint(touch_point) || touched(tool->follow.front().node);
  tools_.release();
  tap_.no_keep = own;
  return false;
}

void Level::tapPicked(int held_before) {
  const bool no_keep = tap_.no_keep;
  if (selected_tool == 0 || selected_tool == held_before) {
    tap_ = {};
    return;
  }
  tap_ = {};
  tap_.phase = Phase::kPicked;
  tap_.tool = selected_tool;
  tap_.since = engine().time();
  tap_.down = touch_point;
  tap_.no_keep = no_keep;
}

// A touch that moves beyond a tap's reach is a drag; a kept tool's stroke ignores the small
// shake of a finger held on its target.
bool Level::tapMoved() {
  const Vec2 d = touch_point - tap_.down;
  const bool far = std::hypot(d.x, d.y) > kTapDistance * scale_x;
  if (tap_.phase == Phase::kPicked) {
    tap_.far = tap_.far || far;
    return false;
  }
  if (tap_.phase != Phase::kPlaying || !tap_.finger_down) return false;
  if (!far) return true;
  // A drag from the target: the tool follows the finger from here, as any drag.
  tap_.phase = Phase::kDragging;
  tap_.finger_down = false;
  tap_.moves_left = 0;
  return false;
}

bool Level::tapLifted() {
  const ToolSpec* tool = heldTool();
  const bool still_held = tool && gateOpen(*tool) && selected_tool == tap_.tool;
  if (tap_.phase == Phase::kPicked) {
    const bool tap = !tap_.far && !tap_.no_keep && engine().time() - tap_.since <= kTapSeconds;
    if (!tap || !still_held) return false;
    keepTool(*tool);
    return true;
  }
  if (tap_.phase == Phase::kPlaying && tap_.finger_down) {
    tap_.finger_down = false;
    return still_held;
  }
  return false;
}

void Level::keepTool(const ToolSpec& tool) {
  tap_.phase = Phase::kKept;
  tap_.since = engine().time();
  floatTool(tool);
}

// Just above its slot, bobbing, as if a finger held it there; it sprays and sounds nothing
// until it is over its target. The hint hand shows where it acts.
void Level::floatTool(const ToolSpec& tool) {
  const ToolPanel::Icon* slot = panel_.icon(node(tool.icons.front()));
  const Vec2 spot = slot ? slot->spot : Vec2{384, 85};
  touch_point = at(spot.x, spot.y + kFloatLift) - at(tool.follow.front().offset);
  tools_.follow(tool);
  tools_.stopParticles(tool);
  if (tool.loop) tool.loop->stop();
  Node* held = node(tool.follow.front().node);
  const Vec2 rest = held->position();
  held->runAction(repeatForever(
      sequence(moveTo(kBobSeconds, rest + at(0, kBobHeight)), moveTo(kBobSeconds, rest))));
  if (tool.hint_when == HintWhen::kNever) {
    const char* target = tool.reach.target ? tool.reach.target : tool.works_on.targets.front();
    hint_hand->setPosition(centreOf(node(target)->boundingBox()) + at(kHintBeside));
  }
}

// A tap during a stroke adds its share to what is left of it. The moves come with the frame's
// update, once the touch is the level's: a step that holds touches then takes it as a drag's.
void Level::startStroke(const ToolSpec& tool, const char* target) {
  const int left = tap_.phase == Phase::kPlaying ? tap_.moves_left : 0;
  tap_.phase = Phase::kPlaying;
  tap_.finger_down = true;
  tap_.far = false;
  tap_.down = touch_point;
  tap_.target = target;
  tap_.credit = 1;                              // the first move in this frame
  node(tool.follow.front().node)->stopMoves();  // the bob
  const Rect box = node(target)->boundingBox();
  // A reach step takes one move that brings the tip onto the middle of its target.
  tap_.centre = tool.reach.tip ? centreOf(box) : clampInto(touch_point, box);
  tap_.moves_left = tool.reach.tip ? 1 : left + kMovesPerTap;
}

void Level::updateTapPlay(float dt) {
  if (!tap_.keeping()) return;
  const ToolSpec* tool = heldTool();
  if (!tool || !gateOpen(*tool) || selected_tool != tap_.tool) {
    tap_ = {};  // the step has taken the tool: it decides where it goes
    return;
  }
  if (holds_.any()) return;
  if (tap_.phase == Phase::kPlaying) {
    strokeOn(*tool, dt);
  } else if (engine().time() - tap_.since >= kKeepSeconds) {
    tools_.release();
  }
}

void Level::strokeOn(const ToolSpec& tool, float dt) {
  if (tap_.moves_left <= 0 && !tap_.finger_down) {
    // The stroke is over: the tool rests where it worked, quiet, until the next tap.
    if (tool.loop) tool.loop->stop();
    tools_.stopParticles(tool);
    tap_.phase = Phase::kKept;
    tap_.since = engine().time();
    return;
  }
  tap_.credit += dt * kMovesPerSecond;
  // A finger held on a reach target adds nothing.
  const bool held_on = tap_.finger_down && !tool.reach.tip;
  while (tap_.credit >= 1 && (tap_.moves_left > 0 || held_on)) {
    tap_.credit -= 1;
    if (tap_.moves_left > 0) --tap_.moves_left;
    strokeMove(tool);
    if (!tap_.keeping() || selected_tool != tap_.tool || holds_.any()) return;
  }
}

void Level::strokeMove(const ToolSpec& tool) {
  if (tool.reach.tip) {
    touch_point = fingerFor(tool, tool.reach.tip, tap_.centre);
    tools_.drag();
    return;
  }
  const Rect box = node(tap_.target)->boundingBox();
  const float side = strokeShare(tap_.moves_done++) * kStrokeWidth * scale_x;
  const Vec2 tip = clampInto(tap_.centre + Vec2{side, 0}, box);
  touch_point = fingerFor(tool, tool.works_on.tip, tip);
  tools_.drag();
}

// The target nearest the point among those whose tap zone holds it; nullptr when none.
const char* Level::tapTarget(const ToolSpec& tool, Vec2 p) const {
  std::vector<const char*> targets = tool.works_on.targets;
  if (tool.reach.target) targets = {tool.reach.target};
  const char* best = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const char* name : targets) {
    const Rect box = node(name)->boundingBox();
    if (!grownTo(box, kTapZone * scale_x).containsPoint(p)) continue;
    const Vec2 d = centreOf(box) - p;
    const float distance = std::hypot(d.x, d.y);
    if (distance < best_distance) best = name, best_distance = distance;
  }
  return best;
}

// Where the icon's box lies when it is home in its slot.
Rect Level::slotBox(const char* icon) const {
  const Node* n = node(icon);
  Rect box = n->boundingBox();
  const ToolPanel::Icon* slot = panel_.icon(n);
  if (!slot) return box;
  const Vec2 shift = at(slot->spot) - n->position();
  return {box.min_x + shift.x, box.min_y + shift.y, box.max_x + shift.x, box.max_y + shift.y};
}

// The finger's point that puts the middle of the follower `tip` at `centre`.
Vec2 Level::fingerFor(const ToolSpec& tool, const char* tip, Vec2 centre) const {
  Vec2 offset{0, 0};
  for (const Follow& f : tool.follow) {
    if (std::string_view(f.node) == tip) offset = f.offset;
  }
  const Node* n = node(tip);
  const Vec2 middle_from_position = centreOf(n->boundingBox()) - n->position();
  return centre - middle_from_position - at(offset);
}

}  // namespace cradle
