// The settings button in the upper left corner, with home, music and restart folded beneath.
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
constexpr Vec2 kHomeOffset{-300, 150};
constexpr Vec2 kMusicOffset{-300, 0};
constexpr Vec2 kRestartOffset{-300, -150};

}  // namespace

std::unique_ptr<MenuItemImage> Level::settingsItem(const char* name, const char* file, int tag,
                                                   void (Level::*action)(MenuItemImage*)) {
  auto item =
      make<MenuItemImage>(engine(), name, file, file,
                          [this, action](MenuItemImage* sender) { (this->*action)(sender); });
  item->setTag(tag);
  item->setScale((scale_x + scale_y) / 2);
  return item;
}

void Level::buildSettingsMenu() {
  auto settings = settingsItem("settings_item", "setting.png", 1001, &Level::settings_Action);
  auto home = settingsItem("home_item", "home.png", 1002, &Level::HomeMethod);
  auto music = settingsItem("music_item", "music_on.png", 1003, &Level::IsSound);
  auto restart = settingsItem("restart_item", "Refresh.png", 1004, &Level::restartgame);
  settings->setPosition(at(kSettingsOffset.x, kSettingsOffset.y));
  home->setPosition(at(kHomeOffset.x, kHomeOffset.y));
  music->setPosition(at(kMusicOffset.x, kMusicOffset.y));
  restart->setPosition(at(kRestartOffset.x, kRestartOffset.y));
  settings_item = settings.get();
  home_item = home.get();
  music_item = music.get();
  restart_item = restart.get();
  std::vector<std::unique_ptr<MenuItemImage>> items;
  items.push_back(std::move(restart));
  items.push_back(std::move(music));
  items.push_back(std::move(home));
  items.push_back(std::move(settings));
  settings_menu = addChild(make<Menu>(engine(), "settings_menu", std::move(items)), 9);
  foldSettings();
}

void Level::syncMusic() {
  if (MUSIC == 1) {
    engine().audio().resumeBackgroundMusic();
    music_item->setNormalImage("music_on.png");
    engine().audio().setEffectsVolume(5.0f);  // the audio engine takes this as full volume
  } else {
    music_item->setNormalImage("music_off.png");
    engine().audio().pauseBackgroundMusic();
    engine().audio().setEffectsVolume(0);
  }
  showMutedMark();
}

void Level::foldSettings() {
  for (MenuItemImage* item : {home_item, music_item, restart_item}) {
    item->setEnabled(false);
    item->runAction(moveTo(0.5f, at(kSettingsOffset.x, kSettingsOffset.y)));
  }
  settings_closed = 1;
}

void Level::setSettingsEnabled(bool enabled) {
  for (MenuItemImage* item : {settings_item, home_item, restart_item, music_item}) {
    item->setEnabled(enabled);
  }
}

void Level::settings_Action(MenuItemImage*) {
  engine().log().debugf(className().c_str(), "tag=%d", int(settings_closed));
  TapSound();
  if (!settings_closed) {
    foldSettings();
    return;
  }
  // The items take touches as soon as they start to slide out.
  const std::pair<MenuItemImage*, Vec2> unfold[] = {
      {home_item, kHomeOffset}, {music_item, kMusicOffset}, {restart_item, kRestartOffset}};
  for (const auto& [item, offset] : unfold) {
    item->runAction(moveTo(0.5f, at(offset.x, offset.y)));
    item->setEnabled(true);
  }
  settings_closed = 0;
}

void Level::IsSound(MenuItemImage*) {
  TapSound_2();  // heard when switching off, not when switching on
  if (MUSIC == 0) {
    music_item->setNormalImage("music_on.png");
    engine().audio().resumeBackgroundMusic();
    engine().audio().setEffectsVolume(5.0f);
    MUSIC = 1;
  } else {
    music_item->setNormalImage("music_off.png");
    engine().audio().pauseBackgroundMusic();
    engine().audio().setEffectsVolume(0);
    MUSIC = 0;
  }
  showMutedMark();
}

void Level::HomeMethod(MenuItemImage*) {
  raiseMusic();  // the popup's home is this one too
  TapSound_2();
  replaceWith(createLevelSelectScene(engine()));
}

void Level::restartgame(MenuItemImage*) {
  raiseMusic();
  TapSound_2();
  replaceWith(createLevelScene(engine(), levelNumber()));
}

}  // namespace cradle
