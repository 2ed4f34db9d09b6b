// Level 1 through real touches: the whole playthrough from its replay script, and the care
// steps' awkward corners.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
#include "tests/support/playthrough.h"

namespace cradle::testing {
namespace {

// Where a child's finger goes so that each tool's tip lands on its target.
constexpr const char* kFeedSpoon1 = "drag 380 60 484 580 20";
// The lips meet the spoon's tip, not the finger: the tip hangs 110 left of the finger and 10 above
// it, so a finger at (484, 580) puts it at (374, 590), the mouth. The band and the cloth below
// have no such offset, and their drags end on the target itself.
constexpr const char* kFeedSpoon2 = "drag 150 60 484 580 20";
constexpr const char* kGiveBottle = "drag 605 85 374 540 20";
constexpr const char* kPutOnHairBand = "drag 150 85 366 735 20";
constexpr const char* kPutOnCloth = "drag 605 85 370 488 20";
constexpr float kStainY = 638;  // height of the finger that holds the tissue on the stains

// Each test starts on a freshly opened level 1 with the panel on its first page. The second spoon,
// the tissue and the bottle wait on page two, so toPageTwo() must come before the helpers that use
// them.
class Level1Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openLevel(1);
  }
  // Leaves food_stain_1 fully opaque, which the wiping tests rely on. The wait outlasts the meal,
  // during which the layer hears no touches, and the card is closed so that the next drag starts
  // from a clear screen.
  void feedSecondSpoon() {
    play(kFeedSpoon2);
    wait(2.2f);
    closeCardWhenItComes();
  }
  // Does for food_stain_2 what the second spoon does for the first stain, with a longer wait
  // because drinking takes longer than a meal.
  void giveBottle() {
    play(kGiveBottle);
    wait(4.2f);
    closeCardWhenItComes();
  }
  // The finger stays down afterwards, so a test can go on rubbing; it has to send its own "up"
  // before another tool can be picked.
  void holdTissueOnStain() { play("down 380 85\nmove 372 638"); }
  int stainOpacity(const char* stain) { return node(stain)["opacity"].get<int>(); }
  // Counts logged audio events by operation; an empty file name matches every file, as the
  // stop_effect checks use it.
  int effectEvents(const std::string& op, const std::string& file = "") {
    int n = 0;
    const json state = dump();  // the loop must not outlive the dump it reads
    for (const auto& e : state["audio"]["events"]) {
      n += e["op"] == op && (file.empty() || e["file"] == file);
    }
    return n;
  }
};

// The held-tool tests also stop this level's playthrough at its "dump level1_all_done" line, with
// the last card still open.
TEST(Level1PlaythroughTest, TheReplayPlaysFromLevelSelectToThePopupAndOn) {
  expectPlaysToThePopupAndOn(
      {.level = 1,
       .script = "level1_playthrough.txt",
       .all_done_dump = "level1_all_done.json",
       .tasks = 6,
       .shots = {"level1_start.png", "level1_feeding.png", "level1_complete.png"}});
}

TEST_F(Level1Test, HairBandAndClothGoOnOnceAndTheirIconsStayShown) {
  play(kPutOnHairBand);
  EXPECT_EQ(fields()["task_done_1"], 1);
  EXPECT_TRUE(node("worn_hair_band")["visible"].get<bool>());
  closeCardWhenItComes();
  play(kPutOnCloth);
  EXPECT_EQ(fields()["task_done_3"], 1);
  EXPECT_TRUE(node("worn_cloth")["visible"].get<bool>());
  closeCardWhenItComes();

  // Both counts are taken after the first round of rewards, so a repeated drag that picked up a
  // tool or paid out again would raise them.
  const int picks = effectCount("Pimple Burst.mp3");
  const int rewards = effectCount("Complete.mp3");
  for (const char* again : {kPutOnHairBand, kPutOnCloth}) {
    play(again);
    wait(2.2f);
    EXPECT_EQ(fields()["card_state"], 1) << again;  // no new card
  }
  EXPECT_EQ(effectCount("Pimple Burst.mp3"), picks);
  EXPECT_EQ(effectCount("Complete.mp3"), rewards);
  EXPECT_TRUE(node("hair_icon")["visible"].get<bool>());
  EXPECT_TRUE(node("cloth_icon")["visible"].get<bool>());
}

TEST_F(Level1Test, FeedingAndTheBottleRepeatWithRewardAndCardEachTime) {
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    play(kFeedSpoon1);
    EXPECT_TRUE(dump()["layer"]["listeners_paused"].get<bool>());  // eating
    EXPECT_EQ(node("lips")["actions"], 1);
    wait(2.1f);
    EXPECT_EQ(fields()["task_done_2"], 1);
    EXPECT_EQ(effectCount("Complete.mp3"), round);
    closeCardWhenItComes();
  }
  toPageTwo();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    giveBottle();
    EXPECT_EQ(fields()["task_done_6"], 1);
    // The two meals have already chimed twice, so the bottle's rounds bring the count to 3 and
    // then 4.
    EXPECT_EQ(effectCount("Complete.mp3"), 2 + round);
    EXPECT_EQ(stainOpacity("food_stain_2"), 255);
  }
}

TEST_F(Level1Test, TheTissueBeforeAnyStainOnlyMoves) {
  toPageTwo();
  holdTissueOnStain();
  play("rub 372 638 20");
  // The hint stays on show while the tissue is held, even with nothing to wipe; a tool sent home
  // parks it at x 5000.
  const json hint = node("hint_hand");
  EXPECT_NEAR(hint["x"].get<float>(), 463.87f, 0.01f);
  EXPECT_NEAR(hint["y"].get<float>(), 588.87f, 0.01f);
  EXPECT_EQ(effectEvents("play_effect", "towel touch.mp3"), 0);
  EXPECT_EQ(stainOpacity("food_stain_1"), 0);
  EXPECT_EQ(stainOpacity("food_stain_2"), 0);
  EXPECT_NEAR(node("held_tissue")["y"].get<float>(), kStainY - 50, 0.01f);
}

TEST_F(Level1Test, OneWipedStainRewardsWithoutPausingAndTheSecondFinishesTheTask) {
  toPageTwo();
  feedSecondSpoon();
  ASSERT_EQ(stainOpacity("food_stain_1"), 255);
  holdTissueOnStain();  // the move lowers the stain once
  // Each move over the stain takes one off its opacity: 255 - 1 for the arriving move - 251 rubs =
  // 3. The next move is the one that counts it as wiped, so the stain never has to reach 0.
  play("rub 372 638 251");
  EXPECT_EQ(stainOpacity("food_stain_1"), 3);
  const int chimes = effectCount("Complete.mp3");
  play("rub 372 638 1");
  EXPECT_EQ(fields()["stain_1_wiped"], 1);
  EXPECT_EQ(effectCount("Complete.mp3"), chimes + 1);
  EXPECT_FALSE(dump()["layer"]["listeners_paused"].get<bool>());
  EXPECT_EQ(fields()["selected_tool"], 5);  // still in the hand
  // The task needs both stains, and the second appears only with the bottle.
  EXPECT_EQ(fields()["task_done_5"], 0);
  play("up 372 638");

  giveBottle();
  holdTissueOnStain();
  // 260 rubs are more than the 252 that finish a fresh stain after the arriving move.
  play("rub 372 638 260\nup 372 638");
  EXPECT_EQ(fields()["task_done_5"], 1);
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_EQ(fields()["towel_sound_on"], 0);
  closeCardWhenItComes();
}

// Both stains under the tissue from the start fade together and finish on the same move:
// the child hears one chime and sees one burst for the task, not two at once.
TEST_F(Level1Test, TwoStainsWipedOnOneMoveRewardOnce) {
  toPageTwo();
  feedSecondSpoon();
  giveBottle();
  ASSERT_EQ(stainOpacity("food_stain_1"), 255);
  ASSERT_EQ(stainOpacity("food_stain_2"), 255);
  holdTissueOnStain();
  play("rub 372 638 251");
  ASSERT_EQ(stainOpacity("food_stain_1"), 3);
  ASSERT_EQ(stainOpacity("food_stain_2"), 3);
  const int chimes = effectCount("Complete.mp3");
  // Earlier rewards may have left bursts in the scene, so only the increase is checked.
  const int bursts = nodeCount("star_burst");
  play("rub 372 638 1");
  EXPECT_EQ(fields()["task_done_5"], 1);
  EXPECT_EQ(effectCount("Complete.mp3"), chimes + 1);
  EXPECT_EQ(nodeCount("star_burst"), bursts + 1);
  play("up 372 638");
  closeCardWhenItComes();
}

TEST_F(Level1Test, TheWipingLoopStopsOffTheStainAndRestartsOnIt) {
  toPageTwo();
  feedSecondSpoon();
  holdTissueOnStain();
  EXPECT_EQ(effectEvents("play_effect", "towel touch.mp3"), 1);
  const unsigned first_id = fields()["towel_sound_id"].get<unsigned>();
  play("move 372 900");
  EXPECT_EQ(fields()["towel_sound_on"], 0);
  // No file is named, so this also shows that no other effect was stopped.
  EXPECT_EQ(effectEvents("stop_effect"), 1);
  play("move 372 638");
  EXPECT_EQ(effectEvents("play_effect", "towel touch.mp3"), 2);
  // A restart is a new playback with its own id, and the stop on lifting must use that one.
  EXPECT_NE(fields()["towel_sound_id"].get<unsigned>(), first_id);
  play("up 372 638");
  EXPECT_EQ(effectEvents("stop_effect"), 2);  // letting go stops it too
}

TEST_F(Level1Test, ToolsLetGoShortOfTheBabyGoBackToTheirSlots) {
  play("drag 380 60 250 300 10");
  json spoon = node("spoon_1");
  EXPECT_EQ(spoon["image"], "L1_spoon_desk.png");
  EXPECT_NEAR(spoon["x"].get<float>(), 380, 0.01f);
  // The spoon returns to its slot at y 50, not to y 60 where the finger took hold of it.
  EXPECT_NEAR(spoon["y"].get<float>(), 50, 0.01f);
  EXPECT_EQ(fields()["task_done_2"], 0);

  toPageTwo();
  play("drag 605 85 600 350 10");
  json bottle = node("bottle_icon");
  EXPECT_NEAR(bottle["x"].get<float>(), 605, 0.01f);
  EXPECT_NEAR(bottle["y"].get<float>(), 85, 0.01f);
  EXPECT_TRUE(bottle["visible"].get<bool>());
  EXPECT_EQ(fields()["task_done_6"], 0);
  EXPECT_EQ(fields()["selected_tool"], 0);
}

}  // namespace
}  // namespace cradle::testing
