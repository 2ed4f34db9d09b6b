// The panel tells a child "not now": over every tool of every level, a tool not allowed yet
// wobbles and knocks softly when touched, a used one is drawn dimmed, and neither changes
// what the level does. The dump names each icon's look in `layer.fields.tool_looks`.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

constexpr int kDimmed = 110;

class ToolLooksTest : public GameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openLevel(GetParam());
  }
  int knocks() {
    int n = 0;
    for (const engine::AudioEvent& e : engine().audio().events()) {
      n += e.op == "play_effect" && e.file == "knock.mp3";
    }
    return n;
  }
  // Taps every icon shown on the panel's current page and checks how it answers.
  void tapEveryIconOnThisPage(int& tapped) {
    const json looks = fields()["tool_looks"];
    for (const auto& [icon, look] : looks.items()) {
      const json n = node(icon);
      const float x = n["x"].get<float>(), y = n["y"].get<float>();
      if (x < 0 || x > 768 || !n["visible"].get<bool>()) continue;  // on the other page
      SCOPED_TRACE(icon + " " + look.get<std::string>());
      const int knocks_before = knocks();
      const bool locked = look == "locked";
      // Before any touch, a locked tool wears its padlock and a ready one none.
      bool padlock = false;
      for (const json& child : n["children"]) {
        if (child["name"] == "lock_badge") padlock = child["visible"].get<bool>();
      }
      EXPECT_EQ(padlock, locked) << "the padlock";
      play("down " + std::to_string(x) + " " + std::to_string(y));
      EXPECT_EQ(fields()["selected_tool"] == 0, locked);
      EXPECT_EQ(node(icon)["actions"].get<int>() > 0, locked) << "wobbling";
      EXPECT_EQ(knocks(), knocks_before + (locked ? 1 : 0));
      play("up " + std::to_string(x) + " " + std::to_string(y));
      wait(0.5f);
      EXPECT_NEAR(node(icon)["rotation"].get<float>(), 0, 0.01f) << "the wobble ends upright";
      EXPECT_EQ(fields()["selected_tool"], 0);
      ++tapped;
    }
  }
};

TEST_P(ToolLooksTest, ALockedToolWobblesAndKnocksAReadyOnePicksOnBothPages) {
  int tapped = 0;
  tapEveryIconOnThisPage(tapped);
  toPageTwo();
  tapEveryIconOnThisPage(tapped);
  const json looks = fields()["tool_looks"];  // held: the loop below reads it
  EXPECT_EQ(tapped, int(looks.size()));
  for (const auto& [icon, look] : looks.items()) {
    EXPECT_NE(look, "used") << icon << ": nothing is used yet";
  }
}

TEST_P(ToolLooksTest, ToolsThatDidTheirWorkAreDimmedWhenTheLevelIsDone) {
  const std::string n = std::to_string(GetParam());
  ReplayRun run = playReplayFile("level" + n + "_playthrough.txt");
  ASSERT_TRUE(run.ok) << run.error;
  const json done = run.dumpFile("level" + n + "_all_done.json");
  int used = 0;
  std::function<void(const json&)> check = [&](const json& tree) {
    const std::string name = tree.value("name", "");
    const json& looks = done["layer"]["fields"]["tool_looks"];
    if (looks.contains(name)) {
      const bool dimmed = looks[name] == "used";
      used += dimmed;
      EXPECT_EQ(tree["opacity"].get<int>(), dimmed ? kDimmed : 255) << name;
      EXPECT_NE(looks[name], "locked") << name << ": everything is allowed by the end";
    }
    for (const auto& child : tree["children"]) check(child);
  };
  check(done["nodes"]);
  EXPECT_GT(used, 0);
}

// tests/replays/panel_looks.txt, whose shots the README shows: level 5's hung frame dimmed,
// its towel wobbling before the spray, and the hand still empty.
TEST(PanelLooksReplayTest, TheUsedFrameIsDimmedAndTheWaitingTowelWobbles) {
  ReplayRun run = playReplayFile("panel_looks.txt");
  ASSERT_TRUE(run.ok) << run.error;
  const json used = run.dumpFile("panel_used_frame.json");
  EXPECT_EQ(used["layer"]["fields"]["tool_looks"]["frame_icon"], "used");
  const json wobbling = run.dumpFile("panel_locked_towel.json");
  EXPECT_EQ(wobbling["layer"]["fields"]["tool_looks"]["towel_icon"], "locked");
  EXPECT_EQ(wobbling["layer"]["fields"]["selected_tool"], 0);
  const json after = run.dumpFile("panel_after_wobble.json");
  EXPECT_EQ(after["layer"]["fields"]["selected_tool"], 0);
  EXPECT_EQ(after["layer"]["fields"]["task_done_5"], 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ToolLooksTest, ::testing::Range(1, 7),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace cradle::testing
