// A level's data, read from its folder's level.json (embedded in the game when it is built):
// its config, its scene table and its tools as data, each naming its step. What the code of
// the level adds is its own steps and the flags they count. The file is checked as it is read; a
// mistake stops the game naming the file and the thing.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/level_config.h"
#include "game/level/progress_cues.h"
#include "game/level/scene_table.h"
#include "game/level/tool_spec.h"

namespace cradle {

// A tool as the file gives it: its spec, and what names the level's state.
struct ToolData {
  ToolSpec spec;  // everything but the gate, the loop and the step
  // Usable while the level's field `while_flag` holds `while_value`.
  const char* while_flag = nullptr;
  int while_value = 0;
  // A tool used once: the framework keeps this flag, 0 until the step calls useUp().
  const char* once = nullptr;
  const char* loop = nullptr;  // the name of a LoopSound of the level
  // Its step: "step": "name", one of the level's own (CARE_STEPS), or one of the framework's
  // ready steps for a tool done the moment it reaches its target: "step": "place" (it stays
  // there) or "step": {"wear": "node"} (it goes on, showing `node`).
  const char* step = nullptr;   // the level's own step, or "place"
  const char* wears = nullptr;  // {"wear": node}
};

struct LevelData {
  std::string source;  // the file it came from, named in its messages
  LevelConfig config;  // config.scene is `rows`
  std::vector<SceneRow> rows;
  std::vector<ToolData> tools;
  std::vector<ProgressCue> cues;  // what shows a rubbing step whose counted picture is unseen
  std::map<std::string, engine::Vec2, std::less<>> points;  // design points by name
  std::deque<std::string> strings;  // what the rows' and the tools' names point at
};

// Reads a level's file; `source` names it in the messages.
std::unique_ptr<LevelData> parseLevelData(std::string source, std::string_view text);

// The text of game/levels/<folder>/level.json as the game was built with it (generated).
std::string_view levelDataText(std::string_view folder);

// Every folder under game/levels/ that has a level.json, as the game was built (generated).
std::span<const std::string_view> levelDataFolders();

// The data of the level whose folder is `folder` ("level1"); a folder without one stops.
std::unique_ptr<LevelData> loadLevelData(std::string_view folder);

}  // namespace cradle
