#include "host/desktop/game_entry.h"

#include "game/app/game_application.h"
#include "game/app/game_state.h"

namespace cradle {

GameEntry cradleGame() {
  return {
      [](engine::Engine& e) -> std::unique_ptr<engine::Application> {
        return cradle_app_init(e, e.host().env());
      },
      [](nlohmann::json& state) { state["music_flag"] = MUSIC; },
  };
}

}  // namespace cradle
