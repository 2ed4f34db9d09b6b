// Building a level's scene from its table, and finding its nodes by name.
#include "engine/core/check.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

void Level::buildTable(std::span<const SceneRow> rows) {
  for (const SceneRow& row : rows) addRow(row);
}

// Marker rows return from inside the switch, so their look and name are never applied here; the
// other kinds leave a node in `made` for the steps below.
void Level::addRow(const SceneRow& row) {
  Node* made = nullptr;
  switch (row.kind) {
    case RowKind::kBackground:
      made = addBackdrop(row.name, row.file);
      break;
    case RowKind::kSprite:
      made = addSprite(row.name, row.file, row.at.x, row.at.y, row.z);
      break;
    case RowKind::kHitBox:
      made = addHitBox(row);
      break;
    case RowKind::kParticles:
      made = addParticles(row.name, row.file, row.at.x, row.at.y, row.z);
      break;
    case RowKind::kPanelIcon:
      made = panel_.addIcon(row);
      break;
    case RowKind::kPanelStrip:
      return panel_.addStrip();
    case RowKind::kNotesIcon:
      return card_.addNotesIcon();
    case RowKind::kArrows:
      return panel_.addArrows();
    case RowKind::kHintHand:
      return addHintHand();
    case RowKind::kCard:
      return card_.add();
  }
  // A hidden node has its visibility switched off, while a clear one stays visible at opacity 0,
  // so raising its opacity is enough to show it.
  if (row.look == Look::kHidden) made->setVisible(false);
  if (row.look == Look::kClear) made->setOpacity(0);
  keepName(row.name, made);
}

// Names must be unique within a level: the check runs before the store, because a second node of
// the same name would replace the first in the map.
void Level::keepName(const char* name, Node* made) {
  ENGINE_CHECK(!named_.contains(name), className(),
               std::string("two nodes of its scene table are named ") + name);
  named_[name] = made;
}

// The row's z is not read, since -1 is fixed here. A row scale of 2 with layer factors 1.5 and
// 1.25 gives 3 across and 2.5 up.
Sprite* Level::addHitBox(const SceneRow& row) {
  Sprite* box = addSprite(row.name, row.file, row.at.x, row.at.y, -1);
  box->setScale(row.scale * scale_x, row.scale * scale_y);
  return box;
}

Node* Level::node(std::string_view name) const {
  auto found = named_.find(std::string(name));
  // A step naming a node its scene never made: stop here, not with a null pointer later.
  ENGINE_CHECK(found != named_.end(), className(),
               "its scene table has no node named " + std::string(name));
  return found->second;
}

// The cast is unchecked, so ask only for names whose row made a Sprite; an unknown name already
// stops in node().
Sprite* Level::sprite(std::string_view name) const {
  return static_cast<Sprite*>(node(name));
}

}  // namespace cradle
