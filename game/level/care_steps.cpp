// The tools of a level's panel: picked in touch began, following the finger in touch moved,
// put back in touch ended (or when the system takes the touch away).
#include "game/level/level.h"

namespace cradle {

using namespace engine;

void Level::addTool(ToolSpec spec) {
  tools_.push_back(std::move(spec));
}

// Every tool is tested on its own, in table order; when several match, the last decides.
void Level::pickTool() {
  for (const ToolSpec& tool : tools_) {
    if (panel_page != tool.page || !gateOpen(tool)) continue;
    for (const char* icon : tool.icons) {
      if (touched(icon)) {
        pick(tool);
        break;
      }
    }
  }
}

void Level::pick(const ToolSpec& tool) {
  if (tool.hint_when == HintWhen::kAtPick) hint_hand->setPosition(at(tool.hint));
  selected_tool = tool.number;
  if (tool.raise.empty()) {
    reorderChild(node(tool.follow.front().node), 50);
  } else {
    for (const char* name : tool.raise) reorderChild(node(name), 50);
  }
  tool_sound();
}

// Tools that share a number (the two socks) are told apart by their gates.
const ToolSpec* Level::heldTool() const {
  const ToolSpec* first = nullptr;
  for (const ToolSpec& tool : tools_) {
    if (tool.number != selected_tool) continue;
    if (gateOpen(tool)) return &tool;
    if (!first) first = &tool;
  }
  return first;
}

void Level::dragTool() {
  const ToolSpec* tool = heldTool();
  if (!tool || !gateOpen(*tool)) return;
  follow(*tool);
  if (tool->on_move) tool->on_move();
}

void Level::follow(const ToolSpec& tool) {
  if (tool.image.node) setImage(tool.image.node, tool.image.held);
  // A tool that is its own panel icon is never hidden by the drag.
  const bool icon_in_hand = std::string_view(tool.icons.front()) == tool.follow.front().node;
  if (!tool.icon_stays && !icon_in_hand) hide(tool.icons.front());
  if (tool.hint_when == HintWhen::kOnMove) hint_hand->setPosition(at(tool.hint));
  for (const Follow& f : tool.follow) node(f.node)->setPosition(fromTouch(f.offset));
}

void Level::releaseTool() {
  if (const ToolSpec* tool = heldTool(); tool && gateOpen(*tool)) putBack(*tool);
  selected_tool = 0;
}

void Level::putAwayHeld() {
  if (const ToolSpec* tool = heldTool()) putBack(*tool);
  selected_tool = 0;
}

void Level::putBack(const ToolSpec& tool) {
  parkOffScreen(hint_hand);
  for (const Follow& f : tool.follow) sendHome(node(f.node));
  for (const char* name : tool.also_park) parkOffScreen(node(name));
  if (!tool.icon_stays) show(tool.icons.front());
  if (tool.image.node) setImage(tool.image.node, tool.image.put_back);
  if (tool.loop) tool.loop->stop();
}

// A follower that is a panel icon goes back to its slot, shown; the others wait off-screen.
void Level::sendHome(Node* n) {
  if (const PanelIcon* icon = panelIcon(n)) {
    setDown(n, at(icon->spot));
    n->setVisible(true);
  } else {
    parkOffScreen(n);
  }
}

}  // namespace cradle
