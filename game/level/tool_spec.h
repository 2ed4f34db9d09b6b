// The care-step vocabulary's declarations: a tool as the level's tool table describes it
// (how it is picked, how it follows the finger, where it goes back), and the outcome of one
// rubbing move. The framework runs the pick, the drag and the put-back (tool_mechanics.h); a
// tool's `on_move` is the step itself, written with the blocks the level class offers (hit,
// wear, rub, ...).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/geometry.h"

namespace cradle {

class Flag;
class LoopSound;

// Where the hint hand goes while a tool is held.
enum class HintWhen {
  kNever,
  kAtPick,  // once, when the tool is picked
  kOnMove,  // on every move of the drag
};

// A node that follows the finger at a design offset from the touch point.
struct Follow {
  const char* node;
  engine::Vec2 offset{0, 0};
};

// A picture that changes while the tool is held (a spoon seen from the side, an open mouth),
// and what it shows again when the tool is put back.
struct HeldImage {
  const char* node = nullptr;
  const char* held = nullptr;
  const char* put_back = nullptr;
};

// A step that runs only on a move that brings the tip onto the target.
struct Reach {
  const char* tip = nullptr;
  const char* target = nullptr;
};

// A step that runs on every move (a rub, a spray): the follower that does the work and the
// nodes it works on. A tap on one of them plays the step there.
struct WorksOn {
  const char* tip = nullptr;
  std::vector<const char*> targets;
};

struct ToolSpec {
  int number = 0;                  // `selected_tool` while it is in the hand
  const char* name = nullptr;      // its name in level.json and in the messages
  std::vector<const char*> icons;  // panel icons that pick it; the first hides while it is held
  int page = 1;                    // the panel page it is picked from
  int task = 0;                    // the checklist task it finishes; 0: its number
  // Whether it may be picked, dragged and put back (not done yet, enabled, at its stage).
  // Empty: always.
  std::function<bool()> gate;
  HintWhen hint_when = HintWhen::kNever;
  engine::Vec2 hint{0, 0};  // design point of the hint hand
  // Nodes raised to z 50 at the pick; empty: the first follower.
  std::vector<const char*> raise;
  // Nodes that follow the finger; the first is the tool in the hand. A follower that is a
  // panel icon goes back to its slot on release; the others are parked.
  std::vector<Follow> follow;
  bool icon_stays = false;  // the first icon stays shown while the tool is dragged
  HeldImage image;
  std::vector<const char*> also_park;  // parked with the followers on release (a fog, a spray)
  LoopSound* loop = nullptr;           // stopped when the tool is put back
  Flag* once = nullptr;                // a tool used once: set by useUp()
  Reach reach;                         // empty: the step runs on every move
  // Nodes that must show for its step to have anything to do (the stains a tissue wipes): while
  // none of them shows, the idle hint passes it by. Empty: it always has.
  std::vector<const char*> needs;
  WorksOn works_on;               // with no reach: where the step acts
  std::function<void()> on_move;  // the step, after the tool has followed the finger
};

// One rubbing move on an opacity. Down: 255 towards 2; up: 0 towards 253.
enum class RubWay { kDown, kUp };
inline constexpr int kRubbedDown = 2;  // opacity at which rubbing down counts as done
inline constexpr int kRubbedUp = 253;  // and rubbing up
enum class Rub {
  kCounted,  // moved one step
  kReached,  // moved onto its threshold (2 down, 253 up): the target counts as done
  kSpent,    // already past the threshold's far side: pinned to 0 or 255 instead
};

}  // namespace cradle
