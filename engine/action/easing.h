// Easing curves: pure functions of progress t in 0..1.
#pragma once

namespace engine::easing {

inline constexpr float kBackOvershoot = 1.70158f;

constexpr float linear(float t) {
  return t;
}

// Overshoots past 1 near the end, then settles.
constexpr float backOut(float t) {
  const float s = kBackOvershoot;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}

// Swings back below 0 at the start and past 1 at the end.
constexpr float backInOut(float t) {
  const float s = kBackOvershoot * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

}  // namespace engine::easing
