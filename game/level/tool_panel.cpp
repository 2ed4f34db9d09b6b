// The two-page tool panel along the bottom edge and its arrows.
#include <cmath>

#include "engine/action/action.h"
#include "game/level/level.h"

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
