// Touch holds and what a level owns, through real touches: no timer may wake the layer's
// touches under the popup or in the middle of a care step, a looping sound ends with its
// level, and a finger the system takes away puts its tool back.
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "game/level/level.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

bool listenersPaused(const json& state) {
  return state["layer"]["listeners_paused"].get<bool>();
}

class TouchHoldsTest : public GameTest {
 protected:
  // Level 1 from the level select up to the card after the last task: the replay itself,
  // without its shots and dumps, cut before the closing tap.
  void playLevel1ToTheLastCard() {
    playPlaythroughUpTo(1, "dump level1_all_done");
    ASSERT_EQ(fields()["card_state"], 2);
    for (int task = 1; task <= 6; ++task)
      ASSERT_EQ(fields()["task_done_" + std::to_string(task)], 1);
  }
};

// Whatever runs out in the second between the last card and the popup, the popup keeps the
// layer's touches: the back key stays on the popup, and the notes icon cannot bring a second.
struct Waker {
  const char* name;
  const char* script;  // played 0.4 s after the tap that closes the last card
};

class PopupWindowTest : public TouchHoldsTest, public ::testing::WithParamInterface<Waker> {};

TEST_P(PopupWindowTest, NothingWakesTheLayerUnderThePopup) {
  playLevel1ToTheLastCard();
  play("tap 635 790\nwait 0.4");
  play(GetParam().script);
  wait(6);  // every timer the waker started has run out
  json state = dump();
  ASSERT_EQ(countNodes(state["nodes"], "lc_menu"), 1);
  EXPECT_TRUE(listenersPaused(state));
  play("key back\nwait 1\ntap 697 262\nwait 0.5\ntap 635 790\nwait 2");
  state = dump();
  EXPECT_EQ(state["scene"], "Level_Screen_1");
  EXPECT_EQ(countNodes(state["nodes"], "lc_menu"), 1);
  EXPECT_EQ(effectCount("level_complete.mp3"), 1);
  EXPECT_TRUE(listenersPaused(state));
}

INSTANTIATE_TEST_SUITE_P(Wakers, PopupWindowTest,
                         ::testing::Values(Waker{"arrow", "tap 39 84"},
                                           Waker{"meal", "drag 150 60 484 580 20"},
                                           Waker{"notes_card", "tap 697 262"}),
                         caseName<Waker>);

// The card the notes icon brings up during a meal closes at once, but the meal keeps its
// hold: no second tool can be picked and stranded while the baby eats.
TEST_F(TouchHoldsTest, TheNotesCardDuringAMealClosesAtOnceAndTheMealKeepsTouchesHeld) {
  openLevel(1);
  play("tap 697 262\ndrag 380 60 484 580 5");  // the meal begins before the card comes
  wait(0.5f);
  ASSERT_EQ(fields()["card_state"], 2);
  EXPECT_TRUE(paused());
  play("tap 635 790\nwait 0.4");
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_TRUE(paused());
  play("down 605 85\nmove 500 400\nmove 480 420");
  EXPECT_EQ(fields()["selected_tool"], 2);
  EXPECT_NEAR(node("held_cloth")["x"].get<float>(), 2000, 0.01f);
  play("up 480 420");
  wait(4.5f);  // the meal ends, the reward holds, its card comes and holds in its turn
  const json state = dump();
  EXPECT_EQ(state["layer"]["fields"]["task_done_2"], 1);
  EXPECT_EQ(state["layer"]["fields"]["selected_tool"], 0);
  EXPECT_EQ(state["layer"]["fields"]["card_state"], 2);
  tap(635, 790);
  wait(0.5f);
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_FALSE(paused());
}

// The card takes touches as soon as it shows, also when an arrow's slide is not over yet;
// the slide keeps its own hold to its end, so no icon is picked in passing.
TEST_F(TouchHoldsTest, TheCardBroughtUpDuringAPageTurnClosesAtOnce) {
  openLevel(1);
  play("tap 697 262\ntap 729 84");  // the notes icon, then the arrow before the card comes
  wait(0.35f);
  ASSERT_EQ(fields()["card_state"], 2);
  play("tap 635 790\nwait 0.35");
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_TRUE(paused());
  wait(0.4f);
  EXPECT_FALSE(paused());
}

// A level of the tests' own whose single step starts a loop and leaves it playing, so that
// only the level's going away can stop it.
using R = SceneRow;
constexpr SceneRow kLoopScene[] = {
    R::background("L1_bg.png"),
    R::panelStrip(),
    R::notesIcon(),
    R::icon("band_icon", "L1_hair_desk.png", 1, {150, 85}),
    R::arrows(),
    R::hintHand(),
    R::hitBox("target", {384, 600}),
    R::card(),
};

class LoopLevel : public Level {
 public:
  explicit LoopLevel(engine::Engine& engine) : Level(engine, config()) {}

 protected:
  static LevelConfig config() {
    LevelConfig c;
    c.number = 1;
    c.notes_icon = "L1_notes_desk.png";
    c.tick_cells = {Cell::C1};
    c.task_flags = 1;
    return c;
  }
  void buildScene() override {
    buildTable(kLoopScene);
    addTool({.number = 1, .icons = {"band_icon"}, .follow = {{"band_icon"}}, .on_move = [this] {
               hum_.start();
               if (task_done[1] == 0 && hit("band_icon", "target")) finishTask(1, 2.0f);
             }});
  }

 private:
  LoopSound& hum_ = loopSound("hum", "towel touch.mp3");
};

struct Leave {
  const char* name;
  const char* script;  // played with the card of the finished task on screen
  const char* next_scene;
};

class LoopLeavesWithItsLevelTest : public TouchHoldsTest,
                                   public ::testing::WithParamInterface<Leave> {};

TEST_P(LoopLeavesWithItsLevelTest, EveryLoopStopsWhenTheLevelGoesAway) {
  engine().director().runWithScene(engine::makeScene<LoopLevel>(engine()));
  frames(1);
  play("drag 150 85 384 600 20\nwait 2.5");
  ASSERT_EQ(fields()["card_state"], 2);
  ASSERT_EQ(playingLoops().size(), 1u);
  play(GetParam().script);
  wait(1);
  EXPECT_EQ(scene(), GetParam().next_scene);
  EXPECT_TRUE(playingLoops().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LoopLeavesWithItsLevelTest,
    ::testing::Values(Leave{"back_key", "key back", "Level_Screen"},
                      Leave{"home", "tap 635 790\nwait 0.5\ntap 84 812\nwait 0.6\ntap 84 662",
                            "Level_Screen"},
                      Leave{"restart", "tap 635 790\nwait 0.5\ntap 84 812\nwait 0.6\ntap 84 362",
                            "Level_Screen_1"},
                      Leave{"next", "tap 635 790\nwait 1.5\ntap 534 412", "Level_Screen_2"}),
    caseName<Leave>);

TEST_F(TouchHoldsTest, TheBackKeyMidWipeStopsTheWipingLoop) {
  openLevel(1);
  play("tap 729 84\nwait 1.1\ndrag 150 60 484 580 20\nwait 4.4\ntap 635 790\nwait 0.5");
  play("down 380 85\nmove 372 638\nrub 372 638 5");
  ASSERT_EQ(fields()["towel_sound_on"], 1);
  play("key back\nwait 1");
  EXPECT_EQ(scene(), "Level_Screen");
  EXPECT_TRUE(playingLoops().empty());
}

// A finger lost to the background puts its tool back as lifting it would.
struct Lost {
  const char* name;
  const char* grab;  // the tool picked and dragged part of the way
  const char* held;  // where it must be after the finger is lost (design points)
  float x, y;
  const char* icon;   // shown again
  const char* retry;  // the hair band put on afterwards, from where the child is
};

class LostFingerTest : public TouchHoldsTest, public ::testing::WithParamInterface<Lost> {};

TEST_P(LostFingerTest, PutsTheToolBack) {
  const Lost& c = GetParam();
  openLevel(1);
  play(c.grab);
  ASSERT_NE(fields()["selected_tool"], 0);
  play("background\nwait 0.5\nforeground\nwait 0.2");
  const json state = dump();
  EXPECT_EQ(state["layer"]["fields"]["selected_tool"], 0);
  EXPECT_EQ(state["layer"]["fields"]["towel_sound_on"], 0);
  EXPECT_NEAR(node(c.held)["x"].get<float>(), c.x, 0.01f);
  EXPECT_NEAR(node(c.held)["y"].get<float>(), c.y, 0.01f);
  EXPECT_TRUE(node(c.icon)["visible"].get<bool>());
  EXPECT_TRUE(playingLoops().empty());
  // The next touch is the child's again.
  play(c.retry);
  EXPECT_EQ(fields()["task_done_1"], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, LostFingerTest,
    ::testing::Values(
        Lost{"hair_band", "down 150 85\nmove 200 300\nmove 220 320", "held_hair_band", 5000, 5000,
             "hair_icon", "drag 150 85 366 735 20"},
        Lost{"spoon", "down 380 60\nmove 300 300\nmove 320 320", "spoon_1", 380, 50, "spoon_1",
             "drag 150 85 366 735 20"},
        Lost{"tissue_on_a_stain",
             "tap 729 84\nwait 1.1\ndrag 150 60 484 580 20\nwait 4.4\ntap 635 790\nwait 0.5\n"
             "down 380 85\nmove 372 638\nrub 372 638 5",
             "held_tissue", 5000, 5000, "tissue_icon",
             "tap 39 84\nwait 1.1\ndrag 150 85 366 735 20"}),
    caseName<Lost>);

}  // namespace
}  // namespace cradle::testing
