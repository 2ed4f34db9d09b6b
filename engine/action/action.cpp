#include "engine/action/action.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/action/easing.h"
#include "engine/engine.h"
#include "engine/image/image.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {

// --- finite actions ---

void FiniteAction::start(Node* target) {
  target_ = target;
  elapsed_ = 0;
  onStart();
}

void FiniteAction::step(float dt) {
  setElapsed(elapsed_ + dt);
}

void FiniteAction::setElapsed(double elapsed) {
  elapsed_ = elapsed;
  update(done() ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / duration_)));
}

void MoveTo::onStart() {
  from_ = target_->position();
}

void MoveTo::update(float t) {
  target_->setPosition(from_ + (to_ - from_) * t);
}

void ScaleTo::onStart() {
  from_ = {target_->scaleX(), target_->scaleY()};
}

void ScaleTo::update(float t) {
  Vec2 s = from_ + (to_ - from_) * t;
  target_->setScale(s.x, s.y);
}

void ScaleBy::onStart() {
  ScaleTo::onStart();
  to_ = {from_.x * by_.x, from_.y * by_.y};
}

void RotateTo::onStart() {
  from_ = target_->rotation();
  delta_ = std::fmod(to_ - from_, 360.0f);
  if (delta_ > 180) delta_ -= 360;
  if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
  target_->setRotation(from_ + delta_ * t);
}

void RotateBy::onStart() {
  from_ = target_->rotation();
}

void RotateBy::update(float t) {
  target_->setRotation(from_ + delta_ * t);
}

void FadeTo::onStart() {
  from_ = target_->opacity();
}

void FadeTo::update(float t) {
  target_->setOpacity(t >= 1 ? to_ : static_cast<int>(from_ + (to_ - from_) * t));
}

// --- composition ---

namespace {

float totalDuration(const std::vector<ActionPtr>& actions) {
  float sum = 0;
  for (const auto& a : actions) sum += a->duration();
  return sum;
}

float longestDuration(const std::vector<ActionPtr>& actions) {
  float longest = 0;
  for (const auto& a : actions) longest = std::max(longest, a->duration());
  return longest;
}

}  // namespace

Sequence::Sequence(std::vector<ActionPtr> actions)
    : FiniteAction(totalDuration(actions)), actions_(std::move(actions)) {
  float end = 0;
  for (const auto& a : actions_) ends_.push_back(end += a->duration());
}

void Sequence::onStart() {
  current_ = 0;
  current_started_ = false;
}

void Sequence::update(float t) {
  const float time = t * duration_;
  // Finish every action whose time is over, starting each from where the last one left off.
  // Steps are only ever started and finished going forward, once each, even when eased time
  // turns back; the last one is never left, so it takes the time past the end.
  while (current_ < actions_.size()) {
    FiniteAction& a = *actions_[current_];
    if (!current_started_) {
      a.start(target_);
      current_started_ = true;
    }
    if (time < ends_[current_] || current_ + 1 == actions_.size()) {
      a.update(stepProgress(current_, time));
      return;
    }
    a.update(1);
    ++current_;
    current_started_ = false;
  }
}

float Sequence::stepProgress(std::size_t step, float time) const {
  const float d = actions_[step]->duration();
  if (d <= 0) return 1;
  const float begin = ends_[step] - d;
  if (time < begin) return step == 0 ? (time - begin) / d : 0.0f;
  if (time >= ends_[step]) return step + 1 == actions_.size() ? 1 + (time - ends_[step]) / d : 1.0f;
  return (time - begin) / d;
}

Spawn::Spawn(std::vector<ActionPtr> actions)
    : FiniteAction(longestDuration(actions)), actions_(std::move(actions)) {}

void Spawn::onStart() {
  for (auto& a : actions_) a->start(target_);
}

void Spawn::update(float t) {
  const float time = t * duration_;
  for (auto& a : actions_) {
    if (a->duration() >= duration_) {
      a->update(t);
    } else {
      a->update(a->duration() > 0 ? std::min(1.0f, time / a->duration()) : 1.0f);
    }
  }
}

Ease::Ease(ActionPtr inner, Curve curve)
    : FiniteAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}

void Ease::onStart() {
  inner_->start(target_);
}

void Ease::update(float t) {
  inner_->update(t >= 1 ? 1.0f : curve_(t));
}

ActionPtr easeBackOut(ActionPtr inner) {
  return std::make_unique<Ease>(std::move(inner), easing::backOut);
}

ActionPtr easeBackInOut(ActionPtr inner) {
  return std::make_unique<Ease>(std::move(inner), easing::backInOut);
}

void RepeatForever::start(Node* target) {
  target_ = target;
  inner_->start(target);
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  // A cycle that ends mid-frame carries its extra time into the next, with fresh start values;
  // the new cycle shows its start at once (a frame animation's first picture).
  for (int guard = 0; inner_->done() && guard < 1000; ++guard) {
    const double carry = inner_->duration() > 0 ? std::max(0.0, inner_->overshoot()) : 0;
    inner_->start(target_);
    inner_->setElapsed(carry);
    if (carry <= 0) break;
  }
}

double RepeatForever::untilEnd(double horizon) const {
  if (inner_->duration() <= 0) return std::numeric_limits<double>::infinity();
  return inner_->untilEnd(horizon);
}

// --- frame animation ---

Animate::Animate(std::vector<std::string> frames, float delay, int loops)
    : FiniteAction(delay * float(frames.size()) * float(std::max(1, loops))),
      frames_(std::move(frames)),
      loops_(std::max(1, loops)) {}

void Animate::onStart() {
  sprite_ = dynamic_cast<Sprite*>(target_);
  shown_ = -1;
  // Every frame is asked for now, so later ones decode in the background before they show.
  if (sprite_) {
    for (const std::string& frame : frames_) sprite_->engine().images().preload(frame);
  }
}

void Animate::update(float t) {
  if (!sprite_ || frames_.empty()) return;
  const int total = int(frames_.size()) * loops_;
  // Frame boundaries usually fall on whole frames (0.5 s is 30 steps); summed steps may land a
  // hair short of them, so round within the tolerance instead of truncating.
  const float position = t * float(total) * float(1 + kTimeTolerance);
  int index = std::clamp(static_cast<int>(position), 0, total - 1);
  if (t >= 1) index = total - 1;
  const int frame = index % int(frames_.size());
  if (frame == shown_) return;
  shown_ = frame;
  sprite_->setImage(frames_[frame]);
}

std::vector<std::string> numberedFiles(const char* pattern, int first, int last) {
  std::vector<std::string> files;
  for (int i = first; i <= last; ++i) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, i);
    files.emplace_back(buffer);
  }
  return files;
}

}  // namespace engine
