// The same game at any frame rate: every playthrough, every level played by taps, level 1 by
// keys, and the whole game, played with seeded uneven frames (as a loaded phone or a 120 Hz
// screen steps them), ends as the fixed-step run does: at every dump the script writes and at
// its end, the same screen, the same level fields and every node at rest where the fixed-step
// run leaves it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

struct Case {
  std::string name;
  std::string script;
  std::uint64_t seed;
};

// The dumps a script writes, then the state it ends in.
std::vector<json> statesOf(const std::string& script, const ReplayOptions& options) {
  ReplayRun run = playReplayFile(script, options);
  EXPECT_TRUE(run.ok) << run.error;
  std::vector<json> states;
  if (!run.ok) return states;
  std::string error;
  auto parsed = parseReplay(readReplay(script), &error);
  for (const ReplayCommand& c : parsed->commands) {
    if (c.op == ReplayCommand::Op::kDump) states.push_back(run.dumpFile(c.path));
  }
  states.push_back(run.driver->dump());
  return states;
}

// Each case runs in a process of its own, so its fixed-step run has a folder of its own.
const std::vector<json>& fixedStepStates(const std::string& script, const std::string& tag) {
  static std::map<std::string, std::vector<json>> cache;
  auto it = cache.find(script);
  if (it == cache.end()) {
    it = cache.emplace(script, statesOf(script, {.folder_tag = ".fixed" + tag})).first;
  }
  return it->second;
}

bool near(const json& a, const json& b) {
  if (a.is_array()) {
    if (!b.is_array() || a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!near(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number() && b.is_number()) {
    return std::abs(a.get<double>() - b.get<double>()) <= 0.01;
  }
  return a == b;
}

// Walks both trees side by side; nodes with no running action in either run must agree.
struct TreeCompare {
  std::vector<std::string> differences;
  int resting = 0, moving = 0;

  void walk(const json& fixed, const json& uneven, const std::string& path) {
    const std::string here = path + "/" + fixed.value("name", "");
    if (fixed["children"].size() != uneven["children"].size()) {
      differences.push_back(here + ": " + std::to_string(fixed["children"].size()) +
                            " children, uneven " + std::to_string(uneven["children"].size()));
      return;
    }
    if (fixed["actions"] == 0 && uneven["actions"] == 0) {
      ++resting;
      for (const char* key :
           {"name", "image", "x", "y", "z", "visible", "opacity", "scale", "rotation"}) {
        if (!near(fixed[key], uneven[key])) {
          differences.push_back(here + ": " + key + " " + fixed[key].dump() + ", uneven " +
                                uneven[key].dump());
        }
      }
    } else {
      ++moving;
    }
    for (std::size_t i = 0; i < fixed["children"].size(); ++i) {
      walk(fixed["children"][i], uneven["children"][i], here);
    }
  }
};

class UnevenFramesTest : public ::testing::TestWithParam<Case> {};

TEST_P(UnevenFramesTest, EndsAsTheFixedStepRunDoes) {
  const Case& c = GetParam();
  const std::string tag = ".jitter" + std::to_string(c.seed);
  const std::vector<json>& fixed = fixedStepStates(c.script, tag);
  const std::vector<json> uneven = statesOf(c.script, {.jitter_seed = c.seed, .folder_tag = tag});
  ASSERT_EQ(fixed.size(), uneven.size());
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    SCOPED_TRACE(i + 1 == fixed.size() ? "at the end" : "dump " + std::to_string(i + 1));
    EXPECT_EQ(fixed[i]["scene"], uneven[i]["scene"]);
    EXPECT_EQ(fixed[i]["layer"]["fields"], uneven[i]["layer"]["fields"]);
    TreeCompare compare;
    compare.walk(fixed[i]["nodes"], uneven[i]["nodes"], "");
    std::string listed;
    for (const std::string& d : compare.differences) listed += "\n  " + d;
    EXPECT_TRUE(compare.differences.empty()) << listed;
    // Most of the picture is at rest by then, so the comparison says something.
    EXPECT_GT(compare.resting, 4 * compare.moving);
  }
}

std::vector<Case> cases() {
  std::vector<Case> all;
  std::vector<std::string> scripts;
  for (int level = 1; level <= levelCount(); ++level) {
    scripts.push_back("level" + std::to_string(level) + "_playthrough");
  }
  scripts.push_back("all_levels");
  // Every level played by taps alone, and level 1 by keys.
  for (int level = 1; level <= levelCount(); ++level) {
    scripts.push_back("level" + std::to_string(level) + "_taps");
  }
  scripts.push_back("level1_keys");
  for (const std::string& script : scripts) {
    for (std::uint64_t seed : {11u, 2026u, 424242u}) {
      all.push_back({script + "_seed" + std::to_string(seed), script + ".txt", seed});
    }
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Replays, UnevenFramesTest, ::testing::ValuesIn(cases()), caseName<Case>);

}  // namespace
}  // namespace cradle::testing
