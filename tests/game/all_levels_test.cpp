// The whole game in a row, as a child plays it: title, Play, level 1, then next through every
// level of the list to the last popup, in every language the pack speaks: their pictures have
// the English ones' sizes, so every box is where it is in English. The replay dumps the state
// at every level's popup.
#include <gtest/gtest.h>

#include "game/shared/navigation.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

int interstitials(const json& state) {
  int n = 0;
  for (const auto& call : state["host_calls"]) n += call["method"] == "showInterstitial";
  return n;
}

class AllLevelsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AllLevelsTest, EveryLevelEndsInItsPopupAndNextLeadsOnAfterOneInterstitial) {
  ReplayRun run = playReplayFile("all_levels.txt", 768, 1024, GetParam());
  ASSERT_TRUE(run.ok) << run.error;
  for (int level = 1; level <= levelCount(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const json state = run.dumpFile("level" + std::to_string(level) + "_popup.json");
    EXPECT_EQ(state["scene"], "Level_Screen_" + std::to_string(level));
    EXPECT_EQ(state["language"], GetParam());
    // Every task flag the level has, ticked or not (the table's second spoon has no tick).
    int tasks = 0;
    for (const auto& [name, value] : state["layer"]["fields"].items()) {
      if (name.rfind("task_done_", 0) != 0) continue;
      ++tasks;
      EXPECT_EQ(value, 1) << name;
    }
    EXPECT_GT(tasks, 0);
    EXPECT_EQ(countNodes(state["nodes"], "lc_menu"), 1);
    EXPECT_EQ(countNodes(state["nodes"], "lc_next"), isLastLevel(level) ? 0 : 1);
    EXPECT_EQ(interstitials(state), level - 1);
  }
  EXPECT_EQ(run.driver->engine().audio().effectCount("level_complete.mp3"), levelCount());
  for (const auto& line : run.driver->engine().log().lines()) {
    EXPECT_NE(line.priority, engine::LogPriority::kWarn) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, AllLevelsTest, ::testing::ValuesIn(packLanguages()),
                         languageTestName);

}  // namespace
}  // namespace cradle::testing
