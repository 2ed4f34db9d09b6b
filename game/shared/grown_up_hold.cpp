#include "game/shared/grown_up_hold.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/scene/touch_box.h"

namespace cradle {

using namespace engine;

GrownUpHold::GrownUpHold(Engine& engine, Node* button, std::function<bool()> armed,
                         std::function<void()> done, Touches touches_taken)
    : Node(engine),
      button_(button),
      button_life_(button ? button->lifeToken() : std::weak_ptr<void>{}),
      armed_(std::move(armed)),
      done_(std::move(done)) {
  ENGINE_CHECK(button_ != nullptr, "GrownUpHold", "needs a button to watch");
  ring_ = addChild(make<Sprite>(engine, button->name() + "_ring", "lock_ring_1.png"));
  ring_->setVisible(false);
  auto touches = std::make_unique<TouchListener>();
  touches->swallow = touches_taken == Touches::kSwallowed;
  touches->on_began = [this](const Touch& t) { return began(t); };
  touches->on_moved = [this](const Touch& t) { moved(t); };
  touches->on_ended = [this](const Touch& t) { ended(t); };
  touches->on_cancelled = [this](const Touch&) { empty(); };
  addListener(std::move(touches));
  update(0);
}

// Over the button's touch box, as every button of the game answers a finger.
bool GrownUpHold::onButton(const Touch& touch) const {
  if (button_life_.expired() || !button_->visible() || !button_->parent()) return false;
  return touches(*button_, touch.location);
}

bool GrownUpHold::began(const Touch& touch) {
  if (!onButton(touch) || (armed_ && !armed_())) return false;
  holding_ = true;
  held_ = 0;
  showRing();
  return true;
}

// Sliding off the button is no hold; the rest of the touch is the hold's, and does nothing.
void GrownUpHold::moved(const Touch& touch) {
  if (holding_ && !onButton(touch)) empty();
}

void GrownUpHold::ended(const Touch& touch) {
  const bool complete = holding_ && held_ >= kHoldSeconds && onButton(touch);
  empty();
  if (complete && done_) done_();
}

void GrownUpHold::empty() {
  holding_ = false;
  held_ = 0;
  showRing();
}

void GrownUpHold::update(float dt) {
  if (button_life_.expired()) return;
  // The ring stays round the button, at its size, wherever it is (the button may be a menu's
  // item, in the menu's space).
  if (parent() && button_->parent()) {
    const Vec2 world = button_->parent()->nodeToWorldTransform().apply(button_->position());
    setPosition(parent()->convertToNodeSpace(world));
  }
  setScale(button_->scaleX(), button_->scaleY());
  if (!holding_) return;
  held_ += dt;
  // A finger that stays on past the ring's fill and the time to let go is resting, not
  // asking: the ring empties and the rest of the touch does nothing.
  if (held_ > kHoldSeconds + kLetGoWithin) {
    empty();
    return;
  }
  showRing();
}

void GrownUpHold::showRing() {
  const int step = std::clamp(int(held_ / kHoldSeconds * kRingSteps), 0, kRingSteps);
  ring_->setVisible(holding_ && step > 0);
  if (step > 0) ring_->setImage("lock_ring_" + std::to_string(step) + ".png");
}

}  // namespace cradle
