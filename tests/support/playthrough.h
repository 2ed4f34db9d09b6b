// The end every level's playthrough replay (tests/replays/) must reach: every task ticked on
// the last card, one popup with its jingle and its three buttons, and next showing the
// interstitial before it opens the following level.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace cradle::testing {

struct PlaythroughEnd {
  std::string script;         // file name in tests/replays/
  std::string all_done_dump;  // the dump the script writes while the last card is up
  std::string scene;          // the level's layer class
  int tasks = 0;              // task_done_1 .. task_done_N all 1 by then
  std::vector<std::string> shots;
  std::string next_scene;  // what the popup's next button opens
};

inline void expectPlaysToThePopupAndOn(const PlaythroughEnd& end) {
  ReplayRun run = playReplayFile(end.script);
  ASSERT_TRUE(run.ok) << run.error;
  Driver& driver = *run.driver;

  const json all_done = run.dumpFile(end.all_done_dump);
  EXPECT_EQ(all_done["scene"], end.scene);
  EXPECT_EQ(all_done["layer"]["fields"]["card_state"], 2);
  for (int i = 1; i <= end.tasks; ++i) {
    EXPECT_EQ(all_done["layer"]["fields"]["task_done_" + std::to_string(i)], 1) << i;
  }
  const json state = driver.dump();
  EXPECT_EQ(driver.engine().audio().effectCount("level_complete.mp3"), 1);
  json menu;
  for (const auto& child : state["nodes"]["children"][0]["children"]) {
    if (child["name"] == "lc_menu") menu = child;
  }
  ASSERT_FALSE(menu.is_null());
  ASSERT_EQ(menu["children"].size(), 3u);
  for (const std::string& shot : end.shots) {
    EXPECT_GT(std::filesystem::file_size(run.out / shot), 1000u) << shot;
  }

  // Next: the interstitial, then the following level.
  driver.run({ReplayCommand::Op::kTap, 0, {534, 412}, "", 0}, &run.error);
  EXPECT_EQ(driver.desktopHost().calls("showInterstitial"), 1);
  driver.frames(60);
  EXPECT_EQ(driver.dump()["scene"], end.next_scene);
}

}  // namespace cradle::testing
