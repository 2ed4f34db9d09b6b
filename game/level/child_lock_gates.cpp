// What the child lock changes in a level: the settings button opens only with a grown-up's
// hold while it is on, and the lock beside it, shown while it is on, takes it off with the
// same hold. The muted mark on the settings button shows that the sound is off.
#include "engine/scene/menu.h"
#include "game/level/level.h"
#include "game/level/settings_menu.h"
#include "game/shared/child_lock.h"
#include "game/shared/game_state.h"
#include "game/shared/grown_up_hold.h"

namespace cradle {

using namespace engine;

namespace {

// Above the settings button (at (84, 812)), clear of it and of the frame's top edge.
constexpr Vec2 kLockSpot{84, 945};
// The mark sits on the button's upper right edge, in the button's own pixels (110 x 110).
constexpr Vec2 kMutedMarkSpot{92, 92};

}  // namespace

void SettingsMenu::addGrownUpGates() {
  muted_mark_ = gear_->addChild(make<Sprite>(level_.engine(), "muted_mark", kMutedMarkImage), 1);
  muted_mark_->setPosition(kMutedMarkSpot);
  showMutedMark();
  // The settings button's hold sits over the menu (z 9), so it is asked before the menu is.
  // It takes a touch only while the lock is on and the menu is folded and live; otherwise
  // the menu has it as always.
  level_.addChild(
      make<GrownUpHold>(
          level_.engine(), "settings_hold", gear_,
          [this] { return childLocked(level_.engine()) && closed_ && gear_->enabled(); },
          [this] { level_.settings_Action(gear_); }, GrownUpHold::Touches::kSwallowed),
      10);
  if (!childLocked(level_.engine())) return;
  lock_button_ = level_.addSprite("lock_button", kLockShutImage, kLockSpot.x, kLockSpot.y, 9);
  lock_button_->setScale((level_.scale_x + level_.scale_y) / 2);
  level_.makeButton(lock_button_);
  level_.addChild(makeLockHold(level_.engine(), lock_button_, [this] { level_.TapSound(); }), 10);
}

void SettingsMenu::showMutedMark() {
  if (muted_mark_) muted_mark_->setVisible(MUSIC == 0);
}

}  // namespace cradle
