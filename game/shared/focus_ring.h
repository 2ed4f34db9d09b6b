// Play by keyboard or by one switch: a large, high-contrast frame around one of the places a
// finger could touch now, moved by Tab and the arrow keys (or by itself every 1.5 s in
// one-switch scanning), and a tap there for Enter or Space. The tap is a real touch down and
// up at the middle of the place, so the screen answers it exactly as it answers a finger.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"

namespace cradle {

// A place that can be touched now: its box in the screen's space, and what it is, so that
// the frame stays on it while the places around it come and go.
struct Touchable {
  engine::Rect box;
  const void* id = nullptr;
};

// What the frame offers, first the place it goes to by itself (the next tool, a kept tool's
// target, the card's close).
using TouchableList = std::function<std::vector<Touchable>()>;

inline constexpr float kScanSeconds = 1.5f;

class FocusRing : public engine::Node {
 public:
  FocusRing(engine::Engine& engine, TouchableList places);

  void update(float dt) override;
  void draw(engine::Renderer& renderer, const engine::Affine& to_pixels, int alpha) override;
  // The frame's place, or nullptr when it shows none.
  const void* focused() const { return shown_ ? focus_ : nullptr; }
  // While scanning: seconds until the frame moves on by itself.
  float nextScanIn() const { return scanning_ ? kScanSeconds - since_move_ : 0; }

 private:
  void onKey(int code);
  void move(int step);
  void tap();
  // The frame's place among `places_`, or -1.
  int index() const;

  TouchableList list_;
  std::vector<Touchable> places_;
  const void* focus_ = nullptr;
  const void* first_ = nullptr;  // the first place last frame
  engine::Rect box_;
  bool shown_ = false;  // a key has asked for it, or the game scans
  bool scanning_ = false;
  float since_move_ = 0;
};

}  // namespace cradle
