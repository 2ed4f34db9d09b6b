// Drop zones through real touches, at the design size: a tool counts when its tip comes
// within a fingertip of the target's point (42 points on each axis, the 3x tip and the
// target both drawn from the hit-box dot), and not from further off.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

struct Drop {
  const char* tool;
  float pick_x, pick_y;      // its panel icon
  float target_x, target_y;  // where its tip must go
  float tip_dx, tip_dy;      // the tip from the finger
  const char* task;
  float dx, dy;  // where the tip is let go, from the target's point
  bool counts;
};

void PrintTo(const Drop& d, std::ostream* os) {
  *os << d.tool << " let go at (" << d.dx << ", " << d.dy << ") from its target";
}

class DropZoneTest : public GameTest, public ::testing::WithParamInterface<Drop> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openLevel(1);
  }
  static std::string at(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }
};

TEST_P(DropZoneTest, ATipCountsWithinAFingertipOfItsTarget) {
  const Drop& d = GetParam();
  const float fx = d.target_x + d.dx - d.tip_dx, fy = d.target_y + d.dy - d.tip_dy;
  // The finger comes in from four times as far out along the same line, so no move on
  // the way passes nearer to the target than the drop itself.
  const std::string from = at(fx + 3 * d.dx, fy + 3 * d.dy);
  play("down " + at(d.pick_x, d.pick_y) + "\nmove " + from + "\nmove " + at(fx, fy) + "\nup " +
       at(fx, fy));
  wait(2.2f);  // the spoon's meal ends before its task is done
  EXPECT_EQ(fields()[d.task], d.counts ? 1 : 0);
}

constexpr float kHeadX = 366.03f, kHeadY = 734.63f;
constexpr float kMouthX = 374.02f, kMouthY = 589.87f;
constexpr float kBodyX = 370.02f, kBodyY = 488.04f;

INSTANTIATE_TEST_SUITE_P(
    Level1, DropZoneTest,
    ::testing::Values(
        Drop{"hair band", 150, 85, kHeadX, kHeadY, 0, 0, "task_done_1", 40, 0, true},
        Drop{"hair band", 150, 85, kHeadX, kHeadY, 0, 0, "task_done_1", -40, 40, true},
        Drop{"hair band", 150, 85, kHeadX, kHeadY, 0, 0, "task_done_1", 0, 46, false},
        Drop{"spoon", 380, 60, kMouthX, kMouthY, -110, 10, "task_done_2", 0, -40, true},
        Drop{"spoon", 380, 60, kMouthX, kMouthY, -110, 10, "task_done_2", 40, 40, true},
        Drop{"spoon", 380, 60, kMouthX, kMouthY, -110, 10, "task_done_2", 46, 0, false},
        Drop{"cloth", 605, 85, kBodyX, kBodyY, 0, 0, "task_done_3", 40, -40, true},
        Drop{"cloth", 605, 85, kBodyX, kBodyY, 0, 0, "task_done_3", -46, 0, false},
        Drop{"cloth", 605, 85, kBodyX, kBodyY, 0, 0, "task_done_3", 30, -46, false}),
    [](const ::testing::TestParamInfo<Drop>& info) {
      std::string name = std::string(info.param.tool) + "_" + std::to_string(info.index) +
                         (info.param.counts ? "_counts" : "_misses");
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

// Level 4's two spoons lie 43.93 points apart, just beyond a tip's reach: a spoon held on
// the other spoon's dirty twin stays in the hand, and 40 points off its own spot it counts.
struct SpoonDrop {
  float pick_x;
  float own_x, own_y, other_x, other_y;
  const char* done;
};

class Level4SpoonsTest : public GameTest, public ::testing::WithParamInterface<SpoonDrop> {};

TEST_P(Level4SpoonsTest, ASpoonCountsOnlyNearItsOwnSpot) {
  const SpoonDrop& d = GetParam();
  openLevel(4);
  play("tap 729 84\nwait 1.1");  // the spoons are on the panel's second page
  play("down " + std::to_string(d.pick_x) + " 85\nmove 600 250\nmove " + std::to_string(d.other_x) +
       " " + std::to_string(d.other_y));
  EXPECT_EQ(fields()[d.done], 0);
  play("move " + std::to_string(d.own_x - 40) + " " + std::to_string(d.own_y));
  EXPECT_EQ(fields()[d.done], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Level4, Level4SpoonsTest,
    ::testing::Values(SpoonDrop{500, 474.85f, 410.17f, 518.78f, 379.22f, "spoon_1_done"},
                      SpoonDrop{630, 518.78f, 379.22f, 474.85f, 410.17f, "spoon_2_done"}));

// The replay behind docs/screens/level1_targets.png ends with a drop 40 points off the
// mouth, which must feed.
class TargetsReplayTest : public GameTest {};

TEST_F(TargetsReplayTest, FeedsFromAFingertipAway) {
  std::ifstream in(std::string(CRADLE_SOURCE_DIR) + "/tests/replays/level1_targets.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto script = parseReplay(text.str(), &error);
  ASSERT_TRUE(script) << error;
  std::erase_if(script->commands, [](const ReplayCommand& c) { return !c.path.empty(); });
  ASSERT_TRUE(driver().runScript(*script, &error)) << error;
  EXPECT_EQ(scene(), "Level_Screen_1");
  EXPECT_EQ(fields()["task_done_2"], 1);
}

}  // namespace
}  // namespace cradle::testing
