// What the panel tells a child about each tool before it is dragged: a tool that has done
// its work is drawn dimmed, and one that is not allowed yet answers a touch with a short
// wobble and a soft knock, so a drag that can do nothing never meets silence. None of this
// changes what a tool does.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/action/action.h"
#include "game/level/level.h"
#include "game/shared/game_state.h"

namespace cradle {

using namespace engine;

namespace {

constexpr int kDimmedOpacity = 110;
constexpr float kWobbleDegrees = 9;
constexpr float kKnockGain = 0.8f;
// The padlock sits on the icon's top right corner, a little inside it.
constexpr Vec2 kBadgeInset{10, 10};

}  // namespace

// Every frame: a gate seen open once and closed now means the tool has been used.
void Level::update(float dt) {
  fitPanel();  // the window may have changed size or turned
  updateTapPlay(dt);
  for (std::size_t i = 0; i < tools_.size(); ++i) {
    if (gateOpen(tools_[i])) looks_[i].opened = true;
  }
  for (const ToolSpec& tool : tools_) {
    const char* icon = tool.icons.front();
    const ToolLook look = iconLook(icon);
    Node* n = node(icon);
    n->setOpacity(look == ToolLook::kUsed ? kDimmedOpacity : 255);
    if (Node* badge = n->find("lock_badge")) badge->setVisible(look == ToolLook::kLocked);
  }
  watchIdle();
}

// Every tool's icon carries a padlock, shown while the tool is not allowed yet, so the child
// sees "not now" before touching it. It is the icon's child: it slides and hides with it.
void Level::addLockBadges() {
  for (const ToolSpec& tool : tools_) {
    Node* icon = node(tool.icons.front());
    if (icon->find("lock_badge")) continue;  // two tools of one icon
    const Size size = icon->contentSize();
    Sprite* badge = icon->addChild(make<Sprite>(engine(), "lock_badge", "lock_badge.png"), 1);
    badge->setPosition(size.width - kBadgeInset.x, size.height - kBadgeInset.y);
    badge->setVisible(false);
  }
}

// An icon that several tools share (two socks) is ready while any of them is, used only
// once all of them are.
Level::ToolLook Level::iconLook(std::string_view icon) const {
  bool any = false, all_used = true;
  for (std::size_t i = 0; i < tools_.size(); ++i) {
    const ToolSpec& tool = tools_[i];
    if (std::find(tool.icons.begin(), tool.icons.end(), icon) == tool.icons.end()) continue;
    any = true;
    if (gateOpen(tool)) return ToolLook::kReady;
    all_used = all_used && looks_[i].opened;
  }
  if (!any) return ToolLook::kReady;
  return all_used ? ToolLook::kUsed : ToolLook::kLocked;
}

// A touch on an icon whose tool is not allowed yet: the icon shakes its head.
void Level::refuseLockedTool() {
  for (const ToolSpec& tool : tools_) {
    if (panel_page != tool.page) continue;
    for (const char* icon : tool.icons) {
      if (!touched(icon) || iconLook(icon) != ToolLook::kLocked) continue;
      Node* n = node(icon);
      n->runAction(sequence(rotateTo(0.06f, kWobbleDegrees), rotateTo(0.12f, -kWobbleDegrees),
                            rotateTo(0.06f, 0)));
      if (MUSIC == 1) engine().audio().playEffect("knock.mp3", false, 1.0f, 0.0f, kKnockGain);
      return;
    }
  }
}

void Level::describeToolLooks(nlohmann::json& fields) const {
  nlohmann::json looks = nlohmann::json::object();
  for (const ToolSpec& tool : tools_) {
    const ToolLook look = iconLook(tool.icons.front());
    looks[tool.icons.front()] = look == ToolLook::kReady  ? "ready"
                                : look == ToolLook::kUsed ? "used"
                                                          : "locked";
  }
  fields["tool_looks"] = looks;
}

}  // namespace cradle
