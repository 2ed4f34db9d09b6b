// A level written wrongly stops the game at once, naming the level and what is wrong, in every
// build: through a small level of the tests' own with one tool, each case one mistake.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/layer.h"
#include "game/level/level.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

using R = SceneRow;
constexpr SceneRow kScene[] = {
    R::background("L1_bg.png"),
    R::panelStrip(),
    R::notesIcon(),
    R::icon("band_icon", "L1_hair_desk.png", 1, {150, 85}),
    R::sprite("held_band", "L1_hair_band.png", kWaiting, 0),
    R::tip("band_tip", 3),
    R::sprite("worn_band", "L1_hair_band.png", {384, 600}, 2, Look::kHidden),
    R::arrows(),
    R::hintHand(),
    R::hitBox("target", {384, 600}),
    R::card(),
};

constexpr SceneRow kTwiceNamed[] = {
    R::background("L1_bg.png"),
    R::sprite("baby_face", "L1_face.png", {372, 706}, 2),
    R::sprite("baby_face", "L1_face.png", {372, 706}, 2),
};

// The drag that brings the band onto the target.
constexpr const char* kDragOn = "drag 150 85 384 600 20";

class CheckedLevel;
using Tools = std::function<void(CheckedLevel&)>;

// One level, one task; its tools are the case's.
class CheckedLevel : public Level {
 public:
  CheckedLevel(engine::Engine& engine, LevelConfig config, Tools tools)
      : Level(engine, std::move(config)), tools_(std::move(tools)) {}

  using Level::addTool;
  using Level::finishTask;
  using Level::hit;
  using Level::placeHeld;
  using Level::putAwayHeld;
  using Level::scheduleOnce;
  using Level::task_done;
  using Level::wear;

 private:
  void addTools() override {
    if (tools_) tools_(*this);
  }
  Tools tools_;
};

LevelConfig config(int ticks = 1, int tasks = 1) {
  LevelConfig c;
  c.scene = kScene;
  c.notes_icon = "L1_notes_desk.png";
  c.tick_cells.assign(static_cast<std::size_t>(ticks), Cell::C1);
  c.task_flags = tasks;
  return c;
}

// The band as a level would declare it, with the step the case gives.
ToolSpec band(std::function<void()> on_move) {
  return {.number = 1,
          .icons = {"band_icon"},
          .follow = {{"held_band"}, {"band_tip"}},
          .on_move = std::move(on_move)};
}

// A block that needs a tool in the hand, called a moment after the finger has lifted.
Tools late(std::function<void(CheckedLevel&)> block) {
  return [block](CheckedLevel& l) {
    l.addTool(
        band([&l, block] { l.scheduleOnce("late", 0.5f, [&l, block](float) { block(l); }); }));
  };
}

// The fixture's driving, open to the cases.
class CheckedLevelTest : public GameTest {
 public:
  using GameTest::engine;
  using GameTest::fields;
  using GameTest::frames;
  using GameTest::play;
  using GameTest::wait;
};

struct Misuse {
  const char* name;
  std::function<void(CheckedLevelTest&)> run;
  const char* message;  // what stderr must say, as a regular expression
};

void open(CheckedLevelTest& test, LevelConfig c, Tools tools = nullptr) {
  test.engine().director().runWithScene(
      engine::makeScene<CheckedLevel>(test.engine(), std::move(c), std::move(tools)));
  test.frames(1);
}

// Each mistake, and what its message must name.
const Misuse kMisuses[] = {
    {"ToolWithoutIcon",
     [](CheckedLevelTest& t) {
       open(t, config(),
            [](CheckedLevel& l) { l.addTool({.number = 1, .follow = {{"held_band"}}}); });
     },
     "Level_Screen_1: tool 1 has no icon"},
    {"ToolWithoutFollower",
     [](CheckedLevelTest& t) {
       open(t, config(), [](CheckedLevel& l) { l.addTool({.number = 2, .icons = {"band_icon"}}); });
     },
     "Level_Screen_1: tool 2 has no follower"},
    {"ToolNamingANodeTheTableLacks",
     [](CheckedLevelTest& t) {
       open(t, config(), [](CheckedLevel& l) {
         l.addTool(
             {.number = 1, .icons = {"band_icon"}, .follow = {{"held_band"}, {"ribbon_tip"}}});
       });
     },
     "Level_Screen_1: tool 1 names ribbon_tip, which its scene table lacks"},
    {"ToolRaisingANodeTheTableLacks",
     [](CheckedLevelTest& t) {
       open(t, config(), [](CheckedLevel& l) {
         ToolSpec tool = band(nullptr);
         tool.raise = {"ribbon"};
         l.addTool(tool);
       });
     },
     "Level_Screen_1: tool 1 names ribbon, which its scene table lacks"},
    {"TaskPastTheLevelsTasks",
     [](CheckedLevelTest& t) {
       open(t, config(), [](CheckedLevel& l) {
         l.addTool(band([&l] {
           if (l.hit("band_tip", "target")) l.finishTask(2, 2.0f);
         }));
       });
       t.play(kDragOn);
     },
     "Level_Screen_1: task 2 is not one of its 1 tasks"},
    {"NumberedFlagPastItsCount",
     [](CheckedLevelTest& t) {
       open(t, config(), [](CheckedLevel& l) { l.addTool(band([&l] { l.task_done[0] = 1; })); });
       t.play(kDragOn);
     },
     "Level_Screen_1: task_done has no number 0 \\(it counts 1 to 1\\)"},
    {"MoreTicksThanTasks", [](CheckedLevelTest& t) { open(t, config(3, 2)); },
     "Level_Screen_1: its card has 3 ticks for 2 tasks"},
    {"WearWithNothingHeld",
     [](CheckedLevelTest& t) {
       open(t, config(), late([](CheckedLevel& l) { l.wear("worn_band"); }));
       t.play(kDragOn);
       t.wait(1);
     },
     "Level_Screen_1: wear with no tool in the hand"},
    {"PlaceHeldWithNothingHeld",
     [](CheckedLevelTest& t) {
       open(t, config(), late([](CheckedLevel& l) { l.placeHeld({384, 600}); }));
       t.play(kDragOn);
       t.wait(1);
     },
     "Level_Screen_1: placeHeld with no tool in the hand"},
    {"PutAwayHeldWithNothingHeld",
     [](CheckedLevelTest& t) {
       open(t, config(), late([](CheckedLevel& l) { l.putAwayHeld(); }));
       t.play(kDragOn);
       t.wait(1);
     },
     "Level_Screen_1: putAwayHeld with no tool in the hand"},
    {"TwoNodesOfOneName",
     [](CheckedLevelTest& t) {
       LevelConfig c = config();
       c.scene = kTwiceNamed;
       open(t, c);
     },
     "Level_Screen_1: two nodes of its scene table are named baby_face"},
    {"ConfigNumberOffItsPlaceInTheList",
     [](CheckedLevelTest& t) {
       // Level 3's config stands at place 3; a maker asked for place 2 must refuse it.
       levels()[2].make(t.engine(), 2);
     },
     "Level_Screen_3: its LevelConfig number is 3, its place in the list of levels 2"},
    {"LevelPastTheList",
     [](CheckedLevelTest& t) { createLevelScene(t.engine(), levelCount() + 1); },
     "levels: there is no level [0-9]+ in the list of [0-9]+"},
    {"StepNamingANodeTheTableLacks",
     [](CheckedLevelTest& t) {
       open(t, config(),
            [](CheckedLevel& l) { l.addTool(band([&l] { l.hit("band_tip", "ribbon_target"); })); });
       t.play(kDragOn);
     },
     "Level_Screen_1: its scene table has no node named ribbon_target"},
};

class LevelChecksTest : public CheckedLevelTest, public ::testing::WithParamInterface<Misuse> {};

// The browser's test runner cannot fork: there the cases are skipped with a warning.
TEST_P(LevelChecksTest, StopsAtOnceNamingTheLevelAndTheThing) {
#if GTEST_HAS_DEATH_TEST
  GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
  EXPECT_DEATH_IF_SUPPORTED(GetParam().run(*this), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Misuses, LevelChecksTest, ::testing::ValuesIn(kMisuses), caseName<Misuse>);

// The same level written rightly plays its task to the card: the checks refuse only mistakes.
TEST_F(CheckedLevelTest, WrittenRightlyItPlaysItsTask) {
  open(*this, config(), [](CheckedLevel& l) {
    l.addTool(band([&l] {
      if (l.task_done[1] == 0 && l.hit("band_tip", "target")) l.finishTask(1, 2.0f);
    }));
  });
  play(kDragOn);
  wait(2.1f);
  EXPECT_EQ(fields()["task_done_1"], 1);
  EXPECT_EQ(fields()["card_state"], 2);
}

}  // namespace
}  // namespace cradle::testing
