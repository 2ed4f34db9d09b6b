// The checklist card (`list_show`, `list_out`): the notes icon that brings it up, the card
// with a tick for every finished task and each task's tool drawn in its tick box
// (card_pictures.cpp), and its close at any touch. While it shows it holds the level's touches
// and answers them itself. The scene graph owns its nodes; it keeps pointers to them and the
// `card_state` flag the level dumps.
#pragma once

#include <vector>

#include "game/level/level_fields.h"
#include "game/level/level_piece.h"

namespace engine {
class Sprite;
struct Touch;
}  // namespace engine

namespace cradle {

struct ToolSpec;

class ChecklistCard : LevelPiece {
 public:
  ChecklistCard(Level& level, FieldList& fields)
      : LevelPiece(level), state_(fields, "card_state", 1) {}

  // The scene table's rows: the notes icon (for a level whose config has one) and the card.
  void addNotesIcon();
  void add();
  // Each task's tool in its tick box, once the tools are known.
  void addPictures();
  bool showing() const { return state_ == 2; }
  const engine::Sprite* notesIcon() const { return notes_icon_; }
  const engine::Sprite* closeButton() const { return close_; }
  // The card comes up with the ticks of the tasks done, or goes.
  void show();
  void close();

 private:
  void listen();
  bool onTouched(const engine::Touch& touch);
  const char* pictureOf(const ToolSpec& tool) const;
  void placePictures(bool shown);
  Flag state_;  // card_state: 2 while the card shows, 1 while it does not
  engine::Sprite* notes_icon_ = nullptr;
  engine::Sprite* bg_ = nullptr;
  engine::Sprite* text_ = nullptr;
  engine::Sprite* close_ = nullptr;
  std::vector<engine::Sprite*> ticks_;
  // One per tick: the task's tool in its box; null for a task no tool has.
  std::vector<engine::Sprite*> pictures_;
};

}  // namespace cradle
