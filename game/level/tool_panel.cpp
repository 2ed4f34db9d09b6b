// The two-page tool panel along the bottom edge (the safe area's, on a tall phone) and its
// arrows.
#include <cmath>
#include <string_view>

#include "engine/action/action.h"
#include "game/level/level.h"
#include "game/level/strip_placement.h"

namespace cradle {

using namespace engine;

namespace {

constexpr float kPageWidth = 768;
constexpr float kSlideSeconds = 1;

}  // namespace

void Level::addPanelStrip() {
  panel_strip = addSprite("panel_strip", "Panal.png", 384, 85, config_.strip_z);
  panel_strip->setBleeds(true);  // the bar runs on to the window's sides and bottom edge
}

Sprite* Level::addPanelIcon(const SceneRow& row) {
  Vec2 start = row.page == 1 ? row.at : Vec2{row.at.x + kPageWidth, row.at.y};
  if (row.has_start) start = row.start;
  Sprite* icon = addSprite(row.name, row.file, start.x, start.y, row.z);
  makeButton(icon);
  icons_.push_back({icon, row.page, row.at});
  return icon;
}

const Level::PanelIcon* Level::panelIcon(const Node* n) const {
  for (const PanelIcon& icon : icons_)
    if (icon.sprite == n) return &icon;
  return nullptr;
}

void Level::addArrows() {
  next_button = addSprite("next_button", "next_btn.png", 729.43f, 83.70f, 100);
  prev_button = addSprite("prev_button", "prev_btn.png", 39.57f, 83.70f, 100);
  prev_button->setOpacity(100);
  makeButton(next_button);
  makeButton(prev_button);
}

// What the panel holds or sends out shows, and is touched, wherever the strip goes: the
// strip, its arrows, the icons with their badges, the held tools and the hint hand.
void Level::letReachSafeArea() {
  const auto reach = [](Node* n, const auto& self) -> void {
    n->setReachesSafeArea(true);
    for (const auto& child : n->children()) self(child.get(), self);
  };
  for (Node* n : {static_cast<Node*>(panel_strip), static_cast<Node*>(next_button),
                  static_cast<Node*>(prev_button), static_cast<Node*>(hint_hand)}) {
    if (n) reach(n, reach);
  }
  for (const PanelIcon& icon : icons_) reach(icon.sprite, reach);
  for (const ToolSpec& tool : tools_) {
    for (const Follow& f : tool.follow) reach(node(f.node), reach);
  }
}

void Level::fitPanel() {
  const float drop = stripDrop(engine().director().view());
  if (drop == panel_drop_) return;
  const float delta = drop - panel_drop_;
  const Vec2 by = at(0, delta);
  panel_drop_ = drop;
  for (Node* n : {static_cast<Node*>(panel_strip), static_cast<Node*>(next_button),
                  static_cast<Node*>(prev_button)}) {
    if (n) n->setPosition(n->position() + by);
  }
  const ToolSpec* held = heldTool();
  const auto in_hand = [held](const Node* n) {
    if (!held) return false;
    for (const Follow& f : held->follow) {
      if (std::string_view(f.node) == n->name()) return true;
    }
    return false;
  };
  for (PanelIcon& icon : icons_) {
    Sprite* n = icon.sprite;
    const float was = at(icon.spot).y;
    icon.spot.y += delta;
    if (in_hand(n)) continue;  // it goes home to the new place
    if (isScheduled("Touch_resume") && n->moving()) {
      // A page turning while the window turns lands at once.
      float shift = 0;
      if (icon.page != panel_page) shift = icon.page == 1 ? -kPageWidth : kPageWidth;
      setDown(n, at(icon.spot.x + shift, icon.spot.y));
    } else if (std::abs(n->position().y - was) < 0.5f) {
      n->setPosition(n->position() + by);  // in the strip, on its page or waiting beside it
    }
  }
  stopIdleHint();  // its hand set out from where the icons were
}

// Touches are held from the tap; the slide starts with the next frame, and its second is
// counted from there, so touches come back as the icons land however long the tap's frame.
void Level::turnPage(Sprite* arrow, int turn) {
  pulse(arrow);
  page_turn = turn;
  if (turn == 1) {
    scheduleOnce("Phase_2_show", 0, [this](float dt) { Phase_2_show(dt); });
  } else {
    scheduleOnce("Phase_1_show", 0, [this](float dt) { Phase_1_show(dt); });
  }
  holdTouches(Hold::kPageTurn);
}

void Level::Phase_2_show(float) {
  TapSound();
  panel_page = 2;
  slideIcons(2);
  Touch_pause();
}

void Level::Phase_1_show(float) {
  TapSound();
  panel_page = 1;
  slideIcons(1);
  Touch_pause();
}

bool Level::toolsHome() const {
  if (selected_tool != 0) return false;
  for (const ToolSpec& tool : tools_) {
    const Node* icon = node(tool.icons.front());
    const PanelIcon* slot = panelIcon(icon);
    if (!gateOpen(tool) || !slot || icon->moving()) continue;
    float shift = 0;
    if (slot->page != panel_page) shift = slot->page == 1 ? -kPageWidth : kPageWidth;
    const Vec2 home = at(slot->spot.x + shift, slot->spot.y);
    const Vec2 p = icon->position();
    if (!icon->visible() || std::abs(p.x - home.x) > 0.5f || std::abs(p.y - home.y) > 0.5f) {
      return false;
    }
  }
  return true;
}

// Icons coming into view swing at both ends; icons leaving overshoot at the end only.
void Level::slideIcons(int page_on_show) {
  for (const PanelIcon& icon : icons_) {
    float shift = 0;
    if (icon.page != page_on_show) shift = icon.page == 1 ? -kPageWidth : kPageWidth;
    auto move = moveTo(kSlideSeconds, at(icon.spot.x + shift, icon.spot.y));
    icon.sprite->runAction(shift == 0 ? easeBackInOut(std::move(move))
                                      : easeBackOut(std::move(move)));
  }
  scheduleOnce("Touch_resume", kSlideSeconds, [this](float dt) { Touch_resume(dt); });
}

}  // namespace cradle
