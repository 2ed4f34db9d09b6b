// The level-complete popup and the way on, through a level of the tests' own with one task:
// drag the band from the panel onto a dot in the middle of the frame.
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "game/level/level.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

// The drag string in finishTheTask and the taps repeat positions as plain numbers, so moving the
// icon or the target means changing that string too.
constexpr float kIconX = 150, kIconY = 85, kTargetX = 384, kTargetY = 600;

using R = SceneRow;
constexpr SceneRow kScene[] = {
    R::background("L1_bg.png"),
    R::panelStrip(),
    R::notesIcon(),
    R::icon("band_icon", "L1_hair_desk.png", 1, {kIconX, kIconY}),
    R::arrows(),
    R::hintHand(),
    R::hitBox("target", {kTargetX, kTargetY}),
    R::card(),
};

class OneTaskLevel : public Level {
 public:
  OneTaskLevel(engine::Engine& engine, LevelConfig config) : Level(engine, std::move(config)) {}

 protected:
  void buildScene() override {
    buildTable(kScene);
    // The icon is its own follower, so no separate held sprite is needed. The step runs on moves,
    // and the task_done check keeps later moves over the target from finishing the task again.
    addTool({.number = 1, .icons = {"band_icon"}, .follow = {{"band_icon"}}, .on_move = [this] {
               if (task_done[1] == 0 && hit("band_icon", "target")) finishTask(1, 2.0f);
             }});
  }
};

// A level of one task that takes the place of level `number`.
LevelConfig oneTask(int number) {
  // The number gives the scene its name and its place in the list, which decides whether the popup
  // offers a following level. One tick matches the one task.
  LevelConfig c;
  c.number = number;
  c.notes_icon = "L1_notes_desk.png";
  c.tick_cells = {Cell::C1};
  c.task_flags = 1;
  return c;
}

class LevelCompleteTest : public GameTest {
 protected:
  void open(int number = 1) {
    engine().director().runWithScene(engine::makeScene<OneTaskLevel>(engine(), oneTask(number)));
    frames(1);
  }
  void finishTheTask() {
    // The card is due 2.0 s after the task finishes, so 2.1 s just passes it. A failed ASSERT here
    // leaves only this helper, and the calling test runs on.
    play("drag 150 85 384 600 20");
    wait(2.1f);  // the card comes up by itself
    ASSERT_EQ(fields()["card_state"], 2);
    EXPECT_TRUE(node("card_ticks")["visible"].get<bool>());
  }
  void closeCard() {
    tap(635, 790);
    wait(0.35f);
  }
  void openCard() {
    tap(697.48f, 262.41f);
    wait(0.35f);
  }
  int popups() { return nodeCount("lc_menu"); }
  // Centres of the popup's buttons in design points.
  std::vector<std::pair<float, float>> buttons() {
    std::vector<std::pair<float, float>> centres;
    const json menu = node("lc_menu");
    const float x = menu["x"].get<float>(), y = menu["y"].get<float>();
    for (const auto& item : menu["children"]) {
      const auto& box = item["box"];  // in the menu's space
      // Each centre is the midpoint of the box's edges moved by the menu's position: with the menu
      // at x 384, a box from -200 to -100 gives 234.
      centres.push_back({x + (box[0].get<float>() + box[2].get<float>()) / 2,
                         y + (box[1].get<float>() + box[3].get<float>()) / 2});
    }
    return centres;
  }
};

TEST_F(LevelCompleteTest, ClosingTheCardAfterTheLastTaskOpensThePopupASecondLater) {
  open();
  finishTheTask();
  closeCard();  // the card goes 0.3 s after the tap, the popup comes a second after that
  // The popup is due 1.3 s after the tap. closeCard has used 0.35 s, so this check falls at 1.2 s
  // and the next at 1.35 s.
  wait(0.85f);
  EXPECT_EQ(popups(), 0);
  wait(0.15f);
  ASSERT_EQ(popups(), 1);
  EXPECT_EQ(effectCount("level_complete.mp3"), 1);
  EXPECT_TRUE(dump()["layer"]["listeners_paused"].get<bool>());
  const auto centres = buttons();
  ASSERT_EQ(centres.size(), 3u);
  const float xs[] = {234, 384, 534};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(centres[i].first, xs[i], 0.5f);
    EXPECT_NEAR(centres[i].second, 412, 0.5f);
  }
}

TEST_F(LevelCompleteTest, ClosingTheCardWithATaskOpenBringsNoPopup) {
  open();
  openCard();
  closeCard();
  // Well past the 1.3 s a popup would need, so its absence is no matter of timing.
  wait(2);
  EXPECT_EQ(popups(), 0);
  EXPECT_EQ(effectCount("level_complete.mp3"), 0);
}

TEST_F(LevelCompleteTest, QuickCloseAndReopenCyclesStillOpenOnePopup) {
  open();
  finishTheTask();
  closeCard();
  openCard();
  closeCard();
  // Counting from the first tap, the two closes could bring popups at about 1.3 s and 2.0 s. The
  // count is taken at about 3.05 s, when a second one would show.
  wait(2);
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(effectCount("level_complete.mp3"), 1);
}

// (A host activity without the method is skipped quietly: jni_tests'
// AHostWithoutShowInterstitialIsSkippedSilently, against a real JVM.)
TEST_F(LevelCompleteTest, NextShowsTheInterstitialThenTheFollowingLevel) {
  open(1);
  finishTheTask();
  closeCard();
  wait(1.1f);
  tap(534, 412);
  EXPECT_EQ(driver().desktopHost().calls("showInterstitial"), 1);
  EXPECT_FALSE(driver().desktopHost().exceptionPending());
  wait(1.0f);
  EXPECT_EQ(scene(), "Level_Screen_2");
}

TEST_F(LevelCompleteTest, TheLastLevelHasHomeAndReplayOnly) {
  // Taken from the list's length, so the test still holds when levels are added.
  open(levelCount());
  finishTheTask();
  closeCard();
  wait(1.1f);
  const auto centres = buttons();
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_NEAR(centres[0].first, 284, 0.5f);
  EXPECT_NEAR(centres[1].first, 484, 0.5f);
  EXPECT_NEAR(centres[0].second, 412, 0.5f);
}

TEST_F(LevelCompleteTest, BackKeyDoesNothingWhileThePopupShows) {
  open();
  finishTheTask();
  closeCard();
  wait(1.1f);
  backKey();
  wait(1);
  EXPECT_EQ(scene(), "Level_Screen_1");
  EXPECT_EQ(popups(), 1);
}

TEST_F(LevelCompleteTest, HomeAndReplayLeaveThePopup) {
  struct Case {
    float x;
    const char* scene;
  } cases[] = {{234, "Level_Screen"}, {384, "Level_Screen_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    open();
    finishTheTask();
    closeCard();
    wait(1.1f);
    tap(c.x, 412);
    wait(1);
    // Replay returns to a scene of the same name, so there only the missing popup shows that the
    // tap did anything.
    EXPECT_EQ(scene(), c.scene);
    EXPECT_EQ(popups(), 0);
  }
}

}  // namespace
}  // namespace cradle::testing
