/*
 * Turns the live engine into one JSON tree. dumpState() reads the director, audio, host and log
 * through their accessors, while dumpNode() walks the running scene from its root down. A missing
 * scene or layer keeps its key with an empty or default value, so the top-level keys are the same
 * on each call. During a fade the scene described is the one being faded to, since the director
 * already counts it as running.
 */
#include "engine/debug/state_dump.h"

#include "engine/engine.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

const char* musicStateName(MusicState s) {
  switch (s) {
    case MusicState::kPlaying:
      return "playing";
    case MusicState::kPaused:
      return "paused";
    case MusicState::kStopped:
      return "stopped";
  }
  // Reached only by a value outside the enumerators listed above.
  return "stopped";
}

nlohmann::json dumpAudio(const Audio& audio) {
  nlohmann::json events = nlohmann::json::array();
  for (const AudioEvent& e : audio.events()) {
    nlohmann::json event = {
        {"t", e.t}, {"op", e.op}, {"file", e.file}, {"loop", e.loop}, {"id", e.id}};
    // The op decides what e.value means: the gain of a played effect here, the new volume for the
    // two setters below.
    if (e.op == "play_effect") {
      event["gain"] = e.value;
      event["pitch"] = e.pitch;
      event["pan"] = e.pan;
    }
    if (e.op == "set_effects_volume" || e.op == "set_music_volume") event["volume"] = e.value;
    events.push_back(std::move(event));
  }
  return {{"music",
           {{"file", audio.musicFile()},
            {"state", musicStateName(audio.musicState())},
            {"volume", audio.musicVolume()}}},
          {"effects_volume", audio.effectsVolume()},
          {"events", events},
          {"events_dropped", audio.events().dropped()}};
}

nlohmann::json dumpLayer(const Layer* layer) {
  nlohmann::json fields = nlohmann::json::object();
  // Without a layer the result keeps both keys, with false and an empty object.
  if (layer) layer->describeFields(fields);
  return {{"listeners_paused", layer ? layer->listenersPaused() : false}, {"fields", fields}};
}

}  // namespace

nlohmann::json dumpNode(const Node& node) {
  Rect box = node.boundingBox();
  nlohmann::json out = {
      {"name", node.name()},
      {"kind", kindName(node.kind())},
      {"image", node.imageName()},
      {"x", node.position().x},
      {"y", node.position().y},
      {"z", node.localZOrder()},
      {"visible", node.visible()},
      {"opacity", node.opacity()},
      {"scale", {node.scaleX(), node.scaleY()}},
      {"rotation", node.rotation()},
      {"box", {box.min_x, box.min_y, box.max_x, box.max_y}},
      {"actions", node.runningActions()},
  };
  // The cast is unchecked, so kItem must be reported only by MenuItemImage or a type derived from
  // it.
  if (node.kind() == NodeKind::kItem) {
    out["enabled"] = static_cast<const MenuItemImage&>(node).enabled();
  }
  // A leaf gets an empty array rather than no key.
  nlohmann::json children = nlohmann::json::array();
  for (const auto& child : node.children()) children.push_back(dumpNode(*child));
  out["children"] = children;
  return out;
}

nlohmann::json dumpState(Engine& engine) {
  Director& director = engine.director();
  Scene* scene = director.runningScene();
  Layer* layer = scene ? scene->layer() : nullptr;
  Size visible = director.visibleSize();
  // Without a view the design size is taken from the visible size, so both entries of "scale" come
  // out as 1.
  float scale = director.view() ? director.view()->scale() : 1.0f;
  Size design = director.view() ? director.view()->designResolution() : visible;
  nlohmann::json host_calls = nlohmann::json::array();
  for (const HostCall& c : engine.host().calls()) {
    host_calls.push_back({{"t", c.t}, {"method", c.method}, {"found", c.found}});
  }
  nlohmann::json log = nlohmann::json::array();
  for (const LogLine& line : engine.log().lines()) log.push_back(line.tag + ": " + line.text);
  // "view_scale" is pixels per point, "scale" is visible points over design points: a stretched
  // 1024 by 1024 window with a 768 by 1024 design gives 1 for the first and about 1.33 by 1 for
  // the second.
  return {
      {"time", engine.time()},
      {"frame", engine.frame()},
      {"scene", layer ? layer->className() : ""},
      {"language", engine.config().language},
      {"in_transition", director.inTransition()},
      {"visible_size", {visible.width, visible.height}},
      {"scale", {visible.width / design.width, visible.height / design.height}},
      {"view_scale", scale},
      {"layer", dumpLayer(layer)},
      {"nodes", scene ? dumpNode(*scene) : nlohmann::json::object()},
      {"audio", dumpAudio(engine.audio())},
      {"host_calls", host_calls},
      {"host_calls_dropped", engine.host().calls().dropped()},
      {"log", log},
      {"log_dropped", engine.log().lines().dropped()},
  };
}

}  // namespace engine
