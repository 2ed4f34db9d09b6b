// A level written wrongly stops the game at once, naming the level (or its level.json) and what
// is wrong, in every build: through a small level of the tests' own with one tool, written in
// code or in its data, each case one mistake.
#include <gtest/gtest.h>

#include <functional>
#include <set>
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
       open(t, config(), late([](CheckedLevel& l) { l.placeHeld(); }));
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

// One tool, one task, a loop sound, and a point for a step.
constexpr const char* kLevel = R"({
  "number": 1,
  "notes_icon": "L1_notes_desk.png",
  "ticks": [1],
  "task_flags": 1,
  "points": {"band_spot": [384, 600]},
  "scene": [
    {"background": "L1_bg.png"},
    "panel_strip",
    "notes_icon",
    {"icon": "band_icon", "file": "L1_hair_desk.png", "page": 1, "slot": [150, 85]},
    {"sprite": "held_band", "file": "L1_hair_band.png", "at": "waiting", "z": 0},
    {"tip": "band_tip", "scale": 3},
    {"sprite": "worn_band", "file": "L1_hair_band.png", "at": "band_spot", "z": 2,
     "look": "hidden"},
    "arrows",
    "hint_hand",
    {"hit_box": "target", "at": "band_spot"},
    "card"
  ],
  "tools": [
    // The band goes on when its tip meets the target.
    {"tool": "band", "step": "putOnBand", "number": 1, "icons": ["band_icon"],
     "page": 1, "once": "band_done", "follow": ["held_band", "band_tip"],
     "reach": ["band_tip", "target"], "loop": "hum"}
  ]
})";

class DataLevel;
using Steps = std::function<void(DataLevel&)>;

class DataLevel : public Level {
 public:
  DataLevel(engine::Engine& engine, const std::string& text, Steps steps)
      : Level(engine, parseLevelData("test/level.json", text)), steps_(std::move(steps)) {
    loopSound("hum", "towel touch.mp3");
  }

  using Level::finishTask;
  using Level::point;
  using Level::step;
  using Level::useUp;
  using Level::wear;

 private:
  void addSteps() override { steps_(*this); }
  Steps steps_;
};

// The same level with its one step listed as a level lists its own.
class ListedLevel : public Level {
 public:
  explicit ListedLevel(engine::Engine& engine)
      : Level(engine, parseLevelData("test/level.json", kLevel)) {
    loopSound("hum", "towel touch.mp3");
  }

 private:
  CARE_STEPS(putOnBand)
  void putOnBand() {
    wear("worn_band");
    useUp();
    finishTask();
  }
};

// The band's step as the level would write it.
void wearBand(DataLevel& l) {
  l.step("putOnBand", [&l] {
    l.wear("worn_band");
    l.useUp();
    l.finishTask();
  });
}

// `text` with one piece of it replaced.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string levelWith(const std::string& from, const std::string& to) {
  return replaced(kLevel, from, to);
}

void openData(CheckedLevelTest& test, const std::string& text, Steps steps = wearBand) {
  test.engine().director().runWithScene(
      engine::makeScene<DataLevel>(test.engine(), text, std::move(steps)));
  test.frames(1);
}

// A mistake in the file itself, found as it is read.
std::function<void(CheckedLevelTest&)> inFile(const std::string& from, const std::string& to) {
  return [text = levelWith(from, to)](CheckedLevelTest& t) { openData(t, text); };
}
// The same with a second piece replaced as well.
std::function<void(CheckedLevelTest&)> inFile(const std::string& from, const std::string& to,
                                              const std::string& from_2, const std::string& to_2) {
  return [text = replaced(levelWith(from, to), from_2, to_2)](CheckedLevelTest& t) {
    openData(t, text);
  };
}

// Each mistake in a level's data or in how its code binds to it, and what its message names.
const Misuse kDataMisuses[] = {
    // Where the parser stopped, so that a slip in a long file is found without a search.
    {"NotJson", inFile("\"card\"\n  ],", "\"card\"\n  "),
     "test/level.json: is not valid JSON at line 21, column [0-9]+"},
    {"TrailingComma", inFile("\"card\"\n  ],", "\"card\",\n  ],"),
     "test/level.json: is not valid JSON at line 20, column 3"},
    {"UnknownKeyOfTheFile", inFile("\"task_flags\"", "\"task_flag\""),
     "test/level.json: the file has an unknown key task_flag"},
    {"UnknownKeyOfARow", inFile("\"z\": 0", "\"depth\": 0"),
     "test/level.json: scene row 5 .held_band. has an unknown key depth"},
    {"UnknownKeyOfATool", inFile("\"page\": 1, \"once\"", "\"pages\": 1, \"once\""),
     "test/level.json: tool band has an unknown key pages"},
    {"RowWithoutAName", inFile("{\"tip\": \"band_tip\"", "{\"tip\": \"\""),
     "test/level.json: scene row 6 tip must be a name or a file name"},
    {"RowOfNoKind", inFile("{\"tip\": \"band_tip\"", "{\"top\": \"band_tip\""),
     "test/level.json: scene row 6 says no kind"},
    {"UnknownMarker", inFile("\"arrows\"", "\"arrow\""),
     "test/level.json: scene row 8 is no marker: arrow"},
    {"PointTheFileLacks", inFile("\"at\": \"waiting\"", "\"at\": \"waitng\""),
     "test/level.json: scene row 5 .held_band. names no point: waitng"},
    {"RowWithoutItsPicture",
     inFile("\"file\": \"L1_hair_band.png\", \"at\": \"waiting\"", "\"at\": \"waiting\""),
     "test/level.json: scene row 5 .held_band. has no file"},
    {"ToolWithoutNumber", inFile("\"number\": 1, \"icons\"", "\"icons\""),
     "test/level.json: tool band has no number"},
    {"TickOffTheCard", inFile("\"ticks\": [1]", "\"ticks\": [8]"),
     "test/level.json: ticks are card cells 1 to 7, not 8"},
    {"GateBothWays",
     inFile("\"once\": \"band_done\"", "\"once\": \"band_done\", \"while\": {\"a\": 1}"),
     "test/level.json: tool band has both while and once"},
    {"ToolNamingANodeTheTableLacks",
     inFile("[\"band_tip\", \"target\"]", "[\"band_tip\", \"ribbon\"]"),
     "Level_Screen_1: tool band names ribbon, which its scene table lacks"},
    {"GateOnAFieldTheLevelLacks", inFile("\"once\": \"band_done\"", "\"while\": {\"band_on\": 1}"),
     "Level_Screen_1: tool band is usable while band_on is 1, but it has no such field"},
    {"LoopTheLevelLacks", inFile("\"loop\": \"hum\"", "\"loop\": \"buzz\""),
     "Level_Screen_1: tool band stops the loop buzz, which it lacks"},
    {"OnceFlagTakingAFieldsName", inFile("\"once\": \"band_done\"", "\"once\": \"task_done_1\""),
     "Level_Screen_1: two of its fields are named task_done_1"},
    {"ToolWithoutAStep", inFile("\"step\": \"putOnBand\", ", ""),
     "test/level.json: tool band has no step"},
    {"StepOfNoKind", inFile("\"step\": \"putOnBand\"", "\"step\": 1"),
     "test/level.json: tool band step must be a name or \\{\"wear\": node\\}"},
    {"PlacedWithoutAReach",
     inFile("\"step\": \"putOnBand\"", "\"step\": \"place\"",
            "\"reach\": [\"band_tip\", \"target\"], ", ""),
     "test/level.json: tool band is placed on its reach target, but has no reach"},
    {"ReadyStepWithoutAOnce",
     inFile("\"step\": \"putOnBand\"", "\"step\": \"place\"", "\"once\": \"band_done\", ", ""),
     "test/level.json: tool band runs a ready step but has no once"},
    {"WornNodeTheTableLacks",
     inFile("\"step\": \"putOnBand\"", "\"step\": {\"wear\": \"worn_ribbon\"}"),
     "Level_Screen_1: tool band names worn_ribbon, which its scene table lacks"},
    {"StepTheLevelLacks", inFile("\"step\": \"putOnBand\"", "\"step\": \"tieBand\""),
     "Level_Screen_1: tool band runs the step tieBand, which its level lacks"},
    {"StepNoToolRuns",
     [](CheckedLevelTest& t) {
       openData(t, kLevel, [](DataLevel& l) {
         wearBand(l);
         l.step("tieRibbon", [] {});
       });
     },
     "Level_Screen_1: its step tieRibbon is no tool's in its level.json"},
    {"TwoStepsOfOneName",
     [](CheckedLevelTest& t) {
       openData(t, kLevel, [](DataLevel& l) {
         wearBand(l);
         wearBand(l);
       });
     },
     "Level_Screen_1: two of its steps are named putOnBand"},
    {"StepTakingTheReadyStepsName",
     [](CheckedLevelTest& t) { openData(t, kLevel, [](DataLevel& l) { l.step("place", [] {}); }); },
     "Level_Screen_1: place is the framework's step; name its own another"},
    {"UseUpOnAToolNotUsedOnce",
     [](CheckedLevelTest& t) {
       openData(t, levelWith("\"once\": \"band_done\",", ""));
       t.play(kDragOn);
     },
     "Level_Screen_1: tool band is not used once"},
    {"PointTheStepNamesButTheFileLacks",
     [](CheckedLevelTest& t) {
       openData(t, kLevel,
                [](DataLevel& l) { l.step("putOnBand", [&l] { l.point("band_place"); }); });
       t.play(kDragOn);
     },
     "Level_Screen_1: its data has no point named band_place"},
    {"LevelWithoutAFile",
     [](CheckedLevelTest& t) { engine::makeScene<Level>(t.engine(), std::string_view("level99")); },
     "game/levels/level99/level.json: was not built into the game"},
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
INSTANTIATE_TEST_SUITE_P(DataMisuses, LevelChecksTest, ::testing::ValuesIn(kDataMisuses),
                         caseName<Misuse>);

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

// The level written rightly in data plays its task, whether its step is its own or one of the
// framework's: the gate closes once the band is on, and its flag is dumped by name with the
// level's own.
struct StepForm {
  const char* name;
  const char* step;  // the tool's "step" in its file
  bool listed;       // the level's own step comes from CARE_STEPS rather than step()
};
const StepForm kStepForms[] = {
    {"OwnStep", "\"putOnBand\"", false},
    {"ListedStep", "\"putOnBand\"", true},
    {"ReadyWear", "{\"wear\": \"worn_band\"}", false},
    {"ReadyPlace", "\"place\"", false},
};

class StepFormTest : public CheckedLevelTest, public ::testing::WithParamInterface<StepForm> {};

TEST_P(StepFormTest, WrittenInDataItPlaysItsTask) {
  const std::string own = GetParam().step;
  if (GetParam().listed) {
    engine().director().runWithScene(engine::makeScene<ListedLevel>(engine()));
    frames(1);
  } else if (own == "\"putOnBand\"") {
    openData(*this, kLevel);
  } else {
    openData(*this, levelWith("\"putOnBand\"", own), [](DataLevel&) {});
  }
  EXPECT_EQ(fields()["band_done"], 0);
  play(kDragOn);
  wait(2.1f);
  EXPECT_EQ(fields()["band_done"], 1);
  EXPECT_EQ(fields()["task_done_1"], 1);
  EXPECT_EQ(fields()["card_state"], 2);
  EXPECT_EQ(fields()["tool_looks"]["band_icon"], "used");
}

INSTANTIATE_TEST_SUITE_P(Forms, StepFormTest, ::testing::ValuesIn(kStepForms), caseName<StepForm>);

// The built-in levels' files all read, and every level of the list builds from its own.
TEST_F(CheckedLevelTest, EveryLevelOfTheListReadsItsFile) {
  for (int level = 1; level <= levelCount(); ++level) {
    const std::string folder = "level" + std::to_string(level);
    const auto data = loadLevelData(folder);
    EXPECT_EQ(data->config.number, level) << folder;
    EXPECT_FALSE(data->rows.empty()) << folder;
    EXPECT_FALSE(data->tools.empty()) << folder;
  }
}

// A level's folder that the list leaves out would build and never be played or tested.
TEST(LevelFoldersTest, EveryFolderWithALevelFileIsALevelOfTheList) {
  std::set<std::string> listed;
  for (int level = 1; level <= levelCount(); ++level)
    listed.insert("level" + std::to_string(level));
  for (const std::string_view folder : levelDataFolders()) {
    EXPECT_TRUE(listed.erase(std::string(folder)))
        << "game/levels/" << folder << "/level.json is built in, but game/app/levels.cpp lists "
        << levelCount() << " levels: add the level's line there";
  }
  for (const std::string& folder : listed) {
    ADD_FAILURE() << "game/app/levels.cpp lists a level with no game/levels/" << folder
                  << "/level.json";
  }
}

}  // namespace
}  // namespace cradle::testing
