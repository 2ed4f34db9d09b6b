/*
 * The lock has no variable here: its state is the host's kept setting, read again at each
 * question. setChildLocked keeps the new value and then matches the full screen to it, while
 * restoreChildLock only reads the value and fills the screen when it is on.
 */
#include "game/shared/child_lock.h"

namespace cradle {

bool childLocked(engine::Engine& engine) {
  return engine.host().services().keptSetting(kChildLockSetting) == kLockOn;
}

void setChildLocked(engine::Engine& engine, bool locked) {
  engine::HostServices& services = engine.host().services();
  // A lock that could not be kept still holds for this run.
  services.keepSetting(kChildLockSetting, locked ? kLockOn : kLockOff);
  services.holdFullScreen(locked);
  engine.log().write(engine::LogPriority::kInfo, "ChildLock", locked ? "locked" : "unlocked");
}

void restoreChildLock(engine::Engine& engine) {
  if (childLocked(engine)) engine.host().services().holdFullScreen(true);
}

const char* lockImage(bool locked) {
  return locked ? kLockShutImage : kLockOpenImage;
}

std::unique_ptr<GrownUpHold> makeLockHold(engine::Engine& engine, engine::Sprite* lock_button,
                                          std::function<void()> click) {
  // The null `armed` leaves the hold ready at any time. The raw button pointer holds good in the
  // callback, since GrownUpHold completes only after finding the button still alive.
  return engine::make<GrownUpHold>(engine, "lock_hold", lock_button, nullptr,
                                   [&engine, lock_button, click = std::move(click)] {
                                     const bool locked = !childLocked(engine);
                                     setChildLocked(engine, locked);
                                     lock_button->setImage(lockImage(locked));
                                     if (click) click();
                                   });
}

}  // namespace cradle
