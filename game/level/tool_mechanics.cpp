// What the framework does with a level's tools: checks each as the scene is built, binds the
// data's tools to their gates, loops and steps, and carries the one in the hand: picked in
// touch began, following the finger in touch moved, put back in touch ended (or when the
// system takes the touch away). The tool def itself is tool_spec.h.
#include <string>

#include "engine/core/check.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

// A tool is checked as the scene is built, not when a finger first picks it.
void Level::addTool(ToolSpec spec) {
  ENGINE_CHECK(!spec.icons.empty(), className(), label(spec) + " has no icon");
  ENGINE_CHECK(!spec.follow.empty(), className(), label(spec) + " has no follower");
  for (const char* icon : spec.icons) checkNamed(spec, icon);
  for (const Follow& f : spec.follow) checkNamed(spec, f.node);
  for (const char* name : spec.raise) checkNamed(spec, name);
  for (const char* name : spec.also_park) checkNamed(spec, name);
  for (const char* name : spec.needs) checkNamed(spec, name);
  if (spec.works_on.tip) checkNamed(spec, spec.works_on.tip);
  for (const char* name : spec.works_on.targets) checkNamed(spec, name);
  if (spec.image.node) checkNamed(spec, spec.image.node);
  if (spec.reach.tip || spec.reach.target) {
    checkNamed(spec, spec.reach.tip);
    checkNamed(spec, spec.reach.target);
  }
  tools_.push_back(std::move(spec));
  looks_.emplace_back();
}

void Level::checkNamed(const ToolSpec& tool, const char* name) const {
  ENGINE_CHECK(
      name && named_.contains(name), className(),
      label(tool) + " names " + (name ? name : "nothing") + ", which its scene table lacks");
}

std::string Level::label(const ToolSpec& tool) const {
  return "tool " + (tool.name ? std::string(tool.name) : std::to_string(tool.number));
}

void Level::step(std::string_view name, std::function<void()> on_move) {
  ENGINE_CHECK(name != "place", className(), "place is the framework's step; name its own another");
  const bool fresh = steps_.try_emplace(std::string(name), OwnStep{std::move(on_move)}).second;
  ENGINE_CHECK(fresh, className(), "two of its steps are named " + std::string(name));
}

void Level::addDataTools() {
  if (!data_) return;
  for (const ToolData& tool : data_->tools) addTool(bindTool(tool));
  for (const auto& [name, step] : steps_) {
    ENGINE_CHECK(step.used, className(), "its step " + name + " is no tool's in its level.json");
  }
}

// The data names the level's state: the flag of its gate, its loop and its step.
ToolSpec Level::bindTool(const ToolData& tool) {
  ToolSpec spec = tool.spec;
  if (tool.while_flag) {
    const int* flag = fields_.find(tool.while_flag);
    ENGINE_CHECK(flag, className(),
                 label(spec) + " is usable while " + tool.while_flag + " is " +
                     std::to_string(tool.while_value) + ", but it has no such field");
    spec.gate = [flag, value = tool.while_value] { return *flag == value; };
  }
  if (tool.once) {
    Flag* flag = &once_flags_.find(tool.once)->second;
    spec.once = flag;
    spec.gate = [flag] { return *flag == 0; };
  }
  if (tool.loop) spec.loop = &loopNamed(tool.loop, label(spec));
  spec.on_move = stepOf(tool, spec);
  return spec;
}

// A ready step finishes the tool's task the moment it reaches its target; any other step is
// the level's own, by name.
std::function<void()> Level::stepOf(const ToolData& tool, const ToolSpec& spec) {
  if (tool.wears) {
    checkNamed(spec, tool.wears);
    return [this, worn = tool.wears] {
      wear(worn);
      useUp();
      finishTask();
    };
  }
  if (std::string_view(tool.step) == "place") {
    return [this] {
      placeHeld();
      useUp();
      finishTask();
    };
  }
  auto found = steps_.find(std::string_view(tool.step));
  ENGINE_CHECK(found != steps_.end(), className(),
               label(spec) + " runs the step " + tool.step + ", which its level lacks");
  found->second.used = true;
  return found->second.run;
}

LoopSound& Level::loopNamed(const std::string& name, const std::string& tool) const {
  for (const auto& loop : loops_) {
    if (loop->name() == name) return *loop;
  }
  engine::checkFailed(className(), tool + " stops the loop " + name + ", which it lacks");
}

bool Level::holding(std::string_view tool) const {
  for (const ToolSpec& t : tools_) {
    if (t.name && t.name == tool) return selected_tool != 0 && selected_tool == t.number;
  }
  engine::checkFailed(className(), "it has no tool named " + std::string(tool));
}

void Level::useUp() {
  const ToolSpec& tool = held("useUp");
  ENGINE_CHECK(tool.once, className(), label(tool) + " is not used once: its data has no once");
  *tool.once = 1;
}

const ToolSpec& Level::held(const char* block) const {
  const ToolSpec* tool = heldTool();
  ENGINE_CHECK(tool, className(), std::string(block) + " with no tool in the hand");
  return *tool;
}

// Every tool is tested on its own, in table order; when several match, the last decides.
// A touch that picks nothing may still be on a tool that is not allowed yet.
void Level::pickTool() {
  const int held_before = selected_tool;
  for (const ToolSpec& tool : tools_) {
    if (panel_page != tool.page || !gateOpen(tool)) continue;
    for (const char* icon : tool.icons) {
      if (touched(icon) && !sliding(node(icon))) {
        pick(tool);
        break;
      }
    }
  }
  if (selected_tool == held_before) refuseLockedTool();
}

void Level::pick(const ToolSpec& tool) {
  rubbed_out_.clear();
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
  if (tool->reach.tip && !hit(tool->reach.tip, tool->reach.target)) return;
  if (tool->on_move) tool->on_move();
}

void Level::follow(const ToolSpec& tool) {
  if (tool.image.node) setImage(tool.image.node, tool.image.held);
  // A tool that is its own panel icon is never hidden by the drag.
  const bool icon_in_hand = std::string_view(tool.icons.front()) == tool.follow.front().node;
  if (!tool.icon_stays && !icon_in_hand) hide(tool.icons.front());
  if (tool.hint_when == HintWhen::kOnMove) hint_hand->setPosition(at(tool.hint));
  for (const Follow& f : tool.follow) {
    Node* n = node(f.node);
    n->setPosition(fromTouch(f.offset));
    // A spray or a stream put away with its tool starts afresh in the hand.
    if (n->kind() == NodeKind::kParticles) {
      auto* particles = static_cast<ParticleSystem*>(n);
      if (!particles->emitting()) particles->resetSystem();
    }
  }
}

void Level::releaseTool() {
  if (const ToolSpec* tool = heldTool(); tool && gateOpen(*tool)) putBack(*tool);
  selected_tool = 0;
  tap_ = {};
}

void Level::putAwayHeld() {
  putBack(held("putAwayHeld"));
  selected_tool = 0;
}

void Level::putBack(const ToolSpec& tool) {
  parkOffScreen(hint_hand);
  for (const Follow& f : tool.follow) sendHome(node(f.node));
  for (const char* name : tool.also_park) parkOffScreen(node(name));
  if (!tool.icon_stays) show(tool.icons.front());
  if (tool.image.node) setImage(tool.image.node, tool.image.put_back);
  if (tool.loop) tool.loop->stop();
  stopParticles(tool);
}

void Level::stopParticles(const ToolSpec& tool) {
  auto stop = [this](const char* name) {
    Node* n = node(name);
    if (n->kind() == NodeKind::kParticles) static_cast<ParticleSystem*>(n)->stopSystem();
  };
  for (const Follow& f : tool.follow) stop(f.node);
  for (const char* name : tool.also_park) stop(name);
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
