/*
 * Builds the pair of callbacks a driver is given: one hands the engine to the start hook, the
 * other adds three game-wide values to a dump.
 */
#include "host/desktop/game_entry.h"

#include "game/app/game_application.h"
#include "game/shared/child_lock.h"
#include "game/shared/game_state.h"

namespace cradle {

GameEntry cradleGame() {
  return {
      [](engine::Engine& e) { cradle_app_init(e); },
      [](engine::Engine& e, nlohmann::json& state) {
        state["music_flag"] = MUSIC;
        state["child_lock"] = childLocked(e);
        state["full_screen_held"] = e.host().services().fullScreenHeld();
      },
  };
}

}  // namespace cradle
