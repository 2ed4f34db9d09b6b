// Play without dragging. A short touch on a tool's icon keeps the tool in the hand, floating
// above its slot; the next tap on where it acts plays its step there through the moves a drag
// would make (one move onto the target, or a stroke of moves over it for a step that runs on
// every move). A tap anywhere else, on its own icon, or a few seconds of nothing sends it home.
// This is what the level keeps of such a tap; the work is in tap_play.cpp.
#pragma once

#include <algorithm>

#include "engine/core/geometry.h"

namespace cradle {

// A touch that picks a tool and lifts within this time and distance is a tap.
inline constexpr double kTapSeconds = 0.3;
inline constexpr float kTapDistance = 12;  // design points
// A kept tool left alone this long goes home.
inline constexpr double kKeepSeconds = 5;
// A tap on a rubbing step's target gives it this many moves (a rub of 250 in 8 taps), at this
// rate, and a finger held there goes on at the same rate until it lifts.
inline constexpr int kMovesPerTap = 32;
inline constexpr float kMovesPerSecond = 80;
// A target smaller than this (a dot of a hit box) is tapped anywhere within this square of
// design points about its middle, and the highlight frames that square.
inline constexpr float kTapZone = 150;

// The box grown to at least `side` each way, about its middle.
inline engine::Rect grownTo(const engine::Rect& r, float side) {
  const float cx = (r.min_x + r.max_x) / 2, cy = (r.min_y + r.max_y) / 2;
  const float w = std::max(r.width(), side) / 2, h = std::max(r.height(), side) / 2;
  return {cx - w, cy - h, cx + w, cy + h};
}

struct TapKeep {
  enum class Phase {
    kNone,
    kPicked,    // a touch picked a tool: a drag, or a tap if it lifts soon and near
    kKept,      // the tool floats above its slot (or rests where it worked), waiting
    kPlaying,   // a tap on where the kept tool acts: its stroke runs
    kDragging,  // a touch that began on the kept tool's target moved: a drag from there
  };
  Phase phase = Phase::kNone;
  int tool = 0;                  // its selected_tool
  double since = 0;              // game time of the touch down, of the keep or of the last stroke
  engine::Vec2 down{0, 0};       // layer point of the touch down
  bool far = false;              // the touch moved beyond kTapDistance
  bool no_keep = false;          // this touch sent its tool home: its lift keeps nothing
  const char* target = nullptr;  // the node the stroke works on
  engine::Vec2 centre{0, 0};     // layer point the tip works around
  int moves_left = 0;
  int moves_done = 0;
  float credit = 0;  // moves owed by the time passed
  bool finger_down = false;

  bool keeping() const { return phase == Phase::kKept || phase == Phase::kPlaying; }
};

}  // namespace cradle
