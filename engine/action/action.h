// Actions change a node over game time. Each captures its start values when it starts and
// advances by the frame's time step; several may run on one node at once.
#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Node;
class Sprite;

class Action {
 public:
  virtual ~Action() = default;
  // Called when the action is run on `target`; captures start values. Also restarts it.
  virtual void start(Node* target) = 0;
  virtual void step(float dt) = 0;
  virtual bool done() const = 0;
  // Seconds until this action (or, repeating, its cycle) ends, infinity when never; an end
  // within rounding of `horizon` is given as `horizon` (see untilReached).
  virtual double untilEnd(double /*horizon*/) const {
    return std::numeric_limits<double>::infinity();
  }
  // Whether it changes the target's position (a move, or a composition holding one).
  virtual bool moves() const { return false; }

 protected:
  Node* target_ = nullptr;
};

// Elapsed times are double sums of float steps, so a sum may land a few parts in 10^8 away
// from a whole second; the tolerance grows with the time so long waits still end on time.
inline constexpr double kTimeTolerance = 1e-5;

// True once `elapsed` seconds have reached `target`, within the rounding of summed steps.
inline bool timeReached(double elapsed, double target) {
  return elapsed >= target - kTimeTolerance * std::max(1.0, target);
}

// Seconds from `elapsed` until `target`; an event that falls within the rounding of summed
// steps of `horizon` (a frame's end) is given as `horizon`, so it lands on that frame.
inline double untilReached(double elapsed, double target, double horizon) {
  const double left = target - elapsed;
  return left >= horizon - kTimeTolerance * std::max(1.0, target) ? horizon : left;
}

// An action with a duration in seconds, driven by progress t from 0 to 1.
class FiniteAction : public Action {
 public:
  explicit FiniteAction(float duration) : duration_(duration) {}
  float duration() const { return duration_; }

  void start(Node* target) override;
  void step(float dt) override;
  bool done() const override { return timeReached(elapsed_, duration_); }
  double untilEnd(double horizon) const override {
    return untilReached(elapsed_, duration_, horizon);
  }
  // Progress 0..1 (easing may briefly leave that range).
  virtual void update(float t) = 0;
  // Time already advanced past the end, carried into the next cycle of a repeat.
  double overshoot() const { return elapsed_ - duration_; }
  void setElapsed(double elapsed);

 protected:
  virtual void onStart() {}
  float duration_;
  double elapsed_ = 0;
};

using ActionPtr = std::unique_ptr<FiniteAction>;

inline bool anyMoves(const std::vector<ActionPtr>& actions) {
  return std::any_of(actions.begin(), actions.end(), [](const ActionPtr& a) { return a->moves(); });
}

class MoveTo : public FiniteAction {
 public:
  MoveTo(float duration, Vec2 to) : FiniteAction(duration), to_(to) {}
  void update(float t) override;
  bool moves() const override { return true; }

 private:
  void onStart() override;
  Vec2 from_, to_;
};

// Scales to a per-axis factor.
class ScaleTo : public FiniteAction {
 public:
  ScaleTo(float duration, float s) : ScaleTo(duration, s, s) {}
  ScaleTo(float duration, float sx, float sy) : FiniteAction(duration), to_{sx, sy} {}
  void update(float t) override;

 protected:
  void onStart() override;
  Vec2 from_, to_;
};

// Multiplies the scale at start by a per-axis factor.
class ScaleBy : public ScaleTo {
 public:
  ScaleBy(float duration, float s) : ScaleBy(duration, s, s) {}
  ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), by_{sx, sy} {}

 private:
  void onStart() override;
  Vec2 by_;
};

// Rotates to an angle in degrees, the shortest way from the current angle.
class RotateTo : public FiniteAction {
 public:
  RotateTo(float duration, float angle) : FiniteAction(duration), to_(angle) {}
  void update(float t) override;

 private:
  void onStart() override;
  float to_, from_ = 0, delta_ = 0;
};

class RotateBy : public FiniteAction {
 public:
  RotateBy(float duration, float delta) : FiniteAction(duration), delta_(delta) {}
  void update(float t) override;

 private:
  void onStart() override;
  float delta_, from_ = 0;
};

// Fades opacity to a value (255 for fade-in, 0 for fade-out) from the current opacity.
class FadeTo : public FiniteAction {
 public:
  FadeTo(float duration, int to) : FiniteAction(duration), to_(to) {}
  void update(float t) override;

 private:
  void onStart() override;
  int from_ = 0, to_;
};

inline ActionPtr fadeIn(float duration) {
  return std::make_unique<FadeTo>(duration, 255);
}
inline ActionPtr fadeOut(float duration) {
  return std::make_unique<FadeTo>(duration, 0);
}

// Runs its actions one after another; each starts from the values the previous left. Eased
// progress below 0 swings the first action back and above 1 carries the last one on.
class Sequence : public FiniteAction {
 public:
  explicit Sequence(std::vector<ActionPtr> actions);
  void update(float t) override;
  bool moves() const override { return anyMoves(actions_); }

 private:
  void onStart() override;
  float stepProgress(std::size_t step, float time) const;
  std::vector<ActionPtr> actions_;
  std::vector<float> ends_;  // end time of each action within the sequence
  std::size_t current_ = 0;
  bool current_started_ = false;
};

// Runs its actions at once; lasts as long as the longest. Eased progress outside 0..1 reaches
// the longest actions whole; shorter ones stop at their end.
class Spawn : public FiniteAction {
 public:
  explicit Spawn(std::vector<ActionPtr> actions);
  void update(float t) override;
  bool moves() const override { return anyMoves(actions_); }

 private:
  void onStart() override;
  std::vector<ActionPtr> actions_;
};

// Applies an easing curve to the progress of another action.
class Ease : public FiniteAction {
 public:
  using Curve = float (*)(float);
  Ease(ActionPtr inner, Curve curve);
  void update(float t) override;
  bool moves() const override { return inner_->moves(); }

 private:
  void onStart() override;
  ActionPtr inner_;
  Curve curve_;
};

ActionPtr easeBackOut(ActionPtr inner);
ActionPtr easeBackInOut(ActionPtr inner);

// Shows a list of image files in turn, `delay` seconds each, `loops` times; ends on the last
// frame and does not restore the first.
class Animate : public FiniteAction {
 public:
  Animate(std::vector<std::string> frames, float delay, int loops);
  void update(float t) override;

 private:
  void onStart() override;
  std::vector<std::string> frames_;
  int loops_;
  int shown_ = -1;
  Sprite* sprite_ = nullptr;
};

// Restarts its action each cycle, with fresh start values, forever.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  void start(Node* target) override;
  void step(float dt) override;
  bool done() const override { return false; }
  // A cycle's end is a timed event: the next cycle starts from it, in the same frame.
  double untilEnd(double horizon) const override;
  bool moves() const override { return inner_->moves(); }

 private:
  ActionPtr inner_;
};

// Convenience builders so game code reads like a description of the motion.
template <class... A>
ActionPtr sequence(A&&... actions) {
  std::vector<ActionPtr> list;
  (list.push_back(std::forward<A>(actions)), ...);
  return std::make_unique<Sequence>(std::move(list));
}
template <class... A>
ActionPtr spawn(A&&... actions) {
  std::vector<ActionPtr> list;
  (list.push_back(std::forward<A>(actions)), ...);
  return std::make_unique<Spawn>(std::move(list));
}
inline std::unique_ptr<Action> repeatForever(ActionPtr inner) {
  return std::make_unique<RepeatForever>(std::move(inner));
}
inline ActionPtr moveTo(float d, Vec2 to) {
  return std::make_unique<MoveTo>(d, to);
}
inline ActionPtr scaleTo(float d, float s) {
  return std::make_unique<ScaleTo>(d, s);
}
inline ActionPtr scaleTo(float d, float sx, float sy) {
  return std::make_unique<ScaleTo>(d, sx, sy);
}
inline ActionPtr scaleBy(float d, float s) {
  return std::make_unique<ScaleBy>(d, s);
}
inline ActionPtr rotateTo(float d, float a) {
  return std::make_unique<RotateTo>(d, a);
}
inline ActionPtr rotateBy(float d, float a) {
  return std::make_unique<RotateBy>(d, a);
}
inline ActionPtr animate(std::vector<std::string> frames, float delay, int loops) {
  return std::make_unique<Animate>(std::move(frames), delay, loops);
}
// File names from a printf pattern with one %d, for numbers first..last.
std::vector<std::string> numberedFiles(const char* pattern, int first, int last);

}  // namespace engine
