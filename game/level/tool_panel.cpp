// The two-page tool panel along the bottom edge and its arrows (tool_panel.h).
#include "game/level/tool_panel.h"

#include <cmath>

#include "engine/action/action.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

namespace {

constexpr float kPageWidth = 768;
constexpr float kSlideSeconds = 1;

}  // namespace

void ToolPanel::addStrip() {
  strip_ = level_.addSprite("panel_strip", "Panal.png", 384, 85, level_.config_.strip_z);
  strip_->setBleeds(true);  // the bar runs on to the window's sides and bottom edge
}

Sprite* ToolPanel::addIcon(const SceneRow& row) {
  Vec2 start = row.page == 1 ? row.at : Vec2{row.at.x + kPageWidth, row.at.y};
  if (row.has_start) start = row.start;
  Sprite* icon = level_.addSprite(row.name, row.file, start.x, start.y, row.z);
  level_.makeButton(icon);
  icons_.push_back({icon, row.page, row.at});
  return icon;
}

const ToolPanel::Icon* ToolPanel::icon(const Node* n) const {
  for (const Icon& icon : icons_)
    if (icon.sprite == n) return &icon;
  return nullptr;
}

bool ToolPanel::sliding(const Node* n) const {
  return icon(n) && n->moving();
}

void ToolPanel::addArrows() {
  next_ = level_.addSprite("next_button", "next_btn.png", 729.43f, 83.70f, 100);
  prev_ = level_.addSprite("prev_button", "prev_btn.png", 39.57f, 83.70f, 100);
  prev_->setOpacity(100);
  level_.makeButton(next_);
  level_.makeButton(prev_);
}

Sprite* ToolPanel::arrowTo(int page) const {
  return page == 2 ? next_ : prev_;
}

void ToolPanel::answerArrows() {
  if (level_.touched(next_)) turn(next_, 1);
  if (level_.touched(prev_)) turn(prev_, 2);
}

// Touches are held from the tap; the slide starts with the next frame, and its second is
// counted from there, so touches come back as the icons land however long the tap's frame.
void ToolPanel::turn(Sprite* arrow, int turn) {
  level_.pulse(arrow);
  turn_ = turn;
  Level& level = level_;
  if (turn == 1) {
    level.scheduleOnce("Phase_2_show", 0, [&level](float dt) { level.Phase_2_show(dt); });
  } else {
    level.scheduleOnce("Phase_1_show", 0, [&level](float dt) { level.Phase_1_show(dt); });
  }
  level.holdTouches(Hold::kPageTurn);
}

void ToolPanel::show(int page) {
  level_.TapSound();
  page_ = page;
  slideIcons(page);
  level_.Touch_pause();
}

// The dimmed arrow is the one pointing at the page already on show.
void ToolPanel::landed() {
  if (turn_ == 1) {
    next_->setOpacity(100);
    prev_->setOpacity(255);
  } else if (turn_ == 2) {
    next_->setOpacity(255);
    prev_->setOpacity(100);
  }
}

// Where the icon's slot is with `page_on_show` on show: on the frame, or a page to the side.
Vec2 ToolPanel::slotNow(const Icon& icon, int page_on_show) const {
  float shift = 0;
  if (icon.page != page_on_show) shift = icon.page == 1 ? -kPageWidth : kPageWidth;
  return level_.at(icon.spot.x + shift, icon.spot.y);
}

bool ToolPanel::inSlot(const Node* n) const {
  const Icon* slot = icon(n);
  if (!slot) return false;
  const Vec2 home = slotNow(*slot, page_);
  const Vec2 p = n->position();
  return n->visible() && std::abs(p.x - home.x) <= 0.5f && std::abs(p.y - home.y) <= 0.5f;
}

// Icons coming into view swing at both ends; icons leaving overshoot at the end only.
void ToolPanel::slideIcons(int page_on_show) {
  for (const Icon& icon : icons_) {
    auto move = moveTo(kSlideSeconds, slotNow(icon, page_on_show));
    icon.sprite->runAction(icon.page == page_on_show ? easeBackInOut(std::move(move))
                                                     : easeBackOut(std::move(move)));
  }
  Level& level = level_;
  level.scheduleOnce("Touch_resume", kSlideSeconds, [&level](float dt) { level.Touch_resume(dt); });
}

void Level::Phase_2_show(float) {
  panel_.show(2);
}

void Level::Phase_1_show(float) {
  panel_.show(1);
}

}  // namespace cradle
