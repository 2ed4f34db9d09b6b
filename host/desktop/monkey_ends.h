// End-of-level starts for the random run: a level's own playthrough replayed up to a point
// from the start of its last task on, so that random play goes on where a level ends (the
// last card, the second before the popup, the popup itself), which chance alone rarely finds.
#pragma once

#include <cstddef>
#include <vector>

#include "host/desktop/replay.h"

namespace cradle {

struct EndStart {
  int level = 0;
  // The playthrough from the moment its level is on screen (its first shot), without its
  // shots and dumps.
  ReplayScript script;
  std::size_t last_task = 0;   // the command that begins the level's last task
  std::size_t last_close = 0;  // the tap that closes its last card (the popup follows)
};

// One start for every level that has a playthrough built in; parsed once.
const std::vector<EndStart>& endStarts();

}  // namespace cradle
