// The state dump: one JSON object describing the running game, for replays and tests.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Node;

nlohmann::json dumpNode(const Node& node);
// `time`, `frame`, `scene`, `in_transition`, `visible_size`, `scale`, `layer`, `nodes`, `audio`,
// `host_calls` and `log`. Callers add game-wide entries (the sound flag) themselves.
nlohmann::json dumpState(Engine& engine);

}  // namespace engine
