// What every named piece of the level framework (the panel, the card, the settings menu, the
// popup, ...) is built on: the level it belongs to, by reference. A piece is a member of its
// level, made and gone with it, so it is never copied and never outlives the scene.
#pragma once

namespace cradle {

class Level;

class LevelPiece {
 protected:
  explicit LevelPiece(Level& level) : level_(level) {}
  LevelPiece(const LevelPiece&) = delete;
  LevelPiece& operator=(const LevelPiece&) = delete;
  ~LevelPiece() = default;

  Level& level_;
};

}  // namespace cradle
