#include "host/desktop/monkey_watch.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/particles/particle_limits.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "game/level/level.h"
#include "game/shared/game_state.h"

namespace cradle {

using namespace engine;

namespace {

bool finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

std::string describe(const Node& node) {
  return "node '" + node.name() + "'";
}

// The first broken promise of one node, or "".
std::string checkNode(const Node& node) {
  if (!finite(node.position())) return describe(node) + " has a position that is not finite";
  if (!std::isfinite(node.scaleX()) || !std::isfinite(node.scaleY()) ||
      !std::isfinite(node.rotation())) {
    return describe(node) + " has a scale or rotation that is not finite";
  }
  if (node.opacity() < 0 || node.opacity() > 255) {
    return describe(node) + " has opacity " + std::to_string(node.opacity());
  }
  if (node.kind() == NodeKind::kParticles &&
      static_cast<const ParticleSystem&>(node).liveParticles() > kMaxParticles) {
    return describe(node) + " holds more particles than the limit";
  }
  return "";
}

int countNamed(Node* root, const std::string& name) {
  int n = 0;
  visitInDrawOrder(root, [&](Node* node) { n += node->name() == name; });
  return n;
}

bool anythingPending(Node* root) {
  bool pending = false;
  visitInDrawOrder(root, [&](Node* node) { pending = pending || node->hasPendingCallbacks(); });
  return pending;
}

int field(const Layer& level, const char* name) {
  nlohmann::json fields = nlohmann::json::object();
  level.describeFields(fields);
  return fields.value(name, 0);
}

bool cardShowing(const Layer& level) {
  return field(level, "card_state") == 2;
}

}  // namespace

MonkeyWatch::MonkeyWatch(Engine& engine)
    : engine_(engine), volume_(engine.audio().effectsVolume()) {}

Layer* MonkeyWatch::layer() const {
  Scene* scene = engine_.director().runningScene();
  return scene ? scene->layer() : nullptr;
}

bool MonkeyWatch::sceneChanged() {
  Layer* now = layer();
  if (!now) return false;
  std::weak_ptr<void> token = now->lifeToken();
  const bool same = !seen_layer_.expired() && !seen_layer_.owner_before(token) &&
                    !token.owner_before(seen_layer_);
  seen_layer_ = token;
  return !same;
}

void MonkeyWatch::beforeFrame() {
  sound_before_ = MUSIC == 1;
}

std::string MonkeyWatch::afterFrame() {
  std::string broken = checkAudio();
  if (broken.empty()) broken = checkNodes();
  if (broken.empty()) broken = checkPopup();
  if (broken.empty()) broken = checkPopupEnd();
  if (broken.empty()) broken = checkCardClose();
  if (broken.empty()) broken = checkTouchHold();
  return broken;
}

// --- the end of a level ---

// Under the popup the level's play is over: no loop of it plays on, the hand is empty and
// every tool still to be used is back in the panel.
std::string MonkeyWatch::checkPopupEnd() {
  Layer* level = layer();
  if (!level || !popup_showing_) return "";
  const auto scene = engine_.director().runningScene()->lifeToken();
  for (const Loop& loop : loops_) {
    for (const auto& s : loop.scenes) {
      if (!s.owner_before(scene) && !scene.owner_before(s)) {
        return "looping effect " + loop.file + " plays under the popup";
      }
    }
  }
  if (const int tool = field(*level, "selected_tool"); tool != 0) {
    return "selected_tool is " + std::to_string(tool) + " under the popup";
  }
  if (auto* screen = dynamic_cast<Level*>(level); screen && !screen->toolsHome()) {
    return "a tool is not back in the panel under the popup";
  }
  return "";
}

// Nothing of a level starts after its popup's jingle, but for a popup button's tap on the
// way out.
std::string MonkeyWatch::checkJingle(const AudioEvent& e) {
  Layer* level = layer();
  if (!level) return "";
  const auto token = level->lifeToken();
  const bool heard = !jingle_layer_.expired() && !jingle_layer_.owner_before(token) &&
                     !token.owner_before(jingle_layer_);
  if (e.file == "level_complete.mp3") {
    if (heard) return "the popup's jingle played twice";
    jingle_layer_ = token;
    return "";
  }
  if (heard && !engine_.director().inTransition()) {
    return "effect " + e.file + " started after the popup's jingle";
  }
  return "";
}

void MonkeyWatch::touchDown(Vec2 design) {
  Layer* level = layer();
  card_tapped_ = false;
  if (!level || engine_.director().inTransition() || !cardShowing(*level) ||
      countNamed(level, "lc_menu") > 0) {
    return;
  }
  Node* close = level->find("card_close");
  const Size visible = engine_.director().visibleSize();
  const Vec2 points{design.x * visible.width / 768, design.y * visible.height / 1024};
  card_tapped_ = close && close->boundingBox().containsPoint(points);
}

// The card's close answers within the frame of its tap, whatever holds the layer.
std::string MonkeyWatch::checkCardClose() {
  if (!card_tapped_) return "";
  card_tapped_ = false;
  Layer* level = layer();
  if (!level || !cardShowing(*level) || level->isScheduled("list_out")) return "";
  return "the card's close did not answer its tap";
}

std::string MonkeyWatch::checkNodes() const {
  Director& director = engine_.director();
  for (Scene* scene : {director.outgoingScene(), director.runningScene()}) {
    if (!scene) continue;
    std::string broken;
    visitInDrawOrder(scene, [&](Node* node) {
      if (broken.empty()) broken = checkNode(*node);
    });
    if (!broken.empty()) return broken;
  }
  return "";
}

// While the level-complete popup shows, it is the only one and the level takes no touch.
// Once every task is done and the card closes, the popup must be on its way.
std::string MonkeyWatch::checkPopup() {
  Layer* level = layer();
  if (!level) return "";
  const int popups = countNamed(level, "lc_menu");
  if (popups > 0 && !popup_showing_) ++seen_.popups;
  popup_showing_ = popups > 0;
  if (popups > 1) return std::to_string(popups) + " level-complete popups at once";
  if (popups == 1 && !level->listenersPaused()) {
    return "the level takes touches while its popup shows";
  }
  nlohmann::json fields = nlohmann::json::object();
  level->describeFields(fields);
  const int card_state = fields.value("card_state", 0);
  const int last = last_card_state_;
  last_card_state_ = card_state;
  if (!(last == 2 && card_state == 1)) return "";
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (it.key().rfind("task_done_", 0) == 0 && it.value() != 1) return "";
  }
  if (popups == 0 && !level->isScheduled("lc")) {
    return "every task is done and the card closed, but no popup is coming";
  }
  return "";
}

// Touches held by a step come back: something is pending to resume them, and soon.
std::string MonkeyWatch::checkTouchHold() {
  Layer* level = layer();
  Director& director = engine_.director();
  // The popup holds for good, and the card for as long as the child leaves it up.
  const bool held = level && level->listenersPaused() && countNamed(level, "lc_menu") == 0 &&
                    !cardShowing(*level);
  if (!held || director.inTransition()) {
    if (!held) held_since_ = -1;
    return "";
  }
  if (held_since_ < 0) {
    held_since_ = engine_.time();
    ++seen_.touch_holds;
  }
  if (!anythingPending(director.runningScene())) {
    return "touches of " + level->className() + " are paused with nothing pending to resume them";
  }
  const double held_for = engine_.time() - held_since_;
  if (held_for > kLongestTouchHold) {
    return "touches of " + level->className() + " paused for " + std::to_string(held_for) + " s";
  }
  return "";
}

// No effect is heard while the sound is off, and no looping effect outlives the scenes that
// were live when it started.
std::string MonkeyWatch::checkAudio() {
  const auto& events = engine_.audio().events();
  const std::uint64_t total = events.dropped() + events.size();
  std::size_t first =
      audio_seen_ > events.dropped() ? std::size_t(audio_seen_ - events.dropped()) : 0;
  audio_seen_ = total;
  Director& director = engine_.director();
  for (std::size_t i = first; i < events.size(); ++i) {
    const AudioEvent& e = events[i];
    if (e.op == "set_effects_volume") volume_ = e.value;
    if (e.op == "play_effect") {
      ++seen_.effects;
      if (std::string broken = checkJingle(e); !broken.empty()) return broken;
      // Clicks ask the sound flag; loops may start regardless, but silenced.
      const bool sound_off = !sound_before_ && MUSIC != 1;
      if (sound_off && (!e.loop || volume_ > 0)) {
        return "effect " + e.file + " played with the sound off";
      }
      if (!e.loop) continue;
      ++seen_.looping_effects;
      Loop loop{e.id, e.file, {}};
      for (Scene* s : {director.outgoingScene(), director.runningScene()}) {
        if (s) loop.scenes.push_back(s->lifeToken());
      }
      loops_.push_back(std::move(loop));
    } else if (e.op == "stop_effect") {
      std::erase_if(loops_, [&](const Loop& l) { return l.id == e.id; });
    }
  }
  for (const Loop& loop : loops_) {
    bool live = false;
    for (const auto& scene : loop.scenes) live = live || !scene.expired();
    if (!live) {
      return "looping effect " + loop.file + " (id " + std::to_string(loop.id) +
             ") outlived its scene";
    }
  }
  return "";
}

}  // namespace cradle
