// A small scene of the engine's own: a sprite to drag, a button menu and a fountain of
// particles. It shows the engine working without the game.
#pragma once

#include "host/desktop/driver.h"

namespace cradle {

GameEntry demoGame();

}  // namespace cradle
