// What the panel tells a child about each tool before it is dragged: a tool that has done its
// work is drawn dimmed, one not allowed yet carries a padlock and answers a touch with a short
// wobble and a soft knock, so a drag that can do nothing never meets silence. None of this
// changes what a tool does. The padlocks are the icons' children, owned with them by the scene;
// this keeps, for each tool, whether its gate has been seen open.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "game/level/level_piece.h"

namespace cradle {

class ToolLooks : LevelPiece {
 public:
  explicit ToolLooks(Level& level) : LevelPiece(level) {}

  // One more tool, in table order.
  void addTool() { opened_.push_back(false); }
  // Every tool's icon gets its padlock, hidden.
  void addBadges();
  // Every frame: the icons' looks follow their tools' gates.
  void update();
  // A touch on an icon whose tool is not allowed yet: the icon shakes its head.
  void refuseLocked();
  // Each icon's look by its name, "ready", "used" or "locked", as `tool_looks`.
  void describe(nlohmann::json& fields) const;

 private:
  enum class Look { kReady, kUsed, kLocked };
  Look iconLook(std::string_view icon) const;
  std::vector<bool> opened_;  // one per tool: its gate has been seen open
};

}  // namespace cradle
