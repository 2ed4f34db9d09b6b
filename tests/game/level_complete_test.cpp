// The level-complete popup and the way on, through a level of the tests' own with one task:
// drag the band from the panel onto a dot in the middle of the frame.
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "game/level/level.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

constexpr float kIconX = 150, kIconY = 85, kTargetX = 384, kTargetY = 600;

class OneTaskLevel : public Level {
 public:
  OneTaskLevel(engine::Engine& engine, LevelConfig config) : Level(engine, std::move(config)) {}

 protected:
  void buildScene() override {
    addSprite("background", "L1_bg.png", 384, 512);
    addPanelStrip();
    addNotesIcon();
    band_ = addPanelIcon("band_icon", "L1_hair_desk.png", 1, {kIconX, kIconY});
    addArrows();
    addHintHand();
    target_ = addHitBox("target", "pimple_dott.png", kTargetX, kTargetY);
    addCard();
  }
  void pickTool() override { holding_ = panel_page == 1 && touched(band_); }
  void dragTool() override {
    if (!holding_) return;
    band_->setPosition(touch_point);
    if (task_done[0] == 0 && meets(band_, target_)) {
      task_done[0] = 1;
      starBurst();
      scheduleOnce("list_show", 2.0f, [this](float dt) { list_show(dt); });
    }
  }
  void releaseTool() override {
    holding_ = false;
    band_->setPosition(at(kIconX, kIconY));
  }

 private:
  engine::Sprite* band_ = nullptr;
  engine::Sprite* target_ = nullptr;
  bool holding_ = false;
};

LevelConfig oneTask(int number, bool has_next) {
  LevelConfig c;
  c.number = number;
  c.notes_icon = "L1_notes_desk.png";
  c.tick_cells = {Cell::C1};
  c.task_flags = 1;
  c.has_next_level = has_next;
  return c;
}

class LevelCompleteTest : public GameTest {
 protected:
  void open(int number = 1, bool has_next = true) {
    engine().director().runWithScene(
        engine::makeScene<OneTaskLevel>(engine(), oneTask(number, has_next)));
    frames(1);
  }
  void finishTheTask() {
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
  int popups() {
    int n = 0;
    countNodes(dump()["nodes"], "lc_menu", n);
    return n;
  }
  static void countNodes(const json& n, const std::string& name, int& count) {
    count += n.value("name", "") == name;
    for (const auto& child : n["children"]) countNodes(child, name, count);
  }
  // Centres of the popup's buttons in design points.
  std::vector<std::pair<float, float>> buttons() {
    std::vector<std::pair<float, float>> centres;
    const json menu = node("lc_menu");
    const float x = menu["x"].get<float>(), y = menu["y"].get<float>();
    for (const auto& item : menu["children"]) {
      const auto& box = item["box"];  // in the menu's space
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
  wait(2);
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(effectCount("level_complete.mp3"), 1);
}

TEST_F(LevelCompleteTest, NextShowsTheInterstitialThenTheFollowingLevel) {
  for (bool host_has_method : {true, false}) {
    SCOPED_TRACE(host_has_method);
    SetUp();  // a fresh game for each host
    if (!host_has_method) driver().desktopHost().removeMethod("showInterstitial");
    open(1);
    finishTheTask();
    closeCard();
    wait(1.1f);
    tap(534, 412);
    EXPECT_EQ(driver().desktopHost().calls("showInterstitial"), host_has_method ? 1 : 0);
    EXPECT_FALSE(driver().desktopHost().exceptionPending());
    wait(1.0f);
    EXPECT_EQ(scene(), "Level_Screen_2");
  }
}

TEST_F(LevelCompleteTest, TheLastLevelHasHomeAndReplayOnly) {
  open(6, false);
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
    EXPECT_EQ(scene(), c.scene);
    EXPECT_EQ(popups(), 0);
  }
}

}  // namespace
}  // namespace cradle::testing
