// What the panel tells a child about each tool before it is dragged (tool_looks.h).
#include "game/level/tool_looks.h"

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
void ToolLooks::update() {
  const std::vector<ToolSpec>& tools = level_.tools_.all();
  for (std::size_t i = 0; i < tools.size(); ++i) {
    if (gateOpen(tools[i])) opened_[i] = true;
  }
  for (const ToolSpec& tool : level_.tools_.all()) {
    const char* icon = tool.icons.front();
    const Look look = iconLook(icon);
    Node* n = level_.node(icon);
    n->setOpacity(look == Look::kUsed ? kDimmedOpacity : 255);
    if (Node* badge = n->find("lock_badge")) badge->setVisible(look == Look::kLocked);
  }
}

// Every tool's icon carries a padlock, shown while the tool is not allowed yet, so the child
// sees "not now" before touching it. It is the icon's child: it slides and hides with it.
void ToolLooks::addBadges() {
  for (const ToolSpec& tool : level_.tools_.all()) {
    Node* icon = level_.node(tool.icons.front());
    if (icon->find("lock_badge")) continue;  // two tools of one icon
    const Size size = icon->contentSize();
    Sprite* badge =
        icon->addChild(make<Sprite>(level_.engine(), "lock_badge", "lock_badge.png"), 1);
    badge->setPosition(size.width - kBadgeInset.x, size.height - kBadgeInset.y);
    badge->setVisible(false);
  }
}

// An icon that several tools share (two socks) is ready while any of them is, used only
// once all of them are.
ToolLooks::Look ToolLooks::iconLook(std::string_view icon) const {
  bool any = false, all_used = true;
  for (std::size_t i = 0; i < level_.tools_.all().size(); ++i) {
    const ToolSpec& tool = level_.tools_.all()[i];
    if (std::find(tool.icons.begin(), tool.icons.end(), icon) == tool.icons.end()) continue;
    any = true;
    if (gateOpen(tool)) return Look::kReady;
    all_used = all_used && opened_[i];
  }
  if (!any) return Look::kReady;
  return all_used ? Look::kUsed : Look::kLocked;
}

// A touch on an icon whose tool is not allowed yet: the icon shakes its head.
void ToolLooks::refuseLocked() {
  for (const ToolSpec& tool : level_.tools_.all()) {
    if (level_.panel_.page() != tool.page) continue;
    for (const char* icon : tool.icons) {
      if (!level_.touched(icon) || iconLook(icon) != Look::kLocked) continue;
      Node* n = level_.node(icon);
      n->runAction(sequence(rotateTo(0.06f, kWobbleDegrees), rotateTo(0.12f, -kWobbleDegrees),
                            rotateTo(0.06f, 0)));
      if (MUSIC == 1)
        level_.engine().audio().playEffect("knock.mp3", false, 1.0f, 0.0f, kKnockGain);
      return;
    }
  }
}

void ToolLooks::describe(nlohmann::json& fields) const {
  nlohmann::json looks = nlohmann::json::object();
  for (const ToolSpec& tool : level_.tools_.all()) {
    const Look look = iconLook(tool.icons.front());
    looks[tool.icons.front()] = look == Look::kReady  ? "ready"
                                : look == Look::kUsed ? "used"
                                                      : "locked";
  }
  fields["tool_looks"] = looks;
}

}  // namespace cradle
