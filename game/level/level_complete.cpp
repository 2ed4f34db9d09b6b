// The level-complete popup (level_complete.h) and the way on to the next level.
#include "game/level/level_complete.h"

#include "engine/scene/menu.h"
#include "game/level/level.h"
#include "game/shared/ad_call_jni.h"
#include "game/shared/game_state.h"
#include "game/shared/navigation.h"
#include "game/shared/scene_pictures.h"

namespace cradle {

using namespace engine;

void LevelCompletePopup::open() {
  if (menu_) return;  // one popup, whatever brought the card up again meanwhile
  level_.endPlay();
  // The finger down is cancelled, and a tool a step had taken goes home as well.
  level_.holdTouches(Hold::kPopup);
  level_.tools_.release();
  level_.parkOffScreen(level_.hint_hand);
  level_.playClick("level_complete.mp3");
  duckMusic();
  level_.settings_.setEnabled(false);
  backdrop_ = level_.addBackdrop("lc_bg", "lc_bg.png", 200);
  frame_ = level_.addSprite("lc_frame", "lc_frame.png", 384, 512, 200);
  addMenu();
  const int number = level_.levelNumber();
  if (!isLastLevel(number)) prefetchLevel(level_.engine(), number + 1);
}

void LevelCompletePopup::addMenu() {
  Level& level = level_;
  auto button = [&level](const char* name, const char* file, Vec2 offset,
                         void (Level::*action)(MenuItemImage*)) {
    auto item = make<MenuItemImage>(level.engine(), name, file, file,
                                    [&level, action](MenuItemImage* s) { (level.*action)(s); });
    item->setPosition(level.at(offset.x, offset.y));
    item->setScale(level.scale_x, level.scale_y);
    return item;
  };
  // The last level has no next button, so its two buttons close up around the centre.
  const bool next = !isLastLevel(level.levelNumber());
  std::vector<std::unique_ptr<MenuItemImage>> items;
  items.push_back(
      button("lc_home", "lc_home.png", {next ? -150.0f : -100.0f, -100}, &Level::HomeMethod));
  items.push_back(
      button("lc_reset", "lc_reset.png", {next ? 0.0f : 100.0f, -100}, &Level::restartgame));
  if (next) items.push_back(button("lc_next", "lc_next.png", {150, -100}, &Level::Next_Level));
  home_ = items[0].get();
  replay_ = items[1].get();
  next_ = next ? items[2].get() : nullptr;
  menu_ = level.addChild(make<Menu>(level.engine(), "lc_menu", std::move(items)), 200);
}

void LevelCompletePopup::offerButtons(std::vector<Touchable>& places) const {
  for (const Node* item : {static_cast<const Node*>(next_), static_cast<const Node*>(replay_),
                           static_cast<const Node*>(home_)}) {
    level_.offer(places, item);
  }
}

// The tune steps back to a third of its loudness under the jingle, and comes back when the
// child moves on from the popup.
void LevelCompletePopup::duckMusic() {
  if (MUSIC != 1) return;
  level_.engine().audio().setMusicVolume(kMusicUnderJingle);
  music_ducked_ = true;
}

void LevelCompletePopup::raiseMusic() {
  if (!music_ducked_) return;
  music_ducked_ = false;
  level_.engine().audio().setMusicVolume(1);
}

void Level::lc(float) {
  popup_.open();
}

void Level::Next_Level(MenuItemImage*) {
  popup_.raiseMusic();
  AdCall_Jni::showFullScreenAd(engine().host(), engine().log());
  TapSound_2();
  replaceWith(createLevelScene(engine(), levelNumber() + 1));
}

}  // namespace cradle
