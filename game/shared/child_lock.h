// The child lock: off until a grown-up turns it on with the lock button's hold, and kept
// between runs through the host. While it is on the game fills the screen, the back key
// leaves neither the game nor a level, and a level's settings open only with the same hold.
#pragma once

#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/scene/sprite.h"
#include "game/shared/grown_up_hold.h"

namespace cradle {

// The name the lock is kept under, and its two values.
inline constexpr char kChildLockSetting[] = "child_lock";
inline constexpr char kLockOn[] = "on";
inline constexpr char kLockOff[] = "off";

// The lock's pictures: the padlock shut or open, as the lock is.
inline constexpr char kLockShutImage[] = "lock_closed.png";
inline constexpr char kLockOpenImage[] = "lock_open.png";
// The mark on the settings button while the sound is off.
inline constexpr char kMutedMarkImage[] = "muted_mark.png";

// Anything but "on" kept (nothing, or a value of another build) is unlocked.
bool childLocked(engine::Engine& engine);
// Keeps the new state and holds the full screen while it is on.
void setChildLocked(engine::Engine& engine, bool locked);
// At launch: a lock kept on from an earlier run fills the screen again.
void restoreChildLock(engine::Engine& engine);
const char* lockImage(bool locked);
// The hold on `lock_button` that turns the lock: the button's picture follows, and `click`
// (the screen's button sound) is heard.
std::unique_ptr<GrownUpHold> makeLockHold(engine::Engine& engine, engine::Sprite* lock_button,
                                          std::function<void()> click);

}  // namespace cradle
