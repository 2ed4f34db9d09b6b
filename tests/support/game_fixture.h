// Test support: the whole game on the headless driver with the committed asset pack, and
// helpers that feed touches and keys in design units and read the state dump back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/language.h"
#include "engine/director/director.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/scene/layer.h"
#include "game/level/strip_placement.h"
#include "game/shared/game_state.h"
#include "game/shared/navigation.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "host/desktop/replay.h"
#include "tests/support/scratch_dir.h"

namespace cradle::testing {

using nlohmann::json;

inline std::string assetRoot() {
  return std::string(CRADLE_SOURCE_DIR) + "/assets";
}

// How many nodes of a dumped tree carry this name (every star burst, every popup menu).
inline int countNodes(const json& tree, const std::string& name) {
  int count = tree.value("name", "") == name;
  for (const auto& child : tree["children"]) count += countNodes(child, name);
  return count;
}

// The first node of a dumped tree with this name, depth first, into `found`.
inline bool findNode(const json& n, const std::string& name, json& found) {
  if (n.value("name", "") == name) {
    found = n;
    return true;
  }
  for (const auto& child : n["children"])
    if (findNode(child, name, found)) return true;
  return false;
}

// A script of tests/replays/ played on a game of its own from the launch, at 768x1024 unless
// told; its shots and dumps land in a fresh folder of the run's own (runs side by side, in
// this program or another, never share one), removed with the run.
// The JSON in `path`; a missing or damaged file throws, naming the file and `missing`.
inline json readJsonFile(const std::filesystem::path& path, const std::string& missing) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(missing + " " + path.string());
  json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) throw std::runtime_error(path.string() + " is not valid JSON");
  return doc;
}

struct ReplayRun {
  std::filesystem::path out;
  std::unique_ptr<Driver> driver;
  std::string error;
  bool ok = false;

  ReplayRun() = default;
  ReplayRun(ReplayRun&& other) noexcept
      : out(std::exchange(other.out, {})),
        driver(std::move(other.driver)),
        error(std::move(other.error)),
        ok(other.ok) {}
  ReplayRun& operator=(ReplayRun&&) = delete;
  ~ReplayRun() {
    std::error_code ignored;
    if (!out.empty()) std::filesystem::remove_all(out, ignored);
  }

  // A dump the script did not write, or wrote half, names itself rather than the JSON library.
  json dumpFile(const std::string& name) const {
    return readJsonFile(out / name, "the replay wrote no dump");
  }
};

inline std::string readReplay(const std::string& name) {
  const std::string path = std::string(CRADLE_SOURCE_DIR) + "/tests/replays/" + name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("there is no replay " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Scripts are written in the frame's points, where a level's tool strip lies along the
// bottom edge. On a window taller than 3:4 the strip goes down to the safe area's bottom
// (game/level/strip_placement.h): a touch a script puts in a level's strip band, from the
// frame's bottom edge up to this height, then comes down as far below as the strip went, so
// one script plays the same (one beyond the frame stays where it was put). A
// drag is its down, its moves and its up, each point followed alone, so that once out of
// the band its path is the script's.
inline constexpr float kStripBandTop = 170;

inline std::vector<ReplayCommand> followingStrip(const ReplayCommand& command, Driver& driver) {
  using Op = ReplayCommand::Op;
  const engine::Scene* scene = driver.engine().director().runningScene();
  engine::Layer* layer = scene ? scene->layer() : nullptr;
  const float drop = stripDrop(driver.engine().director().view());
  const bool touch = command.op == Op::kDown || command.op == Op::kMove || command.op == Op::kUp ||
                     command.op == Op::kTap || command.op == Op::kRub || command.op == Op::kDrag;
  if (!touch || !layer || !layer->find("panel_strip") || drop == 0) return {command};
  auto at = [&](Op op, engine::Vec2 p) {
    ReplayCommand c = command;
    c.op = op;
    c.numbers = {p.x, p.y >= 0 && p.y < kStripBandTop ? p.y + drop : p.y};
    return c;
  };
  const auto& n = command.numbers;
  if (command.op != Op::kDrag) {
    ReplayCommand moved = at(command.op, {n[0], n[1]});
    if (command.op == Op::kRub) moved.numbers.push_back(n[2]);
    return {moved};
  }
  const int moves = n.size() > 4 ? static_cast<int>(n[4]) : 20;
  const engine::Vec2 from{n[0], n[1]}, to{n[2], n[3]};
  std::vector<ReplayCommand> steps{at(Op::kDown, from)};
  for (int i = 1; i <= moves; ++i) {
    steps.push_back(at(Op::kMove, from + (to - from) * (float(i) / float(moves))));
  }
  steps.push_back(at(Op::kUp, to));
  return steps;
}

// Plays `script` with its strip touches following the strip.
inline bool runFollowingStrip(Driver& driver, const ReplayScript& script, std::string* error) {
  for (const ReplayCommand& command : script.commands) {
    for (const ReplayCommand& step : followingStrip(command, driver)) {
      if (!driver.run(step, error)) return false;
    }
  }
  return true;
}

struct ReplayOptions {
  int width = 768, height = 1024;
  bool follow_strip = false;  // touches in a level's strip band follow it (followingStrip)
  std::optional<std::uint64_t> jitter_seed;  // frames of seeded uneven lengths (--jitter SEED)
  std::string folder_tag;  // keeps the run's folder apart from other runs of the same script
  std::string language = "en";
  bool scan = false;  // one-switch play (--scan)
};

inline ReplayRun playReplayFile(const std::string& name, const ReplayOptions& options);

// `folder` names the output folder when two runs of one script may run side by side.
inline ReplayRun playReplayFile(const std::string& name, int width = 768, int height = 1024,
                                const std::string& language = "en",
                                const std::string& folder = "") {
  return playReplayFile(name, ReplayOptions{width, height, false, {}, folder, language});
}

inline ReplayRun playReplayFile(const std::string& name, const ReplayOptions& replay) {
  ReplayRun run;
  // A folder of its own: the same script may play at several sizes or languages side by side.
  const std::string tag =
      replay.folder_tag.empty() ? replay.language + "_" + name : replay.folder_tag;
  run.out = testing_support::makeScratchDir("cradle_" + tag);
  if (run.out.empty()) {
    run.error = "cannot make a folder for " + name;
    return run;
  }
  auto script = parseReplay(readReplay(name), &run.error);
  if (!script) return run;
  for (auto& command : script->commands) {
    if (!command.path.empty()) command.path = (run.out / command.path).string();
  }
  MUSIC = 1;
  DriverOptions options;
  options.assets = assetRoot();
  options.width = replay.width;
  options.height = replay.height;
  options.echo_log = false;
  options.language = replay.language;
  options.jitter_seed = replay.jitter_seed;
  options.scan = replay.scan;
  run.driver = std::make_unique<Driver>(options, cradleGame());
  run.ok = run.driver->launch() &&
           (replay.follow_strip ? runFollowingStrip(*run.driver, *script, &run.error)
                                : run.driver->runScript(*script, &run.error));
  return run;
}

// Every language the committed pack speaks, English first; and a test name for each.
inline std::vector<std::string> packLanguages() {
  return engine::packLanguages(assetRoot());
}
inline std::string languageTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) c = c == '-' ? '_' : c;
  return name;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MUSIC = 1;  // every launch starts with sound on
    DriverOptions options;
    options.assets = assetFolder();
    options.width = windowSize().first;
    options.height = windowSize().second;
    options.echo_log = false;
    options.jitter_seed = jitterSeed();
    driver_ = std::make_unique<Driver>(options, cradleGame());
    ASSERT_TRUE(driver_->launch());
    driver_->frames(1);
  }

  // The window's pixels, width and height.
  virtual std::pair<int, int> windowSize() const { return {768, 1024}; }
  // The pack the game loads; a test may swap in pictures of other sizes.
  virtual std::string assetFolder() const { return assetRoot(); }
  // Seeded uneven frames in place of the fixed step, when a test asks for them.
  virtual std::optional<std::uint64_t> jitterSeed() const { return {}; }

  Driver& driver() { return *driver_; }
  engine::Engine& engine() { return driver_->engine(); }

  void frames(int n) { driver_->frames(n); }
  void wait(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Runs replay lines ("tap 384 300", "drag 1 2 3 4 10", ...) as a script would.
  void play(const std::string& script) {
    std::string error;
    auto parsed = parseReplay(script, &error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_TRUE(driver_->runScript(*parsed, &error)) << error;
  }
  void tap(float x, float y) { play("tap " + std::to_string(x) + " " + std::to_string(y)); }
  void backKey() { play("key back"); }
  // Runs frames until the game clock, counted from the launch, reaches `seconds`.
  void runUntil(double seconds) {
    while (engine().time() + kFrameStep / 2 < seconds) frames(1);
  }
  // A tap so quick that the finger is up again within the frame it came down in.
  void quickTap(float x, float y) {
    driver_->touch(engine::InputKind::kTouchDown, {x, y});
    driver_->touch(engine::InputKind::kTouchUp, {x, y});
    frames(1);
  }
  // Every audio call so far as "op file" or "op", in order ("play_effect Button.mp3").
  std::vector<std::string> audioCalls() {
    std::vector<std::string> calls;
    for (const engine::AudioEvent& e : engine().audio().events()) {
      calls.push_back(e.op + (e.file.empty() ? "" : " " + e.file));
    }
    return calls;
  }

  // Opens a level at once, without the menus or the fade, and lets its first frame run.
  void openLevel(int level) {
    engine().director().runWithScene(createLevelScene(engine(), level));
    frames(1);
  }
  // In a level: waits for the card a finished task brings up `after` seconds later and
  // closes it with its button, as a child would.
  void closeCardWhenItComes(float after = 2.2f) {
    wait(after);
    ASSERT_EQ(fields()["card_state"], 2);
    tap(635, 790);
    wait(0.5f);
    ASSERT_EQ(fields()["card_state"], 1);
  }
  // A level's playthrough of tests/replays/ from the launch, without its shots and dumps,
  // up to the first line that starts with `stop` (a comment or a command), or to its end.
  void playPlaythroughUpTo(int level, const std::string& stop = "") {
    std::stringstream in(readReplay("level" + std::to_string(level) + "_playthrough.txt"));
    std::stringstream kept;
    for (std::string line; std::getline(in, line);) {
      if (!stop.empty() && line.rfind(stop, 0) == 0) break;
      if (line.rfind("shot", 0) == 0 || line.rfind("dump", 0) == 0) continue;
      kept << line << "\n";
    }
    play(kept.str());
  }
  // Looping effects started and never stopped.
  std::set<unsigned> playingLoops() {
    std::set<unsigned> ids;
    for (const engine::AudioEvent& e : engine().audio().events()) {
      if (e.op == "play_effect" && e.loop) ids.insert(e.id);
      if (e.op == "stop_effect") ids.erase(e.id);
    }
    return ids;
  }
  // In a level: the panel's second page, once its slide is over.
  void toPageTwo() {
    tap(729, 84);
    wait(1.1f);
  }
  // And back to the first.
  void toPageOne() {
    tap(39, 84);
    wait(1.1f);
  }

  json dump() { return driver_->dump(); }
  // Whether the running layer's touches are held (its listeners paused).
  bool paused() { return dump()["layer"]["listeners_paused"].get<bool>(); }
  int nodeCount(const std::string& name) { return countNodes(dump()["nodes"], name); }
  std::string scene() { return dump()["scene"].get<std::string>(); }
  json fields() { return dump()["layer"]["fields"]; }
  // The first node of the running scene with this name, depth first; null when none.
  json node(const std::string& name) {
    json found;
    findNode(dump()["nodes"], name, found);
    return found;
  }
  int effectCount(const std::string& file) { return engine().audio().effectCount(file); }
  std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    // Range-for keeps only the last temporary alive, so hold the dump itself.
    const json state = dump();
    for (const auto& line : state["log"]) lines.push_back(line.get<std::string>());
    return lines;
  }
  int logCount(const std::string& text) {
    int n = 0;
    for (const auto& line : logLines()) n += line.find(text) != std::string::npos;
    return n;
  }
  // Read from the engine's own records: every touch-end line so far, and the host calls.
  int touchLines() {
    int n = 0;
    for (const engine::LogLine& line : engine().log().lines()) n += line.text.rfind("x==>", 0) == 0;
    return n;
  }
  std::string lastLogLine() {
    const engine::LogLine& line = engine().log().lines().back();
    return line.tag + ": " + line.text;
  }
  // Since `lines_before` touch lines, the touch just ended wrote exactly one more, the last
  // line of the log, under `tag` and at (x, y).
  void expectOneNewTouchLine(int lines_before, const std::string& tag, float x, float y) {
    ASSERT_EQ(touchLines(), lines_before + 1);
    float got_x = -1, got_y = -1;
    const std::string last = lastLogLine();
    const std::string format = tag + ": x==>%f,y==>%f";
    ASSERT_EQ(std::sscanf(last.c_str(), format.c_str(), &got_x, &got_y), 2) << last;
    EXPECT_NEAR(got_x, x, 0.01f);
    EXPECT_NEAR(got_y, y, 0.01f);
  }
  int hostCallsTo(const std::string& method) {
    int n = 0;
    for (const engine::HostCall& call : engine().host().calls()) n += call.method == method;
    return n;
  }

 private:
  std::unique_ptr<Driver> driver_;
};

// Cases print as their names in test output.
template <class Case>
requires requires(const Case& c) {
  c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace cradle::testing
