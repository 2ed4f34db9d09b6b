// The whole game in a row, as a child plays it: title, Play, level 1, then next through
// levels 2 to 6 to the last popup, in every language the pack speaks: their pictures have
// the English ones' sizes, so every box is where it is in English. The replay dumps the
// state at every level's popup.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

constexpr int kTasks[6] = {6, 7, 6, 8, 5, 7};  // level 4 counts its eighth flag, without a tick

int interstitials(const json& state) {
  int n = 0;
  for (const auto& call : state["host_calls"]) n += call["method"] == "showInterstitial";
  return n;
}

class AllLevelsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AllLevelsTest, EveryLevelEndsInItsPopupAndNextLeadsOnAfterOneInterstitial) {
  ReplayRun run = playReplayFile("all_levels.txt", 768, 1024, GetParam());
  ASSERT_TRUE(run.ok) << run.error;
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const json state = run.dumpFile("level" + std::to_string(level) + "_popup.json");
    EXPECT_EQ(state["scene"], "Level_Screen_" + std::to_string(level));
    EXPECT_EQ(state["language"], GetParam());
    for (int task = 1; task <= kTasks[level - 1]; ++task) {
      EXPECT_EQ(state["layer"]["fields"]["task_done_" + std::to_string(task)], 1) << task;
    }
    EXPECT_EQ(countNodes(state["nodes"], "lc_menu"), 1);
    EXPECT_EQ(countNodes(state["nodes"], "lc_next"), level < 6 ? 1 : 0);
    EXPECT_EQ(interstitials(state), level - 1);
  }
  EXPECT_EQ(run.driver->engine().audio().effectCount("level_complete.mp3"), 6);
  for (const auto& line : run.driver->engine().log().lines()) {
    EXPECT_NE(line.priority, engine::LogPriority::kWarn) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, AllLevelsTest, ::testing::ValuesIn(packLanguages()),
                         languageTestName);

}  // namespace
}  // namespace cradle::testing
