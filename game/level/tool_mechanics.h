// The tool mechanics: a level's tools, checked as the scene is built and bound to their data's
// gates, loops and steps, and the one in the hand (`selected_tool`), picked in touch began,
// following the finger in touch moved and put back in touch ended, or when the system takes
// the touch away. The tool def itself is tool_spec.h; a step's blocks (hit, wear, rub, ...)
// are the level's (care_blocks.cpp). The scene graph owns the tools' nodes; this keeps the
// tools' specs, the level's own steps by name, and the flags of the tools used once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/level_fields.h"
#include "game/level/level_piece.h"
#include "game/level/tool_spec.h"

namespace engine {
class Node;
}  // namespace engine

namespace cradle {

class LoopSound;
struct LevelData;
struct ToolData;

class ToolMechanics : LevelPiece {
 public:
  explicit ToolMechanics(Level& level) : LevelPiece(level) {}

  // --- set-up ---
  // The flags of the data's tools used once, dumped by name with the level's fields.
  void keepOnceFlags(const LevelData& data, FieldList& fields);
  // Every name the tool gives must be in the scene table; a tool needs an icon and a follower.
  void add(ToolSpec spec);
  // The level's own step `name`, for the data's tools whose "step" names it.
  void addStep(std::string_view name, std::function<void()> on_move);
  // The data's tool with its gate, loop and step bound.
  ToolSpec bind(const ToolData& tool);
  // Every one of the level's own steps is some data tool's.
  void checkStepsUsed() const;
  const std::vector<ToolSpec>& all() const { return tools_; }

  // --- the tool in the hand ---
  // The tool in the hand, or nullptr; tools that share a number are told apart by their gates.
  const ToolSpec* held() const;
  // The tool in the hand, which the block `block` needs.
  const ToolSpec& held(const char* block) const;
  // The data's tool `name` is the one in the hand.
  bool holding(std::string_view name) const;
  void useUp();
  void putAwayHeld();
  // The hand is empty and every tool still to be used waits in its slot.
  bool allHome() const;

  // --- a touch ---
  void pickAtTouch();
  void drag();
  void release();
  void follow(const ToolSpec& tool);
  void putBack(const ToolSpec& tool);
  void sendHome(engine::Node* n);
  void stopParticles(const ToolSpec& tool);

  // "tool 3" or "tool brush", for the messages.
  std::string label(const ToolSpec& tool) const;
  void checkNamed(const ToolSpec& tool, const char* name) const;

 private:
  void pick(const ToolSpec& tool);
  std::function<void()> stepOf(const ToolData& tool, const ToolSpec& spec);
  LoopSound& loopNamed(const std::string& name, const std::string& tool) const;

  struct OwnStep {
    std::function<void()> run;
    bool used = false;  // some data tool names it
  };
  std::vector<ToolSpec> tools_;
  std::map<std::string, OwnStep, std::less<>> steps_;
  std::map<std::string, Flag, std::less<>> once_flags_;
};

// Whether the tool may be picked, dragged and put back now.
inline bool gateOpen(const ToolSpec& tool) {
  return !tool.gate || tool.gate();
}

}  // namespace cradle
