/*
 * Moves scenes through three owning slots. replaceScene() parks a request in pending_, and
 * advanceTransition() later makes it running_ and the old scene outgoing_, which
 * finishTransition() destroys. The new scene is thus running from the fade's first frame, though
 * the old one is shown until the middle.
 */
#include "engine/director/director.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/layer.h"

namespace engine {

Director::Director() = default;
// Needs the full Scene type to destroy the owned scenes; the header only declares it.
Director::~Director() = default;

Size Director::visibleSize() const {
  return view_ ? view_->visibleSize() : Size{768, 1024};
}

Vec2 Director::convertToGL(Vec2 px) const {
  return view_ ? view_->toPoints(px) : px;
}

void Director::setView(std::unique_ptr<View> view) {
  view_ = std::move(view);
  if (view_) view_->setContextAttributes(context_attributes_);
}

void Director::setContextAttributes(ContextAttributes attributes) {
  context_attributes_ = attributes;
  if (view_) view_->setContextAttributes(attributes);
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  running_ = std::move(scene);
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fade_seconds) {
  // A null request leaves an earlier pending one in place.
  if (!scene) return;
  pending_ = std::move(scene);  // an earlier request of this frame is destroyed here
  pending_fade_ = fade_seconds;
}

void Director::advanceTransition(float dt) {
  if (outgoing_) {
    fade_elapsed_ += dt;
    if (timeReached(fade_elapsed_, fade_duration_)) finishTransition();
  }
  if (!pending_) return;
  if (outgoing_) finishTransition();  // a new request cuts a running fade short
  // With nothing to fade from, or no fade time, the swap is immediate and any old running scene is
  // destroyed here.
  if (!running_ || pending_fade_ <= 0) {
    running_ = std::move(pending_);
    return;
  }
  outgoing_ = std::move(running_);
  running_ = std::move(pending_);
  fade_duration_ = pending_fade_;
  fade_elapsed_ = 0;
}

void Director::finishTransition() {
  outgoing_.reset();
  fade_elapsed_ = fade_duration_ = 0;
}

float Director::fadeDarkness() const {
  if (!outgoing_ || fade_duration_ <= 0) return 0;
  const double half = fade_duration_ / 2.0;
  // Rises to 1 at the middle, then falls: a 2 second fade gives 0.5 at 0.5 s and again at 1.5 s.
  const double t = fade_elapsed_ < half ? fade_elapsed_ / half : 1 - (fade_elapsed_ - half) / half;
  return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

bool Director::showingOutgoing() const {
  return outgoing_ && fade_elapsed_ < fade_duration_ / 2;
}

bool Director::reachesMiddle(float dt) const {
  return showingOutgoing() && fade_elapsed_ + dt >= fade_duration_ / 2;
}

}  // namespace engine
