// A grown-up's gesture on a button: a finger that comes down on it and stays on it until the
// ring around it has filled (three seconds), then lifts within two more. "On it" is over its
// touch box (engine/scene/touch_box.h), as a tap on any button of the game is. A tap, a finger
// that slides off, one that came down elsewhere, or one left resting (a sleeping child's
// palm) does nothing, and the ring empties.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/event/listener.h"
#include "engine/scene/sprite.h"

namespace cradle {

class GrownUpHold : public engine::Node {
 public:
  static constexpr float kHoldSeconds = 3.0f;
  static constexpr float kLetGoWithin = 2.0f;
  static constexpr int kRingSteps = 12;  // "lock_ring_1.png" to "lock_ring_12.png"

  // Watches `button` (drawn beneath it) while `armed` says so; `done` runs when the gesture
  // is complete. Add it to the screen's layer above everything the button is under. A hold
  // that takes the place of the button's own touch (a menu's item) swallows the touches it
  // takes; otherwise the screen beneath hears of them too, as of every touch.
  enum class Touches { kShared, kSwallowed };
  GrownUpHold(engine::Engine& engine, engine::Node* button, std::function<bool()> armed,
              std::function<void()> done, Touches touches = Touches::kShared);

  // Seconds the finger has been held on the button (0 when none is).
  float held() const { return holding_ ? held_ : 0; }
  void update(float dt) override;

 private:
  bool began(const engine::Touch& touch);
  void moved(const engine::Touch& touch);
  void ended(const engine::Touch& touch);
  bool onButton(const engine::Touch& touch) const;
  void empty();
  void showRing();

  engine::Node* button_;
  std::weak_ptr<void> button_life_;
  std::function<bool()> armed_;
  std::function<void()> done_;
  engine::Sprite* ring_ = nullptr;
  bool holding_ = false;
  float held_ = 0;
};

}  // namespace cradle
