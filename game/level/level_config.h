// What sets one level's copy of the framework apart from another's: data, not code.
#pragma once

#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "game/level/scene_table.h"

namespace cradle {

// Cells of the checklist card where ticks go, in design points.
enum class Cell { C1, C2, C3, C4, C5, C6, C7 };
engine::Vec2 cellPosition(Cell cell);

struct LevelConfig {
  int number = 1;                   // its place in the list of levels, from 1
  std::span<const SceneRow> scene;  // every node of its picture, in the order of creation
  const char* eyes = nullptr;       // the blinking eyes' pictures ("L1_eye_%d.png"), if any
  // The face's pictures, numbered by look (1 as before, 2 pleased): "L2_lips_0%d.png".
  const char* lips = nullptr;
  const char* eyebrows = nullptr;
  int strip_z = 2;                   // z-order of the panel strip
  const char* notes_icon = nullptr;  // nullptr: the level has no notes icon
  int notes_icon_z = 0;
  const char* card_text = "L1_notes.png";
  std::vector<Cell> tick_cells;  // one per task with a tick, in task order
  int task_flags = 6;            // task_done_1 .. task_done_N (may exceed the ticks)
  float card_delay = 2;          // seconds from a finished task to its card; 0: no card
  // Closing the card after the last task brings up the popup (all levels but the table).
  bool popup_after_card = true;
};

}  // namespace cradle
