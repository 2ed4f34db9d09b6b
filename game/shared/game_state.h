// Game-wide state and constants.
#pragma once

namespace cradle {

// The sound flag: 1 sound on, 0 sound off. Starts at 1 on every launch and is only ever
// written by the music toggle of a level's settings menu; nothing is saved between runs.
extern int MUSIC;

// Every position in the game is written in this portrait frame.
inline constexpr float DESIGN_WIDTH = 768;
inline constexpr float DESIGN_HEIGHT = 1024;
// The least side of the box a button answers touches over, in design points (touch_box.h).
inline constexpr float LEAST_TOUCH_SIDE = 126;

}  // namespace cradle
