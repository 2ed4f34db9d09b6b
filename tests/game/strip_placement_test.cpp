// The tool strip at the bottom of a tall phone's screen: on a window taller than 3:4 the strip,
// its arrows and its icons go down to the safe area's bottom edge and work there through real
// touches in every level; at 3:4 and wider nothing moves. The window turning refits them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/director/view.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

struct Window {
  const char* name;
  int width, height;
  float drop;  // design points the strip goes down by
};

// 390x844: the frame is 390x520 pixels with 162 below it, 319 points at 390/768 a point.
const Window kWindows[] = {
    {"Phone", 390, 844, -162 * 768 / 390.0f},
    {"Tablet", 768, 1024, 0},
    {"TurnedPhone", 844, 390, 0},
};

// Each level's first tool, from its icon onto where it works, as its playthrough plays it.
struct FirstCarry {
  int level;
  const char* icon;
  const char* carry;  // replay lines after the finger comes down on the icon
};

const FirstCarry kCarries[] = {
    {1, "hair_icon", "drag {icon} 366 735 20"},
    {2, "diaper_icon", "drag {icon} 391 372 20"},
    {3, "toothbrush_icon", "down {icon}\nmove 503 510\nrub 503 510 260\nup 503 510"},
    {4, "table_cloth_icon", "drag {icon} 391 404 20"},
    {5, "frame_icon", "drag {icon} 418 832 20"},
    {6, "pacifier_icon", "drag {icon} 382 578 20"},
};

struct Case {
  Window window;
  FirstCarry level;
  std::string name;
};

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Window& w : kWindows) {
    for (const FirstCarry& c : kCarries) {
      cases.push_back({w, c, std::string(w.name) + "Level" + std::to_string(c.level)});
    }
  }
  return cases;
}

class StripPlacementTest : public GameTest, public ::testing::WithParamInterface<Case> {
 protected:
  std::pair<int, int> windowSize() const override {
    return {GetParam().window.width, GetParam().window.height};
  }
  void SetUp() override {
    GameTest::SetUp();
    openLevel(GetParam().level.level);
  }
  float drop() const { return GetParam().window.drop; }
  // A node's place, as "x y" for a replay line.
  std::string placeOf(const std::string& name) {
    const json n = node(name);
    return std::to_string(n["x"].get<float>()) + " " + std::to_string(n["y"].get<float>());
  }
  int tasksDone() {
    int done = 0;
    const json state = fields();  // a range-for keeps only the last temporary alive
    for (const auto& [key, value] : state.items()) {
      if (key.rfind("task_done_", 0) == 0) done += value.get<int>();
    }
    return done;
  }
};

TEST_P(StripPlacementTest, TheStripSitsAtTheSafeAreasBottomOnATallWindowOnly) {
  const float safe_bottom = engine().director().view()->safeRectInPoints().min_y;
  // The strip's bar ends at the frame's bottom edge, 85 below its middle.
  const float bar_bottom = node("panel_strip")["y"].get<float>() - 85;
  if (drop() != 0) {
    EXPECT_NEAR(bar_bottom, safe_bottom, 0.01f);
  }
  EXPECT_NEAR(bar_bottom, drop(), 0.01f);
  EXPECT_NEAR(node("next_button")["y"].get<float>(), 83.70f + drop(), 0.01f);
  EXPECT_NEAR(node("prev_button")["y"].get<float>(), 83.70f + drop(), 0.01f);
  EXPECT_NEAR(node(GetParam().level.icon)["y"].get<float>(), 85 + drop(), 0.01f);
  // The rest of the scene keeps its place in the frame (level 4 has no card and no notes).
  if (GetParam().level.level != 4) {
    EXPECT_NEAR(node("notes_icon")["y"].get<float>(), 262.41f, 0.01f);
  }
}

TEST_P(StripPlacementTest, AToolCarriedFromTheStripOntoTheBabyDoesItsWork) {
  const FirstCarry& c = GetParam().level;
  const std::string icon = placeOf(c.icon);
  std::string script = c.carry;
  script.replace(script.find("{icon}"), 6, icon);
  play(script);
  wait(4);
  EXPECT_EQ(tasksDone(), 1) << "the first task is done";
}

TEST_P(StripPlacementTest, TheArrowsTurnThePagesWhereverTheStripIs) {
  tap(node("next_button")["x"].get<float>(), node("next_button")["y"].get<float>());
  wait(1.1f);
  EXPECT_EQ(fields()["panel_page"], 2);
  EXPECT_LT(node(GetParam().level.icon)["x"].get<float>(), 0) << "page 1 slid off";
  EXPECT_NEAR(node(GetParam().level.icon)["y"].get<float>(), 85 + drop(), 0.01f);
  tap(node("prev_button")["x"].get<float>(), node("prev_button")["y"].get<float>());
  wait(1.1f);
  EXPECT_EQ(fields()["panel_page"], 1);
  EXPECT_GT(node(GetParam().level.icon)["x"].get<float>(), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowsAndLevels, StripPlacementTest, ::testing::ValuesIn(allCases()),
                         caseName<Case>);

class TallPhoneTest : public GameTest {
 protected:
  std::pair<int, int> windowSize() const override { return {390, 844}; }
  static constexpr float kDrop = -162 * 768 / 390.0f;
  float y(const std::string& name) { return node(name)["y"].get<float>(); }
};

// Below the frame the scene goes on above the strip: a touch there meets nothing. While the
// card shows, a touch anywhere closes it, above and below the frame too, and picks nothing.
TEST_F(TallPhoneTest, ATouchBeyondTheFrameMeetsNothingButTheCardsCloseAtAnyTouch) {
  openLevel(1);
  const int lines = touchLines();
  tap(384, -60);  // the floor, between the frame's bottom edge and the strip
  EXPECT_EQ(touchLines(), lines) << "the level heard no touch";
  for (const engine::Vec2 beyond :
       {engine::Vec2{384, -60}, engine::Vec2{384, 1100}, engine::Vec2{150, 85 + kDrop}}) {
    SCOPED_TRACE(::testing::Message() << "at " << beyond.x << "," << beyond.y);
    tap(697.48f, 262.41f);  // the notes icon: the card
    wait(0.35f);
    ASSERT_EQ(fields()["card_state"], 2);
    tap(beyond.x, beyond.y);
    wait(0.4f);
    EXPECT_EQ(fields()["card_state"], 1);
    EXPECT_EQ(fields()["selected_tool"], 0) << "the touch picked nothing";
  }
  tap(384, 1100);  // above the frame, the card gone: nothing
  wait(0.4f);
  EXPECT_EQ(fields()["card_state"], 1);
}

// A turned phone leaves bands beside the frame: a touch there meets nothing, but while the
// card shows it closes the card and picks nothing.
class TurnedPhoneTest : public GameTest {
 protected:
  std::pair<int, int> windowSize() const override { return {844, 390}; }
};

TEST_F(TurnedPhoneTest, ATouchBesideTheFrameClosesOnlyTheCard) {
  openLevel(1);
  const int lines = touchLines();
  tap(-100, 512);  // the wall left of the frame
  EXPECT_EQ(touchLines(), lines) << "the level heard no touch";
  for (const engine::Vec2 beside : {engine::Vec2{-100, 512}, engine::Vec2{868, 200}}) {
    SCOPED_TRACE(::testing::Message() << "at " << beside.x << "," << beside.y);
    tap(697.48f, 262.41f);  // the notes icon: the card
    wait(0.35f);
    ASSERT_EQ(fields()["card_state"], 2);
    tap(beside.x, beside.y);
    wait(0.4f);
    EXPECT_EQ(fields()["card_state"], 1);
    EXPECT_EQ(fields()["selected_tool"], 0) << "the touch picked nothing";
  }
}

// The window turns to landscape and back: the strip goes up to the frame's bottom edge and
// down again, its icons with it, a page turning lands at once, and a pick works after each.
TEST_F(TallPhoneTest, TheStripFollowsTheWindowTurning) {
  openLevel(1);
  driver().resize(844, 390);
  frames(1);
  EXPECT_NEAR(y("panel_strip"), 85, 0.01f);
  EXPECT_NEAR(y("hair_icon"), 85, 0.01f);
  EXPECT_NEAR(y("tissue_icon"), 85, 0.01f) << "page 2's icons wait beside the strip";
  play("down 150 85");
  EXPECT_EQ(fields()["selected_tool"], 1);
  play("up 150 85");
  wait(0.5f);

  tap(729.43f, 83.70f);  // the next arrow: the page starts to turn
  wait(0.5f);
  driver().resize(390, 844);
  frames(1);
  EXPECT_NEAR(y("panel_strip"), 85 + kDrop, 0.01f);
  EXPECT_NEAR(y("next_button"), 83.70f + kDrop, 0.01f);
  EXPECT_NEAR(node("tissue_icon")["x"].get<float>(), 380, 0.01f) << "the turn landed";
  EXPECT_NEAR(y("tissue_icon"), 85 + kDrop, 0.01f);
  EXPECT_NEAR(y("hair_icon"), 85 + kDrop, 0.01f);
  wait(1);
  play("down 605 " + std::to_string(85 + kDrop));  // the milk bottle, on page 2
  EXPECT_NE(fields()["selected_tool"], 0);
}

// The idle hint's hand sets out from the icon where the strip now is.
TEST_F(TallPhoneTest, TheIdleHintStartsAtTheLoweredIcon) {
  openLevel(1);
  while (fields()["idle_hint"].get<std::string>().empty() && engine().time() < 12) frames(1);
  ASSERT_EQ(fields()["idle_hint"], "hair_band");
  // A frame into its slow drag up to the head.
  EXPECT_NEAR(y("hint_hand"), 85 + kDrop, 20) << "at the hair band's icon";
}

// The replay of level 1 on a tall phone, with the strip's icons and arrows at their places
// below the frame: the band and the milk from there, the page turned there.
TEST(StripAtBottomTest, TheReplayPlaysLevel1FromTheStripAtThePhonesBottom) {
  ReplayRun run = playReplayFile("strip_at_bottom.txt", 390, 844);
  ASSERT_TRUE(run.ok) << run.error;
  constexpr float kDrop = -162 * 768 / 390.0f;
  const json start = run.dumpFile("strip_start.json");
  json n;
  ASSERT_TRUE(findNode(start["nodes"], "panel_strip", n));
  EXPECT_NEAR(n["y"].get<float>(), 85 + kDrop, 0.01f);
  ASSERT_TRUE(findNode(start["nodes"], "hair_icon", n));
  EXPECT_NEAR(n["y"].get<float>(), 85 + kDrop, 0.01f);
  EXPECT_EQ(run.dumpFile("strip_band_worn.json")["layer"]["fields"]["task_done_1"], 1);
  const json page2 = run.dumpFile("strip_page2.json");
  EXPECT_EQ(page2["layer"]["fields"]["panel_page"], 2);
  ASSERT_TRUE(findNode(page2["nodes"], "bottle_icon", n));
  EXPECT_NEAR(n["x"].get<float>(), 605, 0.01f);
  EXPECT_NEAR(n["y"].get<float>(), 85 + kDrop, 0.01f);
  EXPECT_EQ(run.dumpFile("strip_milk.json")["layer"]["fields"]["task_done_6"], 1) << "the milk";
  EXPECT_GT(std::filesystem::file_size(run.out / "strip_at_bottom.png"), 1000u);
}

}  // namespace
}  // namespace cradle::testing
