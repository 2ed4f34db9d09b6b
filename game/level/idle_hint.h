// The idle hint: when a child has touched nothing for a while and nothing is going on, the
// hint hand shows a slow drag from the next tool that can do something now to where it acts,
// and the tool's icon bounces; a tool on the other page is shown by the arrow first. It
// repeats after a pause and goes at the first touch. The level framework runs it for every
// level from its tools' data: the order of their tasks, their gates, and the nodes a tool
// works on (`works_on`), so a tool with nothing to act on yet is not suggested.
#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "game/level/level_piece.h"

namespace engine {
class Node;
}  // namespace engine

namespace cradle {

struct ToolSpec;

struct IdleHintTiming {
  // Young children look for what to do for a few seconds before they drift off.
  static constexpr float kIdleSeconds = 5;
  static constexpr float kDragSeconds = 2;     // the hand's slow drag from the icon
  static constexpr float kShowSeconds = 2.6f;  // the drag and a moment at its end
  static constexpr float kRepeatSeconds = 3;   // the pause before it shows again
  static constexpr float kTapSeconds = 0.6f;   // the hand's tap on an arrow
};

// Where the hint hand's picture sits from the point its fingertip shows: it points left,
// its fingertip at its left edge. Turned to point down for an arrow at the panel's end.
inline constexpr engine::Vec2 kFingertipOffset{80, 0};
inline constexpr engine::Vec2 kPointingDownOffset{0, 85};
inline constexpr float kPointingDownDegrees = -90;

// The hint itself: its clock, the tool it suggests and the hand's drag. The hint hand is the
// level's node (its steps move it too); this keeps only what the hint shows now.
class IdleHint : LevelPiece {
 public:
  explicit IdleHint(Level& level) : LevelPiece(level) {}

  // Every frame: a blocked level keeps the clock stopped, a free one keeps it running.
  void watch();
  // A touch: the hint goes and the clock starts again.
  void restartClock();
  void stop();
  // What the hint shows, for the dump: a tool's name, an arrow's, or nothing.
  const std::string& showing() const { return showing_; }

 private:
  bool blocked() const;
  void stopClock();
  const ToolSpec* nextUsefulTool() const;
  // Whether the tool has something to act on now (one of its `needs` nodes shows), and which.
  bool hasWork(const ToolSpec& tool) const;
  const engine::Node* shownNeed(const ToolSpec& tool) const;
  engine::Vec2 whereToolActs(const ToolSpec& tool) const;
  void show();
  void bounce(engine::Node* icon);
  void end();
  std::string showing_;
};

}  // namespace cradle
