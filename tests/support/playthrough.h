// The end every level's playthrough replay (tests/replays/) must reach: every task ticked on
// the last card and one popup with its jingle. Where the list of levels goes on, the popup has
// three buttons and next shows the interstitial before it opens the following level; on the
// last level it has home and replay only, and replay opens the level afresh.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/shared/navigation.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {

struct PlaythroughEnd {
  int level = 0;              // its place in the list of levels
  std::string script;         // file name in tests/replays/
  std::string all_done_dump;  // the dump the script writes while the last card is up
  int tasks = 0;              // task_done_1 .. task_done_N all 1 by then
  int card_state = 2;         // 2: the last card is up; 1: a level whose popup needs no card
  std::vector<std::string> shots;
};

inline std::string levelClass(int level) {
  return "Level_Screen_" + std::to_string(level);
}

// Where the popup's home button stands: left of the centre among three buttons, or of two on
// the last level.
inline engine::Vec2 popupHomeSpot(int level) {
  return isLastLevel(level) ? engine::Vec2{284, 412} : engine::Vec2{234, 412};
}

// Returns the run, left on the screen the popup's button opened, for further checks.
inline ReplayRun expectPlaysToThePopupAndOn(const PlaythroughEnd& end) {
  ReplayRun run = playReplayFile(end.script);
  EXPECT_TRUE(run.ok) << run.error;
  if (!run.ok) return run;
  Driver& driver = *run.driver;

  const json all_done = run.dumpFile(end.all_done_dump);
  EXPECT_EQ(all_done["scene"], levelClass(end.level));
  EXPECT_EQ(all_done["layer"]["fields"]["card_state"], end.card_state);
  for (int i = 1; i <= end.tasks; ++i) {
    EXPECT_EQ(all_done["layer"]["fields"]["task_done_" + std::to_string(i)], 1) << i;
  }
  const json state = driver.dump();
  EXPECT_EQ(driver.engine().audio().effectCount("level_complete.mp3"), 1);
  const bool last = isLastLevel(end.level);
  EXPECT_EQ(countNodes(state["nodes"], "lc_menu"), 1);
  EXPECT_EQ(countNodes(state["nodes"], "lc_home"), 1);
  EXPECT_EQ(countNodes(state["nodes"], "lc_reset"), 1);
  EXPECT_EQ(countNodes(state["nodes"], "lc_next"), last ? 0 : 1);
  for (const std::string& shot : end.shots) {
    EXPECT_GT(std::filesystem::file_size(run.out / shot), 1000u) << shot;
  }

  if (last) {
    // Replay, right of the centre: the level afresh.
    driver.run({ReplayCommand::Op::kTap, 0, {484, 412}, "", 0}, &run.error);
    driver.frames(60);
    const json fresh = driver.dump();
    EXPECT_EQ(fresh["scene"], levelClass(end.level));
    EXPECT_EQ(fresh["layer"]["fields"]["task_done_1"], 0);
    EXPECT_EQ(countNodes(fresh["nodes"], "lc_menu"), 0);
    return run;
  }
  // Next: the interstitial, then the following level.
  driver.run({ReplayCommand::Op::kTap, 0, {534, 412}, "", 0}, &run.error);
  EXPECT_EQ(driver.desktopHost().calls("showInterstitial"), 1);
  driver.frames(60);
  EXPECT_EQ(driver.dump()["scene"], levelClass(end.level + 1));
  return run;
}

}  // namespace cradle::testing
