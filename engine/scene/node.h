// The scene graph. A parent owns its children; destroying a node destroys its subtree and,
// with it, every action, pending callback and event listener that targets those nodes.
// Game code keeps plain non-owning pointers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Action;
class Engine;
class EventListener;
class Renderer;

enum class NodeKind { kNode, kSprite, kParticles, kMenu, kItem, kLayer, kScene };
const char* kindName(NodeKind kind);

class Node {
 public:
  explicit Node(Engine& engine);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Engine& engine() const { return engine_; }
  virtual NodeKind kind() const { return NodeKind::kNode; }
  // The image file this node shows, for dumps ("" when none).
  virtual std::string imageName() const { return {}; }

  // --- tree ---
  // Adds `child` at local z-order `z`; returns it as a plain pointer.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int z = 0) {
    T* raw = child.get();
    adopt(std::move(child), z);
    return raw;
  }
  // A new z-order makes the child the newest arrival at that z.
  void reorderChild(Node* child, int z);
  Node* parent() const { return parent_; }
  // Children in drawing order: by z-order, then arrival.
  const std::vector<std::unique_ptr<Node>>& children() const;
  // First node named `name` in this subtree (depth first), or nullptr.
  Node* find(const std::string& name);

  // --- properties (points, degrees clockwise, opacity 0..255) ---
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Vec2 position() const { return position_; }
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a) { anchor_ = a; }
  Size contentSize() const { return content_size_; }
  void setContentSize(Size s) { content_size_ = s; }
  float scaleX() const { return scale_.x; }
  float scaleY() const { return scale_.y; }
  void setScale(float s) { scale_ = {s, s}; }
  void setScale(float sx, float sy) { scale_ = {sx, sy}; }
  float rotation() const { return rotation_; }
  void setRotation(float degrees) { rotation_ = degrees; }
  int opacity() const { return opacity_; }
  void setOpacity(int o);
  // A node whose opacity counts something (a rubbing step's progress) may be drawn through a
  // curve of its own: `look` maps the opacity to the one it is drawn with; nullptr: the
  // opacity itself. Actions and dumps see the opacity.
  using OpacityLook = int (*)(int opacity);
  void setOpacityLook(OpacityLook look) { opacity_look_ = look; }
  OpacityLook opacityLook() const { return opacity_look_; }
  int drawnOpacity() const;
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  int localZOrder() const { return z_; }
  // A node that bleeds draws over the whole window, past the edges of the visible area (a
  // background painted wider than the frame); every other node is cut at those edges, so
  // what waits beyond them stays out of sight. Its children do not inherit it.
  bool bleeds() const { return bleeds_; }
  void setBleeds(bool b) { bleeds_ = b; }
  // A node that reaches the safe area shows, and as a touch target takes touches, past the
  // frame's bottom and top edges as far as the safe area goes (View::reachRectInPoints): a
  // tool strip brought down to a tall phone's bottom edge. A touch that comes down beyond the
  // frame reaches the game only on such a target. Its children do not inherit it.
  bool reachesSafeArea() const { return reaches_safe_area_; }
  void setReachesSafeArea(bool r) { reaches_safe_area_ = r; }
  // While a node that takes every touch shows in the frame, a touch anywhere in the safe area,
  // beyond the frame too, reaches the game: a card that closes at any touch, in a tall phone's
  // bands above and below the frame and a turned one's beside it.
  bool takesEveryTouch() const { return takes_every_touch_; }
  void setTakesEveryTouch(bool t) { takes_every_touch_ = t; }

  // A touch target answers touches over a box at least `least` (parent's points) wide and
  // tall, or bounded by its neighbours (touch_box.h); zero: no target, its picture's box.
  void setTouchSize(Size least) { touch_size_ = least; }
  Size touchSize() const { return touch_size_; }
  bool isTouchTarget() const { return touch_size_.width > 0 || touch_size_.height > 0; }

  // --- geometry ---
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  // Axis-aligned box of the content rectangle in the parent's space; a point when the node
  // has no extent.
  Rect boundingBox() const;
  Vec2 convertToNodeSpace(Vec2 world) const;

  // --- actions ---
  Action* runAction(std::unique_ptr<Action> action);
  // Leaves the node where its actions left it.
  void stopAllActions();
  // Stops the actions that change its position (a node set somewhere by hand stays there);
  // the others (a pulse, a blink) run on.
  void stopMoves();
  int runningActions() const { return static_cast<int>(actions_.size()); }
  // Whether an action is changing its position (a pulse or a wobble is no move).
  bool moving() const;

  // --- one-shot callbacks ---
  // Runs `callback` once after `delay` seconds of game time (0: the next frame). While a
  // callback with the same `key` is pending on this node, another request is ignored.
  void scheduleOnce(const std::string& key, float delay, std::function<void(float)> callback);
  bool isScheduled(const std::string& key) const;
  // Drops the pending callback with this key, if any.
  void unschedule(const std::string& key);
  bool hasPendingCallbacks() const { return !callbacks_.empty(); }
  // Drops every pending callback of this node (not its children's).
  void unscheduleAllCallbacks() { callbacks_.clear(); }

  // --- events ---
  EventListener* addListener(std::unique_ptr<EventListener> listener);
  // Stops every event to this node's own listeners (not its children's) until resumed. A
  // touch they claimed hears of it as cancelled, once, now; the rest of it reaches nothing.
  void pauseListeners();
  void resumeListeners() { listeners_paused_ = false; }
  bool listenersPaused() const { return listeners_paused_; }
  const std::vector<std::unique_ptr<EventListener>>& listeners() const { return listeners_; }

  // --- per frame, driven by the engine ---
  // A frame's time is spent in slices that end where a timed event falls due, so that
  // events inside one frame happen in the order of their due times (engine.cpp).
  // Advances every running action by one slice, also those started earlier in this frame.
  void stepActions(float dt);
  // Seconds from now until the first of this node's actions ends or starts a new cycle
  // (infinity when none will); an end within rounding of `horizon` counts as at it.
  double nextActionEnd(double horizon) const;
  // The same for the callbacks that may run in `frame` (not those scheduled in it).
  double nextCallbackDue(std::uint64_t frame, double horizon) const;
  // Time passes for every pending callback, also those scheduled in this frame.
  void advanceCallbacks(double seconds);
  // Appends the callbacks due now that may run in `frame`, as (sequence number, key).
  void collectDueCallbacks(std::uint64_t frame,
                           std::vector<std::pair<std::uint64_t, std::string>>& due) const;
  // Takes a due callback out of the pending list and runs it.
  void runCallback(const std::string& key, float dt);
  virtual void update(float /*dt*/) {}
  // Draws this node alone; `to_pixels` maps its content space to window pixels.
  virtual void draw(Renderer& /*renderer*/, const Affine& /*to_pixels*/, int /*alpha*/) {}
  // A weak token that expires when the node is destroyed.
  std::weak_ptr<void> lifeToken() const { return life_; }

 private:
  void adopt(std::unique_ptr<Node> child, int z);
  void sortChildren() const;

  struct PendingCallback {
    std::string key;
    double delay;
    double waited;  // a double sum of the time slices, so long delays end on their frame
    std::uint64_t sequence;
    std::uint64_t scheduled_frame;
    std::function<void(float)> callback;
  };

  Engine& engine_;
  Node* parent_ = nullptr;
  mutable std::vector<std::unique_ptr<Node>> children_;
  mutable bool children_dirty_ = false;
  std::uint64_t arrival_ = 0;
  std::string name_;
  Vec2 position_;
  Vec2 anchor_{0, 0};
  Size content_size_;
  Size touch_size_;
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  int opacity_ = 255;
  OpacityLook opacity_look_ = nullptr;
  bool visible_ = true;
  bool bleeds_ = false;
  bool reaches_safe_area_ = false;
  bool takes_every_touch_ = false;
  int tag_ = -1;
  int z_ = 0;
  std::vector<std::unique_ptr<Action>> actions_;
  std::vector<PendingCallback> callbacks_;
  std::vector<std::unique_ptr<EventListener>> listeners_;
  bool listeners_paused_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// Builds a node of type T with the engine as first constructor argument and names it.
template <class T, class... A>
std::unique_ptr<T> make(Engine& engine, const std::string& name, A&&... args) {
  auto node = std::make_unique<T>(engine, std::forward<A>(args)...);
  node->setName(name);
  return node;
}

}  // namespace engine
