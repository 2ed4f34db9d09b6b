// Level 6 through real touches: the playthrough to the last popup, and the care steps'
// awkward corners.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
#include "tests/support/playthrough.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

// Where a child's finger goes so that each tool lands on its target.
constexpr const char* kPacifier = "drag 150 85 382 578 20";
constexpr const char* kToy1 = "drag 320 85 131 424 20";
constexpr const char* kToy2 = "drag 480 85 678 410 20";
constexpr const char* kGlove1 = "drag 610 85 203 563 20";
constexpr const char* kGlove2 = "drag 150 85 563 561 20";
constexpr const char* kMilk = "drag 500 85 382 528 20";
// The dryer's nozzle is 75 left of and 30 below the finger.
constexpr float kDust[9][2] = {{571.69f, 310.33f}, {496.81f, 233.46f}, {240.24f, 236.45f},
                               {189.32f, 294.36f}, {373.02f, 271.40f}, {582.67f, 355.26f},
                               {312.12f, 219.48f}, {101.46f, 294.36f}, {421.94f, 231.46f}};

std::string overDust(int k) {
  return "move " + std::to_string(kDust[k - 1][0] + 75) + " " +
         std::to_string(kDust[k - 1][1] + 30);
}

class Level6Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openLevel(6);
  }
  float x(const char* name) { return node(name)["x"].get<float>(); }
  float y(const char* name) { return node(name)["y"].get<float>(); }
};

TEST(Level6PlaythroughTest, TheReplayPlaysToThePopupAndOn) {
  ReplayRun run = expectPlaysToThePopupAndOn(
      {.level = 6,
       .script = "level6_playthrough.txt",
       .all_done_dump = "level6_all_done.json",
       .tasks = 7,
       .shots = {"level6_start.png", "level6_drinking.png", "level6_complete.png"}});
  ASSERT_TRUE(run.ok) << run.error;

  // Home, the popup's first button, leads to the level select.
  ReplayRun home = playReplayFile("level6_playthrough.txt");
  ASSERT_TRUE(home.ok) << home.error;
  const engine::Vec2 spot = popupHomeSpot(6);
  home.driver->run({ReplayCommand::Op::kTap, 0, {spot.x, spot.y}, "", 0}, &home.error);
  home.driver->frames(60);
  EXPECT_EQ(home.driver->dump()["scene"], "Level_Screen");
}

TEST_F(Level6Test, TheFirstGloveChimesWithoutACardAndTheSecondFinishesThePair) {
  play(kGlove1);
  EXPECT_EQ(effectCount("Complete.mp3"), 1);
  EXPECT_FALSE(paused());
  wait(2.5f);
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_EQ(fields()["task_done_4"], 0);
  EXPECT_NEAR(x("glove_1"), 203.30f, 0.01f);
  play(kGlove1);  // the glove on cannot be picked again
  EXPECT_NEAR(x("glove_1"), 203.30f, 0.01f);
  toPageTwo();
  play(kGlove2);
  EXPECT_EQ(fields()["task_done_4"], 1);
  EXPECT_EQ(effectCount("Complete.mp3"), 2);
  EXPECT_TRUE(paused());
  closeCardWhenItComes();
}

TEST_F(Level6Test, TheDryerDriesOneSpotPerMoveTheLowestNumberedUnderItsNozzle) {
  toPageTwo();
  // A finger between spots 2 and 9 whose nozzle covers both: only spot 2 dries.
  const float between_x = (kDust[1][0] + kDust[8][0]) / 2 + 75, between_y = kDust[1][1] + 30;
  play("down 630 85\nmove " + std::to_string(between_x) + " " + std::to_string(between_y));
  const json f = fields();
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(f["dust_dried_" + std::to_string(k)], k == 2 ? 1 : 0) << k;
  }
  // Over spot 2's dried point and spot 9 still dusty, spot 9 dries: the point is no obstacle.
  wait(0.6f);
  play("move " + std::to_string(480 + 75) + " " + std::to_string(between_y));
  EXPECT_EQ(fields()["dust_dried_9"], 1);
  // Each spot once, in turn: all nine dry, the last finishes the task and puts the dryer away.
  std::string sweep;
  for (int k = 1; k <= 9; ++k) sweep += overDust(k) + "\nwait 0.6\n";
  play(sweep);
  EXPECT_EQ(fields()["task_done_7"], 1);
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_TRUE(node("dryer_icon")["visible"].get<bool>());
  EXPECT_NEAR(node("dust_5")["scale"][0].get<float>(), 0, 1e-4f);
  play("up 400 300");
  closeCardWhenItComes();
  // A dried spot is a point the dryer still touches: the task is rewarded again.
  play("down 630 85\n" + overDust(5) + "\nup 448 301");
  EXPECT_EQ(effectCount("Complete.mp3"), 2);
  closeCardWhenItComes();
}

TEST_F(Level6Test, TheMilkBottleIsDraggedItselfAndEachDrinkHasANewBottle) {
  toPageTwo();
  play("drag 500 85 300 300 10");  // let go short of the mouth
  EXPECT_NEAR(x("bottle_icon"), 500, 0.01f);
  EXPECT_NEAR(y("bottle_icon"), 85, 0.01f);
  for (int drink = 1; drink <= 2; ++drink) {
    play(kMilk);
    wait(1);
    EXPECT_FALSE(node("bottle_icon")["visible"].get<bool>());
    EXPECT_EQ(node("lips")["image"], "L2_lips_02.png");
    wait(3.2f);
    EXPECT_EQ(fields()["task_done_6"], 1);
    EXPECT_TRUE(node("bottle_icon")["visible"].get<bool>());
    EXPECT_NEAR(x("bottle_icon"), 500, 0.01f);
    EXPECT_EQ(node("lips")["image"], "L2_lips_01.png");
    closeCardWhenItComes();
  }
  EXPECT_EQ(nodeCount("feeding_bottle"), 2);
}

TEST_F(Level6Test, ThePacifierRepeatsWithRewardAndCardEachTime) {
  for (int time = 1; time <= 2; ++time) {
    play(kPacifier);
    EXPECT_TRUE(paused());
    wait(3.1f);
    EXPECT_EQ(fields()["task_done_2"], 1);
    EXPECT_TRUE(node("pacifier_icon")["visible"].get<bool>());
    EXPECT_NEAR(x("pacifier"), 5000, 0.01f);
    closeCardWhenItComes();
  }
  EXPECT_EQ(effectCount("Complete.mp3"), 2);
}

// The hint hand shows from the first move for the pacifier, gloves, cap and bottle, at the
// pick for the dryer, and never for the toys.
struct HintCase {
  const char* name;
  int page;
  const char* grab;
  bool at_pick;
  float x, y;  // where it stands during the drag; 5000 when not shown
};

class Level6HintTest : public Level6Test, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Level6HintTest, StandsWhereTheToolShouldGo) {
  const HintCase& c = GetParam();
  if (c.page == 2) toPageTwo();
  play(c.grab);
  EXPECT_NEAR(x("hint_hand"), c.at_pick ? c.x : 5000, 0.01f);
  play("move 200 500");
  EXPECT_NEAR(x("hint_hand"), c.x, 0.01f);
  EXPECT_NEAR(y("hint_hand"), c.y, 0.01f);
  play("up 200 500");
  EXPECT_NEAR(x("hint_hand"), 5000, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, Level6HintTest,
    ::testing::Values(HintCase{"pacifier", 1, "down 150 85", false, 467.86f, 578.89f},
                      HintCase{"toy", 1, "down 320 85", false, 5000, 5000},
                      HintCase{"glove", 1, "down 610 85", false, 310.12f, 555.93f},
                      HintCase{"cap", 2, "down 340 85", false, 493.82f, 739.63f},
                      HintCase{"bottle", 2, "down 500 85", false, 467.86f, 578.89f},
                      HintCase{"dryer", 2, "down 630 85", true, 566.70f, 262.41f}),
    caseName<HintCase>);

TEST_F(Level6Test, TheToysStayAtTheirPlacesPulsingHalfAPeriodApart) {
  play(kToy1);
  closeCardWhenItComes();
  play(kToy2);
  closeCardWhenItComes();
  EXPECT_EQ(node("toy_1")["z"], 5);
  EXPECT_EQ(node("toy_2")["z"], 50);
  EXPECT_NEAR(x("toy_1"), 131.41f, 0.01f);
  EXPECT_NEAR(x("toy_2"), 678.52f, 0.01f);
  // One grows while the other shrinks.
  const float a1 = node("toy_1")["scale"][0].get<float>(),
              b1 = node("toy_2")["scale"][0].get<float>();
  wait(0.25f);
  const float a2 = node("toy_1")["scale"][0].get<float>(),
              b2 = node("toy_2")["scale"][0].get<float>();
  EXPECT_LT((a2 - a1) * (b2 - b1), 0);
  play(kToy1);  // placed toys cannot be picked again
  EXPECT_NEAR(x("toy_1"), 131.41f, 0.01f);
  EXPECT_EQ(fields()["selected_tool"], 0);
}

}  // namespace
}  // namespace cradle::testing
