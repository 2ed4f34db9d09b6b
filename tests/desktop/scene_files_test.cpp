// Scenes whose files come after the start (the browser's first visit): the game asks for
// them in play order, a scene tapped before its files are in shows the loading screen until
// they arrive, and the music starts when its file does.
#include "engine/host/scene_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "game/shared/game_state.h"
#include "game/shared/navigation.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "host/desktop/replay.h"
#include "tests/desktop/desktop_support.h"

namespace cradle::testing {
namespace {

TEST(SceneFiles, WithoutAFetcherEverySceneIsHere) {
  engine::SceneFiles files;
  files.fetch({"level1"});
  EXPECT_TRUE(files.here("level1"));
  EXPECT_TRUE(files.allHere({"levels", "level1"}));
}

TEST(SceneFiles, AskedScenesAreAwayUntilTheyArriveAndAreAskedForOnce) {
  engine::SceneFiles files;
  std::vector<std::string> asked, heard;
  files.setFetcher([&](const std::string& scene) { asked.push_back(scene); });
  files.onArrival([&](const std::string& scene) { heard.push_back(scene); });
  files.fetch({"levels", "level1", "levels", "level2"});
  files.fetch({"level1"});
  EXPECT_EQ(asked, (std::vector<std::string>{"levels", "level1", "level2"}));
  EXPECT_FALSE(files.here("level1"));
  EXPECT_TRUE(files.here("title"));  // never asked for: in the pack
  files.arrived("level1");
  files.arrived("level1");   // said twice, heard once
  files.arrived("unasked");  // nothing on its way
  EXPECT_TRUE(files.here("level1"));
  EXPECT_FALSE(files.allHere({"levels", "level1"}));
  EXPECT_EQ(heard, std::vector<std::string>{"level1"});
  files.fetch({"level1"});  // here already: not asked again
  EXPECT_EQ(asked.size(), 3u);
}

class LateScenes : public ::testing::Test {
 protected:
  LateScenes() : driver_(options(), cradleGame()) {
    MUSIC = 1;
    driver_.engine().sceneFiles().setFetcher(
        [this](const std::string& scene) { asked_.push_back(scene); });
    EXPECT_TRUE(driver_.launch());
  }
  static DriverOptions options() {
    DriverOptions options;
    options.assets = sourcePath("assets").string();
    options.echo_log = false;
    return options;
  }
  std::string play(const std::string& text) {
    std::string error;
    auto script = parseReplay(text, &error);
    EXPECT_TRUE(script) << error;
    if (script) driver_.runScript(*script, &error);
    return error;
  }
  std::string scene() { return driver_.dump()["scene"].get<std::string>(); }
  void arrive(const std::string& scene) { driver_.engine().sceneFiles().arrived(scene); }

  Driver driver_;
  std::vector<std::string> asked_;
};

TEST_F(LateScenes, AskedForInPlayOrderWithTheMusicLast) {
  std::vector<std::string> order{"select", "levels"};
  for (int level = 1; level <= levelCount(); ++level)
    order.push_back("level" + std::to_string(level));
  order.push_back("music");
  EXPECT_EQ(asked_, order);
  EXPECT_EQ(driver_.engine().audio().musicState(), engine::MusicState::kStopped);
  arrive("music");
  EXPECT_EQ(driver_.engine().audio().musicState(), engine::MusicState::kPlaying);
  EXPECT_EQ(driver_.engine().audio().musicFile(), "BG.mp3");
}

TEST_F(LateScenes, ALevelTappedBeforeItsFilesWaitsOnTheLoadingScreen) {
  ASSERT_EQ(play("wait 3\ntap 393 160\nwait 1.5"), "");
  EXPECT_EQ(scene(), "LoadingScreen");  // the level select's files are not in either
  arrive("select");
  ASSERT_EQ(play("wait 1.5"), "");
  EXPECT_EQ(scene(), "Level_Screen");
  arrive("levels");
  ASSERT_EQ(play("tap 383 684\nwait 3"), "");
  EXPECT_EQ(scene(), "LoadingScreen");  // level 1's own are still away
  arrive("level2");                     // another level's do not open this one
  ASSERT_EQ(play("wait 1"), "");
  EXPECT_EQ(scene(), "LoadingScreen");
  arrive("level1");
  ASSERT_EQ(play("wait 1.5"), "");
  EXPECT_EQ(scene(), "Level_Screen_1");
}

TEST_F(LateScenes, TheBackKeyLeavesTheLoadingScreenForTheTitle) {
  ASSERT_EQ(play("wait 3\ntap 393 160\nwait 1.5"), "");
  ASSERT_EQ(scene(), "LoadingScreen");
  ASSERT_EQ(play("key back\nwait 1.5"), "");
  EXPECT_EQ(scene(), "HelloWorld");
}

}  // namespace
}  // namespace cradle::testing
