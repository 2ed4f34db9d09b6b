#include "game/shared/game_state.h"

namespace cradle {

int MUSIC = 1;

}  // namespace cradle
