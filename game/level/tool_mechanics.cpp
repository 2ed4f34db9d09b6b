// What the framework does with a level's tools: checks each as the scene is built, binds the
// data's tools to their gates, loops and steps, and carries the one in the hand: picked in
// touch began, following the finger in touch moved, put back in touch ended (or when the
// system takes the touch away). The tool def itself is tool_spec.h.
#include "game/level/tool_mechanics.h"

#include <string>

#include "engine/core/check.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

// A tool is checked as the scene is built, not when a finger first picks it.
void ToolMechanics::add(ToolSpec spec) {
  ENGINE_CHECK(!spec.icons.empty(), level_.className(), label(spec) + " has no icon");
  ENGINE_CHECK(!spec.follow.empty(), level_.className(), label(spec) + " has no follower");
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
}

void ToolMechanics::checkNamed(const ToolSpec& tool, const char* name) const {
  ENGINE_CHECK(
      name && level_.named_.contains(name), level_.className(),
      label(tool) + " names " + (name ? name : "nothing") + ", which its scene table lacks");
}

std::string ToolMechanics::label(const ToolSpec& tool) const {
  return "tool " + (tool.name ? std::string(tool.name) : std::to_string(tool.number));
}

void ToolMechanics::addStep(std::string_view name, std::function<void()> on_move) {
  ENGINE_CHECK(name != "place", level_.className(),
               "place is the framework's step; name its own another");
  const bool fresh = steps_.try_emplace(std::string(name), OwnStep{std::move(on_move)}).second;
  ENGINE_CHECK(fresh, level_.className(), "two of its steps are named " + std::string(name));
}

void ToolMechanics::keepOnceFlags(const LevelData& data, FieldList& fields) {
  for (const ToolData& tool : data.tools) {
    if (tool.once) once_flags_.try_emplace(tool.once, fields, tool.once);
  }
}

void ToolMechanics::checkStepsUsed() const {
  for (const auto& [name, step] : steps_) {
    ENGINE_CHECK(step.used, level_.className(),
                 "its step " + name + " is no tool's in its level.json");
  }
}

// The data names the level's state: the flag of its gate, its loop and its step.
ToolSpec ToolMechanics::bind(const ToolData& tool) {
  ToolSpec spec = tool.spec;
  if (tool.while_flag) {
    const int* flag = level_.fields_.find(tool.while_flag);
    ENGINE_CHECK(flag, level_.className(),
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
std::function<void()> ToolMechanics::stepOf(const ToolData& tool, const ToolSpec& spec) {
  if (tool.wears) {
    checkNamed(spec, tool.wears);
    return [this, worn = tool.wears] {
      level_.wear(worn);
      useUp();
      level_.finishTask();
    };
  }
  if (std::string_view(tool.step) == "place") {
    return [this] {
      level_.placeHeld();
      useUp();
      level_.finishTask();
    };
  }
  auto found = steps_.find(std::string_view(tool.step));
  ENGINE_CHECK(found != steps_.end(), level_.className(),
               label(spec) + " runs the step " + tool.step + ", which its level lacks");
  found->second.used = true;
  return found->second.run;
}

LoopSound& ToolMechanics::loopNamed(const std::string& name, const std::string& tool) const {
  for (const auto& loop : level_.loops_) {
    if (loop->name() == name) return *loop;
  }
  engine::checkFailed(level_.className(), tool + " stops the loop " + name + ", which it lacks");
}

bool ToolMechanics::holding(std::string_view tool) const {
  for (const ToolSpec& t : tools_) {
    if (t.name && t.name == tool)
      return level_.selected_tool != 0 && level_.selected_tool == t.number;
  }
  engine::checkFailed(level_.className(), "it has no tool named " + std::string(tool));
}

void ToolMechanics::useUp() {
  const ToolSpec& tool = held("useUp");
  ENGINE_CHECK(tool.once, level_.className(),
               label(tool) + " is not used once: its data has no once");
  *tool.once = 1;
}

const ToolSpec& ToolMechanics::held(const char* block) const {
  const ToolSpec* tool = held();
  ENGINE_CHECK(tool, level_.className(), std::string(block) + " with no tool in the hand");
  return *tool;
}

// Every tool is tested on its own, in table order; when several match, the last decides.
// A touch that picks nothing may still be on a tool that is not allowed yet.
void ToolMechanics::pickAtTouch() {
  const int held_before = level_.selected_tool;
  for (const ToolSpec& tool : tools_) {
    if (level_.panel_.page() != tool.page || !gateOpen(tool)) continue;
    for (const char* icon : tool.icons) {
      if (level_.touched(icon) && !level_.panel_.sliding(level_.node(icon))) {
        pick(tool);
        break;
      }
    }
  }
  if (level_.selected_tool == held_before) level_.looks_.refuseLocked();
}

void ToolMechanics::pick(const ToolSpec& tool) {
  level_.rubbed_out_.clear();
  if (tool.hint_when == HintWhen::kAtPick) level_.hint_hand->setPosition(level_.at(tool.hint));
  level_.selected_tool = tool.number;
  if (tool.raise.empty()) {
    level_.reorderChild(level_.node(tool.follow.front().node), 50);
  } else {
    for (const char* name : tool.raise) level_.reorderChild(level_.node(name), 50);
  }
  level_.tool_sound();
}

// Tools that share a number (the two socks) are told apart by their gates.
const ToolSpec* ToolMechanics::held() const {
  const ToolSpec* first = nullptr;
  for (const ToolSpec& tool : tools_) {
    if (tool.number != level_.selected_tool) continue;
    if (gateOpen(tool)) return &tool;
    if (!first) first = &tool;
  }
  return first;
}

void ToolMechanics::drag() {
  const ToolSpec* tool = held();
  if (!tool || !gateOpen(*tool)) return;
  follow(*tool);
  if (tool->reach.tip && !level_.hit(tool->reach.tip, tool->reach.target)) return;
  if (tool->on_move) tool->on_move();
}

void ToolMechanics::follow(const ToolSpec& tool) {
  if (tool.image.node) level_.setImage(tool.image.node, tool.image.held);
  // A tool that is its own panel icon is never hidden by the drag.
  const bool icon_in_hand = std::string_view(tool.icons.front()) == tool.follow.front().node;
  if (!tool.icon_stays && !icon_in_hand) level_.hide(tool.icons.front());
  if (tool.hint_when == HintWhen::kOnMove) level_.hint_hand->setPosition(level_.at(tool.hint));
  for (const Follow& f : tool.follow) {
    Node* n = level_.node(f.node);
    n->setPosition(level_.fromTouch(f.offset));
    // A spray or a stream put away with its tool starts afresh in the hand.
    if (n->kind() == NodeKind::kParticles) {
      auto* particles = static_cast<ParticleSystem*>(n);
      if (!particles->emitting()) particles->resetSystem();
    }
  }
}

void ToolMechanics::release() {
  if (const ToolSpec* tool = held(); tool && gateOpen(*tool)) putBack(*tool);
  level_.selected_tool = 0;
  level_.tap_ = {};
}

void ToolMechanics::putAwayHeld() {
  putBack(held("putAwayHeld"));
  level_.selected_tool = 0;
}

void ToolMechanics::putBack(const ToolSpec& tool) {
  level_.parkOffScreen(level_.hint_hand);
  for (const Follow& f : tool.follow) sendHome(level_.node(f.node));
  for (const char* name : tool.also_park) level_.parkOffScreen(level_.node(name));
  if (!tool.icon_stays) level_.show(tool.icons.front());
  if (tool.image.node) level_.setImage(tool.image.node, tool.image.put_back);
  if (tool.loop) tool.loop->stop();
  stopParticles(tool);
}

void ToolMechanics::stopParticles(const ToolSpec& tool) {
  auto stop = [this](const char* name) {
    Node* n = level_.node(name);
    if (n->kind() == NodeKind::kParticles) static_cast<ParticleSystem*>(n)->stopSystem();
  };
  for (const Follow& f : tool.follow) stop(f.node);
  for (const char* name : tool.also_park) stop(name);
}

bool ToolMechanics::allHome() const {
  if (level_.selected_tool != 0) return false;
  for (const ToolSpec& tool : tools_) {
    const Node* icon = level_.node(tool.icons.front());
    if (!gateOpen(tool) || !level_.panel_.icon(icon) || icon->moving()) continue;
    if (!level_.panel_.inSlot(icon)) return false;
  }
  return true;
}

// A follower that is a panel icon goes back to its slot, shown; the others wait off-screen.
void ToolMechanics::sendHome(Node* n) {
  if (const ToolPanel::Icon* icon = level_.panel_.icon(n)) {
    level_.setDown(n, level_.at(icon->spot));
    n->setVisible(true);
  } else {
    level_.parkOffScreen(n);
  }
}

// The level's own entry points for its steps and tests, passed on to the mechanics.
void Level::addTool(ToolSpec spec) {
  tools_.add(std::move(spec));
  looks_.addTool();
}

void Level::step(std::string_view name, std::function<void()> on_move) {
  tools_.addStep(name, std::move(on_move));
}

// The data's tools, bound after the level's own steps and tools are in.
void Level::addDataTools() {
  if (!data_) return;
  for (const ToolData& tool : data_->tools) addTool(tools_.bind(tool));
  tools_.checkStepsUsed();
}

bool Level::holding(std::string_view tool) const {
  return tools_.holding(tool);
}

void Level::useUp() {
  tools_.useUp();
}

const ToolSpec* Level::heldTool() const {
  return tools_.held();
}

void Level::putAwayHeld() {
  tools_.putAwayHeld();
}

bool Level::toolsHome() const {
  return tools_.allHome();
}

}  // namespace cradle
