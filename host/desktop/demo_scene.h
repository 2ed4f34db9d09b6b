// A small scene of the engine's own: a ball to drag, a button menu and a fountain of
// particles. It shows the engine working without the game, and draws pictures it makes
// itself, so it runs (and can be checked pixel by pixel) without an asset pack.
#pragma once

#include "engine/core/geometry.h"
#include "host/desktop/driver.h"

namespace cradle {

// Where things start, in design units of the 768x1024 frame (y up), and their colours.
inline constexpr engine::Vec2 kDemoBallStart{384, 512};
inline constexpr engine::Vec2 kDemoSpinButton{690, 940};
inline constexpr engine::Color4 kDemoSky{40, 70, 140, 255};
inline constexpr engine::Color4 kDemoBall{250, 160, 40, 255};
inline constexpr engine::Color4 kDemoButton{60, 200, 90, 255};

GameEntry demoGame();

}  // namespace cradle
