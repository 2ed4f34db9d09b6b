// A pack without the Play button's and the close button's images: the replay still leaves
// the title and closes the card by touching the placeholders away from their centres.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

namespace fs = std::filesystem;

TEST(MissingImagesTest, PlaceholdersKeepPlayAndTheCardCloseReachable) {
  const fs::path out = fs::path(CRADLE_BINARY_DIR) / "missing_images_test";
  fs::remove_all(out);
  fs::create_directories(out);
  fs::copy(assetRoot(), out / "pack", fs::copy_options::recursive);
  for (const char* lost : {"mainscreen_play_btn.png", "close_btn.png"}) {
    ASSERT_TRUE(fs::remove(out / "pack" / lost)) << lost;
  }
  MUSIC = 1;
  DriverOptions options;
  options.assets = (out / "pack").string();
  options.echo_log = false;
  Driver driver(options, cradleGame());
  ASSERT_TRUE(driver.launch());
  std::string error;
  auto script = loadReplay(CRADLE_SOURCE_DIR "/tests/replays/missing_images.txt", &error);
  ASSERT_TRUE(script) << error;

  std::vector<std::string> screens;
  int card_shown = 0;
  for (ReplayCommand& c : script->commands) {
    if (!c.path.empty()) c.path = (out / fs::path(c.path).filename()).string();
    ASSERT_TRUE(driver.run(c, &error)) << error;
    json state = driver.dump();
    if (screens.empty() || state["scene"] != screens.back()) screens.push_back(state["scene"]);
    card_shown += state["layer"]["fields"].value("card_state", 0) == 2;
  }

  EXPECT_EQ(screens, (std::vector<std::string>{"HelloWorld", "Level_Screen", "Level_Screen_1"}));
  EXPECT_GT(card_shown, 0);
  json end = driver.dump();
  EXPECT_EQ(end["layer"]["fields"]["card_state"], 1);
  // One line for each lost file, naming it.
  for (const char* lost : {"mainscreen_play_btn.png", "close_btn.png"}) {
    int lines = 0;
    for (const auto& line : end["log"]) {
      lines += line.get<std::string>().find(std::string("cannot load image \"") + lost) !=
               std::string::npos;
    }
    EXPECT_EQ(lines, 1) << lost;
  }
  EXPECT_TRUE(fs::exists(out / "placeholder_card.png"));
}

}  // namespace
}  // namespace cradle::testing
