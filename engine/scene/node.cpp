/*
 * Keeps the tree of nodes and, for each node, its transform, running actions, one-shot callbacks
 * and listeners. Changes to the children only mark the list dirty, and the next call to children()
 * sorts it. Transforms are computed from the current properties on every call, so no cached matrix
 * can go stale. Within a frame, the time queries tell how long a slice may last, stepActions() and
 * advanceCallbacks() spend it, and callbacks that fell due are first collected by key and then run
 * one by one.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/action/action.h"
#include "engine/core/portable_math.h"
#include "engine/engine.h"
#include "engine/event/listener.h"

namespace engine {

const char* kindName(NodeKind kind) {
  switch (kind) {
    case NodeKind::kNode:
      return "node";
    case NodeKind::kSprite:
      return "sprite";
    case NodeKind::kParticles:
      return "particles";
    case NodeKind::kMenu:
      return "menu";
    case NodeKind::kItem:
      return "item";
    case NodeKind::kLayer:
      return "layer";
    case NodeKind::kScene:
      return "scene";
  }
  return "node";
}

Node::Node(Engine& engine) : engine_(engine) {}

Node::~Node() {
  // Children go first so that nothing of the subtree outlives its parent's listeners.
  children_.clear();
}

void Node::adopt(std::unique_ptr<Node> child, int z) {
  child->parent_ = this;
  child->z_ = z;
  // Breaks ties between equal z values, so a later child is drawn over an earlier one.
  child->arrival_ = engine_.nextArrival();
  children_.push_back(std::move(child));
  children_dirty_ = true;
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  child->z_ = z;
  child->arrival_ = engine_.nextArrival();
  children_dirty_ = true;
}

void Node::sortChildren() const {
  if (!children_dirty_) return;
  // Sorting moves the owning pointers only; plain pointers to the children stay valid, but
  // iterators over the list do not.
  std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
  });
  children_dirty_ = false;
}

const std::vector<std::unique_ptr<Node>>& Node::children() const {
  sortChildren();
  return children_;
}

Node* Node::find(const std::string& name) {
  if (name_ == name) return this;
  for (const auto& child : children()) {
    if (Node* hit = child->find(name)) return hit;
  }
  return nullptr;
}

void Node::setOpacity(int o) {
  opacity_ = std::clamp(o, 0, 255);
}

int Node::drawnOpacity() const {
  // Clamped again because the look function may return a value outside 0..255.
  return opacity_look_ ? std::clamp(opacity_look_(opacity_), 0, 255) : opacity_;
}

Affine Node::nodeToParentTransform() const {
  const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;  // clockwise on screen
  const float cs = portableCos(radians), sn = portableSin(radians);
  Affine t{cs * scale_.x, sn * scale_.x, -sn * scale_.y, cs * scale_.y, position_.x, position_.y};
  Vec2 anchor_points{anchor_.x * content_size_.width, anchor_.y * content_size_.height};
  // Moves the anchor point to the origin before scaling and turning. With a 100x40 content size
  // and anchor (0.5, 0.5) the shift is (-50, -20), so the content's centre lands on the position.
  return t * Affine{1, 0, 0, 1, -anchor_points.x, -anchor_points.y};
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor goes on the left, so it is applied after the transforms below it.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  // One zero side alone still gives a box, a flat one; a zero scale on either axis gives a point.
  const bool no_extent =
      (content_size_.width == 0 && content_size_.height == 0) || scale_.x == 0 || scale_.y == 0;
  if (no_extent) return Rect::point(position_);
  return nodeToParentTransform().applyToRect({0, 0, content_size_.width, content_size_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
  return nodeToWorldTransform().inverse().apply(world);
}

Action* Node::runAction(std::unique_ptr<Action> action) {
  Action* raw = action.get();
  // The returned pointer does not own the action and dangles once stepActions() drops the finished
  // action or a stop call removes it.
  action->start(this);
  actions_.push_back(std::move(action));
  return raw;
}

void Node::stopAllActions() {
  actions_.clear();
}

void Node::stopMoves() {
  std::erase_if(actions_, [](const std::unique_ptr<Action>& a) { return a->moves(); });
}

bool Node::moving() const {
  return std::any_of(actions_.begin(), actions_.end(),
                     [](const std::unique_ptr<Action>& a) { return a->moves(); });
}

void Node::stepActions(float dt) {
  // Actions never add or remove actions, so the list is stable while stepping.
  for (auto& action : actions_) action->step(dt);
  std::erase_if(actions_, [](const std::unique_ptr<Action>& a) { return a->done(); });
}

void Node::scheduleOnce(const std::string& key, float delay, std::function<void(float)> callback) {
  if (isScheduled(key)) return;
  // The current frame is stored so that the callback cannot run in it: one set in frame 10 with
  // delay 0 is passed over in frame 10 and can run in frame 11.
  callbacks_.push_back(
      {key, delay, 0.0, engine_.nextSequence(), engine_.frame(), std::move(callback)});
}

void Node::unschedule(const std::string& key) {
  std::erase_if(callbacks_, [&](const PendingCallback& p) { return p.key == key; });
}

bool Node::isScheduled(const std::string& key) const {
  return std::any_of(callbacks_.begin(), callbacks_.end(),
                     [&](const PendingCallback& p) { return p.key == key; });
}

double Node::nextActionEnd(double horizon) const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& action : actions_) next = std::min(next, action->untilEnd(horizon));
  return next;
}

double Node::nextCallbackDue(std::uint64_t frame, double horizon) const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& pending : callbacks_) {
    // Must match the test in collectDueCallbacks(), or a slice would end for a callback that may
    // not run yet.
    if (pending.scheduled_frame >= frame) continue;
    next = std::min(next, untilReached(pending.waited, pending.delay, horizon));
  }
  return next;
}

void Node::advanceCallbacks(double seconds) {
  for (auto& pending : callbacks_) pending.waited += seconds;
}

void Node::collectDueCallbacks(std::uint64_t frame,
                               std::vector<std::pair<std::uint64_t, std::string>>& due) const {
  for (const auto& pending : callbacks_) {
    if (pending.scheduled_frame >= frame) continue;
    // Keys are handed out rather than pointers, because running one callback can add or remove
    // others and move the list's elements.
    if (timeReached(pending.waited, pending.delay)) due.emplace_back(pending.sequence, pending.key);
  }
}

void Node::runCallback(const std::string& key, float dt) {
  auto it = std::find_if(callbacks_.begin(), callbacks_.end(),
                         [&](const PendingCallback& p) { return p.key == key; });
  // An earlier callback may have unscheduled this one after it was collected.
  if (it == callbacks_.end()) return;
  auto callback = std::move(it->callback);
  // Removed before the call, so the callback can schedule the same key again or destroy this node;
  // only the local copy is used from here on.
  callbacks_.erase(it);
  callback(dt);
}

void Node::pauseListeners() {
  // A repeated pause returns here, so claimed touches are not cancelled twice.
  if (listeners_paused_) return;
  listeners_paused_ = true;
  engine_.cancelClaimsOf(*this);
}

EventListener* Node::addListener(std::unique_ptr<EventListener> listener) {
  listeners_.push_back(std::move(listener));
  // Stays valid as the list grows, since only the owning pointers move.
  return listeners_.back().get();
}

}  // namespace engine
