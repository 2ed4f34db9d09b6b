// The game as the desktop starts it: the same start hook an Android host calls.
#pragma once

#include "host/desktop/driver.h"

namespace cradle {

GameEntry cradleGame();

}  // namespace cradle
