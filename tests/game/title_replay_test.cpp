// The replay script from the launch into level 1 and back, run in-process on the headless
// driver. Its pictures and dump go to a scratch folder instead of the checkout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

namespace fs = std::filesystem;

const char kScript[] = CRADLE_SOURCE_DIR "/tests/replays/title_to_level.txt";

class TitleReplayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    out_ = fs::path(CRADLE_BINARY_DIR) / "title_replay_test";
    fs::remove_all(out_);
    fs::create_directories(out_);
  }
  // Keeps the file names, moves the files into the scratch folder.
  ReplayScript redirected(ReplayScript script) {
    for (ReplayCommand& c : script.commands) {
      if (!c.path.empty()) c.path = (out_ / fs::path(c.path).filename()).string();
    }
    return script;
  }
  // Width and height from a PNG's header; {0, 0} when the file is no PNG.
  static std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    auto be32 = [&](int at) {
      return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {be32(16), be32(20)};
  }

  fs::path out_;
};

TEST_F(TitleReplayTest, GoesFromTheTitleIntoLevelOneAndBackToLevelSelect) {
  std::string error;
  std::optional<ReplayScript> script = loadReplay(kScript, &error);
  ASSERT_TRUE(script) << error;

  std::vector<std::string> screens = {scene()};
  for (const ReplayCommand& c : redirected(*script).commands) {
    ASSERT_TRUE(driver().run(c, &error)) << error;
    if (scene() != screens.back()) screens.push_back(scene());
  }
  EXPECT_EQ(screens, (std::vector<std::string>{"HelloWorld", "Level_Screen", "Level_Screen_1",
                                               "Level_Screen"}));

  const json final_state = readJsonFile(out_ / "title_to_level.json", "the replay wrote no dump");
  EXPECT_EQ(final_state["scene"], "Level_Screen");
  EXPECT_FALSE(final_state["in_transition"].get<bool>());
  EXPECT_EQ(final_state["music_flag"], 1);
  EXPECT_EQ(final_state["audio"]["music"]["state"], "playing");
  EXPECT_EQ(final_state["host_calls"].size(), 0u);  // no ad and no host back on this way
  std::vector<std::string> clicks;
  for (const auto& e : final_state["audio"]["events"]) {
    if (e["op"] == "play_effect") clicks.push_back(e["file"].get<std::string>());
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"Button.mp3", "Button.mp3", "Tap_Sound.mp3"}));

  for (const char* shot : {"title.png", "level_select.png"}) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(pngSize(out_ / shot), std::make_pair(768, 1024));
  }
}

}  // namespace
}  // namespace cradle::testing
