/*
 * Parses the built-in playthrough texts on the first call and hands out the same list from then
 * on. The counts of levels and playthroughs are compared first, because a text is tied to its
 * level by position alone. A text that yields no commands is left out, so an entry's index need
 * not be its level minus one.
 */
#include "host/desktop/monkey_ends.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/check.h"
#include "game/shared/navigation.h"

namespace cradle {

extern const char* const kLevelPlaythroughs[];
extern const int kLevelPlaythroughCount;

namespace {

using Op = ReplayCommand::Op;

EndStart endStart(int level, const char* text) {
  std::string error;
  auto script = parseReplay(text, &error);
  if (!script) {
    std::fprintf(stderr, "level %d's built-in playthrough does not parse: %s\n", level,
                 error.c_str());
    return {};
  }
  EndStart start;
  start.level = level;
  bool on_screen = false;  // a playthrough's first shot is taken once its level shows
  for (const ReplayCommand& c : script->commands) {
    if (c.op == Op::kShot || c.op == Op::kDump) {
      on_screen = true;
      continue;
    }
    // The random run enters the level by its own taps, so the commands that led there are dropped.
    if (!on_screen) continue;
    // The size before the push is this command's own index, and later matches overwrite it: down,
    // up, tap give last_task 0 and last_close 2.
    if (c.op == Op::kDown || c.op == Op::kDrag) start.last_task = start.script.commands.size();
    if (c.op == Op::kTap) start.last_close = start.script.commands.size();
    start.script.commands.push_back(c);
  }
  return start;
}

// A level without its playthrough would be left out of the random run without a word, and a
// playthrough without its level would play another level's screens.
void checkOnePlaythroughALevel() {
  const int levels = levelCount();
  // With 8 playthroughs for 10 levels this is 9, the first level without one.
  const int missing = std::min(kLevelPlaythroughCount, levels) + 1;
  ENGINE_CHECK(kLevelPlaythroughCount >= levels, "random player",
               "level " + std::to_string(missing) + " of the list of levels has no " +
                   "tests/replays/level" + std::to_string(missing) + "_playthrough.txt");
  ENGINE_CHECK(kLevelPlaythroughCount <= levels, "random player",
               "tests/replays/level" + std::to_string(levels + 1) +
                   "_playthrough.txt has no level in the list of levels (game/app/levels.cpp)");
}

}  // namespace

const std::vector<EndStart>& endStarts() {
  static const std::vector<EndStart> starts = [] {
    checkOnePlaythroughALevel();
    std::vector<EndStart> all;
    for (int i = 0; i < kLevelPlaythroughCount; ++i) {
      EndStart start = endStart(i + 1, kLevelPlaythroughs[i]);
      // Empty after a failed parse, or when no command follows a first shot or dump.
      if (!start.script.commands.empty()) all.push_back(std::move(start));
    }
    return all;
  }();
  return starts;
}

}  // namespace cradle
