// The game's list of asset names is the one the asset check holds a pack to: every file the
// game asks for while its scenes are played must be on it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/image/image.h"
#include "engine/particles/particle_def.h"
#include "engine/scene/particle_system.h"
#include "game/shared/asset_names.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

class AssetListTest : public GameTest {
 protected:
  void playFile(const std::string& relative) {
    std::ifstream in(std::string(CRADLE_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = parseReplay(text.str(), &error);
    ASSERT_TRUE(script) << error;
    script->commands.erase(std::remove_if(script->commands.begin(), script->commands.end(),
                                          [](const ReplayCommand& c) { return !c.path.empty(); }),
                           script->commands.end());
    ASSERT_TRUE(driver().runScript(*script, &error)) << error;
  }
  // What every level shares: both pages, the card, the settings and the sound toggle.
  void visitLevel(int level) {
    openLevel(level);
    play("tap 729 84\nwait 1.1\ntap 697 262\nwait 0.4\ntap 635 790\nwait 0.4");
    play("tap 84 812\nwait 0.6\ntap 84 512\ntap 84 812\nwait 0.6\ntap 84 512\nwait 0.6");
  }
};

TEST_F(AssetListTest, EveryFileRequestedWhilePlayingIsOnTheList) {
  playFile("tests/replays/level1_playthrough.txt");
  for (int level = 2; level <= levelCount(); ++level) visitLevel(level);
  play("key back\nwait 1");

  // Particle textures come with their definitions and are not asked for by the game.
  std::set<std::string> textures;
  std::vector<std::string> asked;
  for (const std::string& file : engine().particles().requested()) {
    asked.push_back(file);
    const auto& entry = engine().particles().get(file);
    if (entry.def) textures.insert(entry.def->texture_file);
  }
  for (const std::string& file : engine().images().requested()) {
    if (!textures.count(file)) asked.push_back(file);
  }
  for (const auto& event : engine().audio().events()) {
    if (!event.file.empty()) asked.push_back(event.file);
  }
  ASSERT_GT(asked.size(), 100u);
  const std::set<std::string_view> listed(gameAssetNames().begin(), gameAssetNames().end());
  for (const std::string& file : asked) EXPECT_TRUE(listed.count(file)) << file;
  EXPECT_EQ(logCount("cannot load"), 0);  // and the committed pack has every one of them
}

TEST(AssetNamesTest, TheListIsSortedWithoutDuplicatesAndHoldsOnlyAssetFiles) {
  const auto names = gameAssetNames();
  EXPECT_EQ(names.size(), 254u);
  for (std::size_t i = 1; i < names.size(); ++i) EXPECT_LT(names[i - 1], names[i]);
  for (std::string_view name : names) {
    const bool known = name.ends_with(".png") || name.ends_with(".plist") || name.ends_with(".mp3");
    EXPECT_TRUE(known) << name;
  }
}

}  // namespace
}  // namespace cradle::testing
