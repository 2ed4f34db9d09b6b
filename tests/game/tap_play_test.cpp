// Play without dragging, through real touches and keys: every level to its popup by taps
// alone and by keys alone, ending as its drag playthrough ends; level 1 by one switch; a tool
// kept by a tap sent home by a tap elsewhere, on its own icon, by another tool and by waiting;
// a drag after a kept tool; a rub by taps and by a finger held on the target.
#include "game/level/tap_play.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/shared/navigation.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

std::string completeDump(int level) {
  return "level" + std::to_string(level) + "_complete.json";
}

// The level's fields at the end, without what two ways of playing may differ in: the ids the
// sound gave its loops, and where the highlight stands.
json endFields(const ReplayRun& run, int level) {
  json fields = run.dumpFile(completeDump(level))["layer"]["fields"];
  for (auto it = fields.begin(); it != fields.end();) {
    const std::string& key = it.key();
    const bool apart = key.ends_with("_id") || key == "highlight" || key == "scan_in";
    it = apart ? fields.erase(it) : std::next(it);
  }
  return fields;
}

void expectThePopup(const ReplayRun& run, int level) {
  const json end = run.dumpFile(completeDump(level));
  EXPECT_EQ(end["scene"], "Level_Screen_" + std::to_string(level));
  EXPECT_EQ(countNodes(end["nodes"], "lc_menu"), 1);
  EXPECT_EQ(run.driver->engine().audio().effectCount("level_complete.mp3"), 1);
}

class EveryLevelWithoutDragging : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevelWithoutDragging, TapsAloneAndKeysAloneEndAtThePopupAsTheDragDoes) {
  const int n = GetParam();
  ReplayRun drag = playReplayFile("level" + std::to_string(n) + "_playthrough.txt");
  ASSERT_TRUE(drag.ok) << drag.error;
  for (const std::string way : {"taps", "keys"}) {
    SCOPED_TRACE(way);
    const std::string script = "level" + std::to_string(n) + "_" + way + ".txt";
    const std::string text = readReplay(script);
    // Nothing in it drags, and the keys' script touches nothing at all.
    EXPECT_EQ(text.find("\ndrag "), std::string::npos);
    EXPECT_EQ(text.find("\nmove "), std::string::npos);
    if (way == "keys") {
      EXPECT_EQ(text.find("\ntap "), std::string::npos);
    }
    ReplayRun run = playReplayFile(script);
    ASSERT_TRUE(run.ok) << run.error;
    expectThePopup(run, n);
    EXPECT_EQ(endFields(run, n), endFields(drag, n));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelWithoutDragging, ::testing::Range(1, levelCount() + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(OneSwitchTest, SpaceAloneWithTheScanPlaysLevelOneToThePopup) {
  const std::string text = readReplay("level1_scan.txt");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const bool allowed = line.empty() || line[0] == '#' || line.rfind("wait ", 0) == 0 ||
                         line.rfind("shot ", 0) == 0 || line.rfind("dump ", 0) == 0 ||
                         line == "key space";
    EXPECT_TRUE(allowed) << line;
  }
  ReplayOptions scan;
  scan.scan = true;
  ReplayRun run = playReplayFile("level1_scan.txt", scan);
  ASSERT_TRUE(run.ok) << run.error;
  expectThePopup(run, 1);
  ReplayRun drag = playReplayFile("level1_playthrough.txt");
  ASSERT_TRUE(drag.ok) << drag.error;
  EXPECT_EQ(endFields(run, 1), endFields(drag, 1));
}

class TapKeepTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openLevel(1);
  }
  bool parked(const std::string& name) { return node(name)["x"].get<float>() >= 2000; }
  float y(const std::string& name) { return node(name)["y"].get<float>(); }
};

// Each page-1 tool of level 1, kept by a tap, and each way it goes home.
struct HomeCase {
  std::string name;
  float icon_x, icon_y;
  const char* held;  // the picture in the hand
  std::string then;  // what sends it home
};

class KeptToolGoesHome : public TapKeepTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(KeptToolGoesHome, AndTheLevelIsAsBefore) {
  const HomeCase& c = GetParam();
  const std::string icon = std::to_string(c.icon_x) + " " + std::to_string(c.icon_y);
  const json before = fields();
  play("tap " + icon);
  EXPECT_NE(fields()["selected_tool"], 0);
  EXPECT_EQ(fields()["tap_kept"], fields()["selected_tool"]);
  EXPECT_GT(y(c.held), 150) << "it floats above its slot";
  EXPECT_FALSE(parked("hint_hand"));
  wait(1);
  EXPECT_NE(fields()["selected_tool"], 0) << "still kept a second later";
  play(c.then);
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_TRUE(parked("hint_hand"));
  EXPECT_EQ(fields(), before);
}

std::vector<HomeCase> homeCases() {
  struct Tool {
    const char* name;
    float x, y;
    const char* held;
  };
  const Tool tools[] = {{"HairBand", 150, 85, "held_hair_band"},
                        {"Spoon", 380, 50, "spoon_1"},
                        {"Cloth", 605, 85, "held_cloth"}};
  std::vector<HomeCase> cases;
  for (const Tool& t : tools) {
    const std::string icon = std::to_string(t.x) + " " + std::to_string(t.y);
    cases.push_back({std::string(t.name) + "TapElsewhere", t.x, t.y, t.held, "tap 700 950"});
    cases.push_back({std::string(t.name) + "TapItsIcon", t.x, t.y, t.held, "tap " + icon});
    cases.push_back({std::string(t.name) + "Waiting", t.x, t.y, t.held, "wait 4.2"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Level1, KeptToolGoesHome, ::testing::ValuesIn(homeCases()),
                         caseName<HomeCase>);

TEST_F(TapKeepTest, ATapOnAnotherToolTakesThatOneInstead) {
  play("tap 150 85");
  EXPECT_EQ(fields()["selected_tool"], 1);
  play("tap 605 85");
  EXPECT_EQ(fields()["selected_tool"], 3);
  EXPECT_TRUE(parked("held_hair_band"));
  EXPECT_TRUE(node("hair_icon")["visible"].get<bool>());
  play("tap 370 488");
  EXPECT_EQ(fields()["task_done_3"], 1);
  EXPECT_EQ(fields()["task_done_1"], 0);
}

// The card asked for just before a tap started a meal comes up during it: the meal is the
// spoon's own step, so the card's hold leaves the spoon to it.
TEST_F(TapKeepTest, ACardComingDuringATappedStepLeavesTheToolToTheStep) {
  play("tap 697 262");  // the notes icon: the card in 0.3 s
  play("tap 380 60\ntap 374 590");
  EXPECT_EQ(fields()["selected_tool"], 2);
  wait(0.5f);
  EXPECT_EQ(fields()["card_state"], 2);
  wait(2);
  EXPECT_EQ(fields()["task_done_2"], 1);
  EXPECT_EQ(fields()["selected_tool"], 0);
}

TEST_F(TapKeepTest, ADragAfterAKeptToolIsADrag) {
  play("tap 150 85");
  // The cloth dragged onto the body: the hair band goes home and the cloth goes on.
  play("drag 605 85 370 488 20");
  EXPECT_EQ(fields()["task_done_3"], 1);
  EXPECT_EQ(fields()["task_done_1"], 0);
  EXPECT_TRUE(parked("held_hair_band"));
  closeCardWhenItComes();
  // The kept tool itself dragged from its icon: as any drag, and put back where it lifts.
  play("tap 150 85");
  play("drag 150 85 600 900 20");
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_EQ(fields()["task_done_1"], 0);
  EXPECT_TRUE(parked("held_hair_band"));
  play("tap 150 85");
  play("drag 150 85 366 735 20");
  EXPECT_EQ(fields()["task_done_1"], 1);
}

TEST_F(TapKeepTest, ATouchThatMovesOrLastsIsNoTap) {
  play("down 150 85\nmove 170 85\nup 170 85");  // 20 points away
  EXPECT_EQ(fields()["selected_tool"], 0);
  play("down 150 85\nwait 0.4\nup 150 85");  // longer than a tap
  EXPECT_EQ(fields()["selected_tool"], 0);
  play("down 150 85\nmove 155 88\nup 155 88");  // a finger's shake is still a tap
  EXPECT_EQ(fields()["selected_tool"], 1);
}

TEST_F(TapKeepTest, EachTapOnARubbedTargetGivesItTheSameShareAndAHeldFingerGoesOn) {
  openLevel(3);
  auto lips = [this] { return node("lips_target")["opacity"].get<int>(); };
  play("tap 150 85\nwait 0.3");
  play("tap 388 530\nwait 0.6");
  EXPECT_EQ(lips(), 255 - kMovesPerTap);
  EXPECT_EQ(fields()["selected_tool"], 1) << "the brush rests there for the next tap";
  play("tap 388 530\nwait 0.6");
  EXPECT_EQ(lips(), 255 - 2 * kMovesPerTap);
  // Held down: the moves go on while the finger stays, until the teeth are done.
  play("down 388 530\nwait 3\nup 388 530\nwait 0.5");
  EXPECT_EQ(fields()["brush_finished"], 1);
  EXPECT_EQ(fields()["selected_tool"], 0);
}

TEST_F(TapKeepTest, TheHighlightOffersWhatCanBeTouchedNow) {
  auto places = [this] {
    std::vector<std::string> names;
    const json now = fields();  // the loop must not outlive what it reads
    for (const auto& p : now["places"]) names.push_back(p["name"].get<std::string>());
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(places(), (Names{"hair_icon", "spoon_1", "cloth_icon", "next_button", "notes_icon"}));
  play("key tab");
  EXPECT_EQ(fields()["highlight"], "hair_icon");
  play("key enter");
  EXPECT_EQ(fields()["selected_tool"], 1);
  EXPECT_EQ(places().front(), "head_target");
  EXPECT_EQ(fields()["highlight"], "head_target");
  play("key tab\nkey tab\nkey up");
  EXPECT_EQ(fields()["highlight"], "hair_icon");
  play("key up\nkey enter");
  EXPECT_EQ(fields()["task_done_1"], 1);
  EXPECT_TRUE(places().empty()) << "touches are held until the card";
  wait(2.2f);
  EXPECT_EQ(places(), (Names{"card_close"}));
  EXPECT_EQ(fields()["highlight"], "card_close");
}

}  // namespace
}  // namespace cradle::testing
