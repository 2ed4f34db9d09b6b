// The two-page tool panel along the bottom edge and its arrows (tool_panel.h).
#include "game/level/tool_panel.h"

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

// What the panel holds or sends out shows, and is touched, wherever the strip goes: the
// strip, its arrows, the icons with their badges, the tools' held sprites and the hint hand.
void ToolPanel::letReachSafeArea() {
  const auto reach = [](Node* n, const auto& self) -> void {
    n->setReachesSafeArea(true);
    for (const auto& child : n->children()) self(child.get(), self);
  };
  for (Sprite* n : {strip_, next_, prev_, level_.hint_hand}) {
    if (n) reach(n, reach);
  }
  for (const Icon& icon : icons_) reach(icon.sprite, reach);
  for (const ToolSpec& tool : level_.tools_.all()) {
    for (const Follow& f : tool.follow) reach(level_.node(f.node), reach);
  }
}

void ToolPanel::fit() {
  if (!reaching_) letReachSafeArea();
  reaching_ = true;
  const float drop = stripDrop(level_.engine().director().view());
  if (drop == drop_) return;
  lower(drop - drop_);
  drop_ = drop;
  level_.idle_.stop();  // its hand set out from where the icons were
}

// Down by `by` design points (up when negative): the strip, the arrows, every icon's slot, and
// the icons in them; a tool in the hand goes home to its new slot, a page turning lands at once.
void ToolPanel::lower(float by) {
  const Vec2 step = level_.at(0, by);
  for (Sprite* n : {strip_, next_, prev_}) {
    if (n) n->setPosition(n->position() + step);
  }
  const ToolSpec* held = level_.tools_.held();
  const auto in_hand = [held](const Node* n) {
    if (!held) return false;
    for (const Follow& f : held->follow) {
      if (std::string_view(f.node) == n->name()) return true;
    }
    return false;
  };
  const bool turning = level_.isScheduled("Touch_resume");
  for (Icon& icon : icons_) {
    Sprite* n = icon.sprite;
    const float was = level_.at(icon.spot).y;
    icon.spot.y += by;
    if (in_hand(n)) continue;
    if (turning && n->moving()) {
      Level::setDown(n, slotNow(icon, page_));
    } else if (std::abs(n->position().y - was) < 0.5f) {
      n->setPosition(n->position() + step);  // in the strip, on its page or waiting beside it
    }
  }
}

void Level::Phase_2_show(float) {
  panel_.show(2);
}

void Level::Phase_1_show(float) {
  panel_.show(1);
}

}  // namespace cradle
