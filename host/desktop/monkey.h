// A child at the screen: seeded random touches, drags, rubs, second fingers, back keys and
// trips to the background, weighted toward the panel and the baby, entering every level
// through the level select. After every frame the game's promises are checked; the first
// broken one stops the run, naming the seed and the event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/desktop/driver.h"

namespace cradle {

struct MonkeyResult {
  bool ok = true;
  std::string failure;  // "seed S, event N: what broke", and the last commands before it
  std::uint64_t events = 0, frames = 0;
  std::vector<int> level_entries;  // [n]: times level n was entered (0 unused)
  int scene_changes = 0;
  int popups = 0, touch_holds = 0, effects = 0, looping_effects = 0;
  int end_starts = 0;  // times a level's playthrough was replayed to near its end
};

// Plays `events` random input events on a launched game.
MonkeyResult runMonkey(Driver& driver, std::uint64_t seed, std::uint64_t events);

}  // namespace cradle
