#include "game/app/game_state.h"

namespace cradle {

int MUSIC = 1;

}  // namespace cradle
