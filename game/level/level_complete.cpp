// The level-complete popup and the way on to the next level.
#include "engine/scene/menu.h"
#include "game/level/level.h"
#include "game/shared/ad_call_jni.h"
#include "game/shared/game_state.h"
#include "game/shared/navigation.h"
#include "game/shared/scene_pictures.h"

namespace cradle {

using namespace engine;

void Level::lc(float) {
  if (lc_menu) return;  // one popup, whatever brought the card up again meanwhile
  endPlay();
  // The finger down is cancelled, and a tool a step had taken goes home as well.
  holdTouches(Hold::kPopup);
  releaseTool();
  parkOffScreen(hint_hand);
  playClick("level_complete.mp3");
  duckMusic();
  setSettingsEnabled(false);
  lc_bg = addBackdrop("lc_bg", "lc_bg.png", 200);
  lc_frame = addSprite("lc_frame", "lc_frame.png", 384, 512, 200);
  addPopupMenu();
  if (!isLastLevel(levelNumber())) prefetchLevel(engine(), levelNumber() + 1);
}

void Level::addPopupMenu() {
  auto button = [this](const char* name, const char* file, Vec2 offset,
                       void (Level::*action)(MenuItemImage*)) {
    auto item = make<MenuItemImage>(engine(), name, file, file,
                                    [this, action](MenuItemImage* s) { (this->*action)(s); });
    item->setPosition(at(offset.x, offset.y));
    item->setScale(scale_x, scale_y);
    return item;
  };
  // The last level has no next button, so its two buttons close up around the centre.
  const bool next = !isLastLevel(levelNumber());
  std::vector<std::unique_ptr<MenuItemImage>> items;
  items.push_back(
      button("lc_home", "lc_home.png", {next ? -150.0f : -100.0f, -100}, &Level::HomeMethod));
  items.push_back(
      button("lc_reset", "lc_reset.png", {next ? 0.0f : 100.0f, -100}, &Level::restartgame));
  if (next) items.push_back(button("lc_next", "lc_next.png", {150, -100}, &Level::Next_Level));
  lc_home = items[0].get();
  lc_reset = items[1].get();
  lc_next = next ? items[2].get() : nullptr;
  lc_menu = addChild(make<Menu>(engine(), "lc_menu", std::move(items)), 200);
}

// The jingle is in another key than the lullaby: the tune steps back to a third of its loudness
// under it, and comes back when the child moves on from the popup.
void Level::duckMusic() {
  if (MUSIC != 1) return;
  engine().audio().setMusicVolume(kMusicUnderJingle);
  music_ducked_ = true;
}

void Level::raiseMusic() {
  if (!music_ducked_) return;
  music_ducked_ = false;
  engine().audio().setMusicVolume(1);
}

void Level::Next_Level(MenuItemImage*) {
  raiseMusic();
  AdCall_Jni::showFullScreenAd(engine().host(), engine().log());
  TapSound_2();
  replaceWith(createLevelScene(engine(), levelNumber() + 1));
}

}  // namespace cradle
