// The level-complete popup (`lc`): when the level's play is over, the jingle with the music
// stepped down under it, the sunburst and the frame, and the buttons home, replay and, but on
// the last level, next. The scene graph owns its nodes; it keeps pointers to them.
#pragma once

#include <vector>

#include "game/level/level_piece.h"
#include "game/shared/focus_ring.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

namespace cradle {

class LevelCompletePopup : LevelPiece {
 public:
  explicit LevelCompletePopup(Level& level) : LevelPiece(level) {}

  // Ends the level's play and opens the popup; once, whatever asks again.
  void open();
  bool showing() const { return menu_ != nullptr; }
  // Its buttons for the highlight: next first where there is one, then replay and home.
  void offerButtons(std::vector<Touchable>& places) const;
  // The music back to full, as the child moves on from the popup.
  void raiseMusic();

 private:
  void addMenu();
  void duckMusic();

  // The jingle is in another key than the lullaby: the tune steps back under it.
  static constexpr float kMusicUnderJingle = 1.0f / 3;
  bool music_ducked_ = false;
  engine::Sprite* backdrop_ = nullptr;  // lc_bg, the sunburst
  engine::Sprite* frame_ = nullptr;     // lc_frame
  engine::Menu* menu_ = nullptr;        // lc_menu
  engine::MenuItemImage* home_ = nullptr;
  engine::MenuItemImage* replay_ = nullptr;
  engine::MenuItemImage* next_ = nullptr;  // none on the last level
};

}  // namespace cradle
