// A level's settings menu: the gear in the upper left corner with home, music and restart
// folded beneath it (settings_menu.cpp), and the child lock's gates on it
// (child_lock_gates.cpp): while the lock is on, the gear opens only with a grown-up's hold and
// the lock beside it takes the lock off; the muted mark on the gear shows the sound is off.
// The scene graph owns its nodes; it keeps pointers to them, and the `settings_closed` flag
// the level dumps.
#pragma once

#include <memory>

#include "game/level/level_fields.h"
#include "game/level/level_piece.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

namespace cradle {

class SettingsMenu : LevelPiece {
 public:
  SettingsMenu(Level& level, FieldList& fields)
      : LevelPiece(level), closed_(fields, "settings_closed", 1) {}

  // The gear and its items, folded; then the lock's gates and the muted mark.
  void build();
  void addGrownUpGates();
  // The music and the effects as the sound flag says, and the music item's picture with them.
  void syncMusic();
  bool folded() const { return closed_ == 1; }
  void fold();
  // The gear folds its items out, or in when they are out.
  void toggle();
  // The sound flag switched, with the music and the effects.
  void switchSound();
  // Whether the gear and its items take touches (not under the card or the popup).
  void setEnabled(bool enabled);

 private:
  std::unique_ptr<engine::MenuItemImage> makeItem(const char* name, const char* file, int tag,
                                                  void (Level::*action)(engine::MenuItemImage*));
  void showMutedMark();
  Flag closed_;  // settings_closed: 1 while the items are folded
  engine::Menu* menu_ = nullptr;
  engine::MenuItemImage* gear_ = nullptr;
  engine::MenuItemImage* home_ = nullptr;
  engine::MenuItemImage* music_ = nullptr;
  engine::MenuItemImage* restart_ = nullptr;
  engine::Sprite* muted_mark_ = nullptr;   // on the gear while the sound is off
  engine::Sprite* lock_button_ = nullptr;  // beside it while the child lock is on
};

}  // namespace cradle
