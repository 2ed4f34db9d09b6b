// The framework every level shares, driven through level 1's panel and a tiny level of the
// tests' own: panel pages, arrows, settings and sound toggle, card, back key.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

struct Spot {
  const char* node;
  float x, y;
};

// Level 1's icons at their spots on their own page.
constexpr Spot kPageOne[] = {{"hair_icon", 150, 85},
                             {"food_1_icon", 384, 85},
                             {"spoon_1", 380, 50},
                             {"cloth_icon", 605, 85}};
constexpr Spot kPageTwo[] = {{"food_2_icon", 150, 85},
                             {"spoon_2", 150, 50},
                             {"tissue_icon", 380, 85},
                             {"bottle_icon", 605, 85}};

constexpr float kNextX = 729.43f, kPrevX = 39.57f, kArrowY = 83.7f;
constexpr float kSettingsX = 84, kSettingsY = 812, kMusicY = 512, kHomeY = 662;

class LevelFrameworkTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openLevel(1);
  }
  void expectAt(const char* name, float x, float y) {
    json n = node(name);
    ASSERT_FALSE(n.is_null()) << name;
    EXPECT_NEAR(n["x"].get<float>(), x, 0.5f) << name;
    EXPECT_NEAR(n["y"].get<float>(), y, 0.5f) << name;
  }
  int opacity(const char* name) { return node(name)["opacity"].get<int>(); }
  void unfoldSettings() {
    tap(kSettingsX, kSettingsY);
    wait(0.6f);  // the items slide out for half a second
  }
  void showCard() {
    tap(697.48f, 262.41f);
    wait(0.4f);
  }
};

TEST_F(LevelFrameworkTest, PanelOpensOnPageOneWithTheBackArrowDimmed) {
  for (const Spot& s : kPageOne) expectAt(s.node, s.x, s.y);
  for (const Spot& s : kPageTwo) {
    // The tissue waits a little further out than its page-mates.
    if (std::string(s.node) != "tissue_icon") expectAt(s.node, s.x + 768, s.y);
  }
  EXPECT_EQ(opacity("prev_button"), 100);
  EXPECT_EQ(opacity("next_button"), 255);
  EXPECT_EQ(fields()["panel_page"], 1);
}

TEST_F(LevelFrameworkTest, NextBringsPageTwoInWithinASecondAndSwapsTheDimming) {
  tap(kNextX, kArrowY);
  EXPECT_EQ(effectCount("Button.mp3"), 1);
  EXPECT_TRUE(paused());
  wait(1.0f);
  for (const Spot& s : kPageTwo) expectAt(s.node, s.x, s.y);
  for (const Spot& s : kPageOne) expectAt(s.node, s.x - 768, s.y);
  EXPECT_FALSE(paused());
  EXPECT_EQ(opacity("next_button"), 100);
  EXPECT_EQ(opacity("prev_button"), 255);
  EXPECT_EQ(fields()["panel_page"], 2);

  tap(kPrevX, kArrowY);
  wait(1.0f);
  for (const Spot& s : kPageOne) expectAt(s.node, s.x, s.y);
  EXPECT_EQ(opacity("prev_button"), 100);
  EXPECT_EQ(opacity("next_button"), 255);
}

// On a loaded phone the arrow's tap may come in a long frame and the slide starts with the
// next one: touches come back only once every icon has landed, whatever the frame lengths.
TEST_F(LevelFrameworkTest, TouchesComeBackOnlyOnceTheIconsHaveLanded) {
  for (float tap_frame : {1 / 120.0f, 1 / 60.0f, 1 / 15.0f, 0.1f}) {
    SCOPED_TRACE(tap_frame);
    const bool to_page_two = fields()["panel_page"] == 1;
    driver().touch(engine::InputKind::kTouchDown, {to_page_two ? kNextX : kPrevX, kArrowY});
    driver().frame(tap_frame);
    ASSERT_TRUE(paused());
    while (paused()) driver().frame(1 / 120.0f);
    for (const Spot& s : to_page_two ? kPageTwo : kPageOne) {
      EXPECT_EQ(node(s.node)["actions"], 0) << s.node;
      expectAt(s.node, s.x, s.y);
    }
    play("up 0 0");
  }
}

TEST_F(LevelFrameworkTest, ASecondTapWithinThatSecondIsNotDelivered) {
  tap(kNextX, kArrowY);
  wait(0.5f);
  const int touch_lines = logCount("x==>");
  tap(kPrevX, kArrowY);
  EXPECT_EQ(logCount("x==>"), touch_lines);  // the layer never saw it
  wait(0.6f);
  EXPECT_EQ(fields()["panel_page"], 2);
  for (const Spot& s : kPageTwo) expectAt(s.node, s.x, s.y);
  EXPECT_EQ(effectCount("Button.mp3"), 1);
}

TEST_F(LevelFrameworkTest, TheDimmedArrowClicksMovesNothingAndBlocksForASecond) {
  tap(kPrevX, kArrowY);
  EXPECT_EQ(effectCount("Button.mp3"), 1);
  EXPECT_TRUE(paused());
  wait(0.9f);
  EXPECT_TRUE(paused());
  wait(0.2f);
  EXPECT_FALSE(paused());
  for (const Spot& s : kPageOne) expectAt(s.node, s.x, s.y);
  EXPECT_EQ(fields()["panel_page"], 1);
  EXPECT_EQ(opacity("prev_button"), 100);
  EXPECT_EQ(opacity("next_button"), 255);
}

TEST_F(LevelFrameworkTest, SettingsUnfoldAndFoldWithTheirTagLines) {
  unfoldSettings();
  EXPECT_EQ(fields()["settings_closed"], 0);
  expectAt("music_item", kSettingsX - 384, kMusicY - 512);  // items sit in the centred menu
  EXPECT_TRUE(node("home_item")["enabled"].get<bool>());
  tap(kSettingsX, kSettingsY);
  EXPECT_EQ(fields()["settings_closed"], 1);
  EXPECT_FALSE(node("home_item")["enabled"].get<bool>());
  wait(0.6f);
  expectAt("music_item", kSettingsX - 384, kSettingsY - 512);
  EXPECT_EQ(logCount("Level_Screen_1: tag=1"), 1);
  EXPECT_EQ(logCount("Level_Screen_1: tag=0"), 1);
}

TEST_F(LevelFrameworkTest, AnyOtherTouchFoldsTheSettings) {
  unfoldSettings();
  tap(500, 700);
  EXPECT_EQ(fields()["settings_closed"], 1);
  EXPECT_FALSE(node("music_item")["enabled"].get<bool>());
}

TEST_F(LevelFrameworkTest, SettingsWorkWhileTheLayerIsPaused) {
  tap(kNextX, kArrowY);  // pauses the layer's listeners for a second
  ASSERT_TRUE(paused());
  tap(kSettingsX, kSettingsY);
  EXPECT_EQ(fields()["settings_closed"], 0);
}

TEST_F(LevelFrameworkTest, SoundOffPausesMusicMutesEffectsAndLasts) {
  unfoldSettings();
  tap(kSettingsX, kMusicY);
  EXPECT_EQ(node("music_item")["image"], "music_off.png");
  EXPECT_EQ(dump()["music_flag"], 0);
  EXPECT_EQ(dump()["audio"]["music"]["state"], "paused");
  EXPECT_FLOAT_EQ(dump()["audio"]["effects_volume"].get<float>(), 0);
  EXPECT_EQ(effectCount("Tap_Sound.mp3"), 1);  // heard as the sound goes off

  // The home button, then a level from the level-select screen: still off.
  tap(500, 700);  // folds
  wait(0.6f);
  unfoldSettings();
  tap(kSettingsX, kHomeY);
  wait(1.0f);
  ASSERT_EQ(scene(), "Level_Screen");
  wait(2.0f);
  EXPECT_EQ(dump()["audio"]["music"]["state"], "paused");
  openLevel(2);
  EXPECT_EQ(node("music_item")["image"], "music_off.png");
  EXPECT_EQ(dump()["audio"]["music"]["state"], "paused");
  EXPECT_FLOAT_EQ(dump()["audio"]["effects_volume"].get<float>(), 0);

  // And on again.
  unfoldSettings();
  tap(kSettingsX, kMusicY);
  EXPECT_EQ(dump()["music_flag"], 1);
  EXPECT_EQ(dump()["audio"]["music"]["state"], "playing");
  EXPECT_FLOAT_EQ(dump()["audio"]["effects_volume"].get<float>(), 1);
}

TEST_F(LevelFrameworkTest, NotesIconBringsTheCardAndCloseTakesItDown) {
  tap(697.48f, 262.41f);
  wait(0.25f);
  EXPECT_EQ(fields()["card_state"], 1);
  wait(0.1f);
  EXPECT_EQ(fields()["card_state"], 2);
  expectAt("card_bg", 384, 512);
  expectAt("card_close", 635, 790);
  EXPECT_FALSE(node("card_ticks")["visible"].get<bool>());
  EXPECT_FALSE(node("settings_item")["enabled"].get<bool>());

  // While the card shows, arrows and tools are not tested: a tap on the arrow closes the
  // card as its cross would, and turns no page.
  tap(kNextX, kArrowY);
  wait(1.0f);
  EXPECT_EQ(fields()["panel_page"], 1);
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_EQ(effectCount("Button.mp3"), 1);

  tap(697.48f, 262.41f);
  wait(0.35f);
  ASSERT_EQ(fields()["card_state"], 2);
  tap(635, 790);
  wait(0.25f);
  EXPECT_EQ(fields()["card_state"], 2);
  wait(0.1f);
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_TRUE(node("settings_item")["enabled"].get<bool>());
  EXPECT_GT(node("card_bg")["x"].get<float>(), 1000);
}

TEST_F(LevelFrameworkTest, BackKeyGoesHomeUnlessTheLayerIsPaused) {
  tap(kNextX, kArrowY);
  backKey();
  wait(1.0f);
  EXPECT_EQ(scene(), "Level_Screen_1");
  backKey();
  wait(1.0f);
  EXPECT_EQ(scene(), "Level_Screen");
}

TEST_F(LevelFrameworkTest, WithSoundOffPagesToolsCardAndMenuAreSilent) {
  unfoldSettings();
  tap(kSettingsX, kMusicY);
  ASSERT_EQ(dump()["music_flag"], 0);
  const auto effects = [this] {
    int n = 0;
    const json state = dump();
    for (const auto& e : state["audio"]["events"]) n += e["op"] == "play_effect";
    return n;
  };
  const int before = effects();
  play("tap 500 700\nwait 0.6");                         // folds the menu
  play("tap 729 84\nwait 1.1");                          // page 2
  play("tap 729 84\nwait 1.1");                          // the dimmed arrow
  play("drag 380 85 300 400 5");                         // the tissue, picked and dropped
  play("tap 697 262\nwait 0.4\ntap 635 790\nwait 0.4");  // the card
  play("tap 84 812\nwait 0.6\ntap 84 812");              // settings open and shut
  EXPECT_EQ(effects(), before);
  EXPECT_EQ(fields()["panel_page"], 2);  // and everything still works
}

}  // namespace
}  // namespace cradle::testing
