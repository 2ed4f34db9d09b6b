// Event listeners, owned by the node they are attached to. Scene-graph priority: the
// listener of the node drawn on top is asked first.
#pragma once

#include <functional>

#include "engine/core/geometry.h"

namespace engine {

// One touch, in engine points (y up) as converted from the view.
struct Touch {
  Vec2 location;
};

class EventListener {
 public:
  virtual ~EventListener() = default;
};

// One touch at a time. Began returns true to claim the rest of the touch; a claiming
// listener that swallows keeps the touch from listeners below it.
class TouchListener : public EventListener {
 public:
  std::function<bool(const Touch&)> on_began;
  std::function<void(const Touch&)> on_moved;
  std::function<void(const Touch&)> on_ended;
  std::function<void(const Touch&)> on_cancelled;
  bool swallow = false;
};

class KeyboardListener : public EventListener {
 public:
  std::function<void(int key_code)> on_released;
};

// The Android back key as the engine reports it.
inline constexpr int kKeyBack = 6;
// The keys that move the game's highlight and act on it, as the hosts report them.
inline constexpr int kKeyTab = 61;
inline constexpr int kKeyEnter = 66;
inline constexpr int kKeySpace = 62;
inline constexpr int kKeyUp = 19;
inline constexpr int kKeyDown = 20;
inline constexpr int kKeyLeft = 21;
inline constexpr int kKeyRight = 22;

}  // namespace engine
