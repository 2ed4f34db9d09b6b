// The two-page tool panel along a level's bottom edge: the strip, the tools' icons each on its
// page, and the arrows that slide the other page in (`Phase_1_show`, `Phase_2_show`), holding
// the level's touches for the second the slide takes (`Touch_pause`, `Touch_resume`). What an
// icon shows of its tools (ready, used, locked) is tool_looks.cpp. The scene graph owns its
// nodes; it keeps pointers to them and the `panel_page` and `page_turn` flags the level dumps.
#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "game/level/level_fields.h"
#include "game/level/level_piece.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace cradle {

struct SceneRow;

class ToolPanel : LevelPiece {
 public:
  struct Icon {
    engine::Sprite* sprite;
    int page;
    engine::Vec2 spot;  // design point on its own page
  };

  ToolPanel(Level& level, FieldList& fields)
      : LevelPiece(level), page_(fields, "panel_page", 1), turn_(fields, "page_turn") {}

  // The scene table's rows: the strip, an icon (on its page, or waiting beside the frame for
  // page 2), the arrows.
  void addStrip();
  engine::Sprite* addIcon(const SceneRow& row);
  void addArrows();

  // The page on show, 1 or 2.
  int page() const { return page_; }
  // The panel's icon `n`, or nullptr for a node that is none.
  const Icon* icon(const engine::Node* n) const;
  // An icon still sliding with the panel is no target.
  bool sliding(const engine::Node* n) const;
  // Whether the icon is in its slot on the page it belongs to now, shown.
  bool inSlot(const engine::Node* n) const;
  // The arrow that turns to `page`.
  engine::Sprite* arrowTo(int page) const;
  // A touch on an arrow turns the page.
  void answerArrows();
  // The slide to `page`, its sound and its touches held, and the arrows once it has landed.
  void show(int page);
  void landed();

 private:
  void turn(engine::Sprite* arrow, int turn);
  void slideIcons(int page_on_show);
  engine::Vec2 slotNow(const Icon& icon, int page_on_show) const;
  Flag page_;  // panel_page
  Flag turn_;  // page_turn: 1 after the next arrow, 2 after the previous one
  engine::Sprite* strip_ = nullptr;
  engine::Sprite* next_ = nullptr;
  engine::Sprite* prev_ = nullptr;
  std::vector<Icon> icons_;
};

}  // namespace cradle
