/*
 * Binds the game's start hook and its music flag, for dumps, into one GameEntry.
 */
#include "host/desktop/game_entry.h"

#include "game/app/game_application.h"
#include "game/shared/game_state.h"

namespace cradle {

GameEntry cradleGame() {
  return {
      [](engine::Engine& e) { cradle_app_init(e); },
      [](nlohmann::json& state) { state["music_flag"] = MUSIC; },
  };
}

}  // namespace cradle
