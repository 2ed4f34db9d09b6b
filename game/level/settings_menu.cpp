// The settings button in the upper left corner, with home, music and restart folded beneath.
#include "game/level/settings_menu.h"

#include "engine/action/action.h"
#include "engine/scene/menu.h"
#include "game/level/level.h"
#include "game/shared/game_state.h"
#include "game/shared/navigation.h"

namespace cradle {

using namespace engine;

namespace {

// Offsets from the menu at the centre of the frame, in design units.
constexpr Vec2 kSettingsOffset{-300, 300};
// The items open in a column under the gear, 150 units apart: 300 for the gear, then 150, 0 and
// -150. They share its x, so they slide straight up and down.
constexpr Vec2 kHomeOffset{-300, 150};
constexpr Vec2 kMusicOffset{-300, 0};
constexpr Vec2 kRestartOffset{-300, -150};

}  // namespace

// The callback holds the level by reference and calls the given method on it, so the level must
// outlive the item. The scale is the mean of the two layer factors, which keeps the picture's
// proportions: 1.2 and 1.0 give 1.1 both ways.
std::unique_ptr<MenuItemImage> SettingsMenu::makeItem(const char* name, const char* file, int tag,
                                                      void (Level::*action)(MenuItemImage*)) {
  Level& level = level_;
  auto made =
      make<MenuItemImage>(level.engine(), name, file, file,
                          [&level, action](MenuItemImage* sender) { (level.*action)(sender); });
  made->setTag(tag);
  made->setScale((level.scale_x + level.scale_y) / 2);
  return made;
}

void SettingsMenu::build() {
  auto settings = makeItem("settings_item", "setting.png", 1001, &Level::settings_Action);
  auto home = makeItem("home_item", "home.png", 1002, &Level::HomeMethod);
  auto music = makeItem("music_item", "music_on.png", 1003, &Level::IsSound);
  auto restart = makeItem("restart_item", "Refresh.png", 1004, &Level::restartgame);
  settings->setPosition(level_.at(kSettingsOffset.x, kSettingsOffset.y));
  home->setPosition(level_.at(kHomeOffset.x, kHomeOffset.y));
  music->setPosition(level_.at(kMusicOffset.x, kMusicOffset.y));
  restart->setPosition(level_.at(kRestartOffset.x, kRestartOffset.y));
  // The plain pointers are taken before the moves below, which leave the four unique_ptrs empty.
  gear_ = settings.get();
  home_ = home.get();
  music_ = music.get();
  restart_ = restart.get();
  std::vector<std::unique_ptr<MenuItemImage>> items;
  items.push_back(std::move(restart));
  items.push_back(std::move(music));
  items.push_back(std::move(home));
  items.push_back(std::move(settings));
  menu_ = level_.addChild(make<Menu>(level_.engine(), "settings_menu", std::move(items)), 9);
  // The three items were placed at their open spots, so the menu starts by sliding shut. This
  // needs the pointers set above.
  fold();
}

// Applies MUSIC without changing it, and counts any value but 1 as off. It needs build() to have
// run, since it sets the music item's picture.
void SettingsMenu::syncMusic() {
  if (MUSIC == 1) {
    level_.engine().audio().resumeBackgroundMusic();
    music_->setNormalImage("music_on.png");
    level_.engine().audio().setEffectsVolume(5.0f);  // the audio engine takes this as full volume
  } else {
    music_->setNormalImage("music_off.png");
    level_.engine().audio().pauseBackgroundMusic();
    level_.engine().audio().setEffectsVolume(0);
  }
  showMutedMark();
}

// The items stop taking touches at once, before the half-second slide ends on the gear's spot. The
// gear is left out of the loop, so folding does not disable it.
void SettingsMenu::fold() {
  for (MenuItemImage* item : {home_, music_, restart_}) {
    item->setEnabled(false);
    item->runAction(moveTo(0.5f, level_.at(kSettingsOffset.x, kSettingsOffset.y)));
  }
  closed_ = 1;
}

// Positions and `closed_` stay as they are, so an open menu is still open once touches come back.
void SettingsMenu::setEnabled(bool enabled) {
  for (MenuItemImage* item : {gear_, home_, restart_, music_}) {
    item->setEnabled(enabled);
  }
}

void SettingsMenu::toggle() {
  level_.engine().log().debugf(level_.className().c_str(), "tag=%d", int(closed_));
  level_.TapSound();
  if (!closed_) {
    fold();
    return;
  }
  // The items take touches as soon as they start to slide out.
  const std::pair<MenuItemImage*, Vec2> unfold[] = {
      {home_, kHomeOffset}, {music_, kMusicOffset}, {restart_, kRestartOffset}};
  for (const auto& [item, offset] : unfold) {
    item->runAction(moveTo(0.5f, level_.at(offset.x, offset.y)));
    item->setEnabled(true);
  }
  // Set as the slide starts, not when it ends, so a second tap within that half second already
  // folds the items again.
  closed_ = 0;
}

// Flips MUSIC between 0 and 1 and applies the result in the same call, so no syncMusic() is needed
// afterwards.
void SettingsMenu::switchSound() {
  level_.TapSound_2();  // heard when switching off, not when switching on
  if (MUSIC == 0) {
    music_->setNormalImage("music_on.png");
    level_.engine().audio().resumeBackgroundMusic();
    level_.engine().audio().setEffectsVolume(5.0f);
    MUSIC = 1;
  } else {
    music_->setNormalImage("music_off.png");
    level_.engine().audio().pauseBackgroundMusic();
    level_.engine().audio().setEffectsVolume(0);
    MUSIC = 0;
  }
  // Comes last, when MUSIC already holds its new value.
  showMutedMark();
}

}  // namespace cradle
