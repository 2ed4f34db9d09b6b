// The level-select screen through real touches and keys: every level's button, the home
// button's slide, the back key, the click sounds and the touch log line.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "game/screens/level_screen.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

constexpr float kHomeX = 65, kHomeY = 830;  // where the home button comes to rest

struct Button {
  std::string node;
  float x, y;
  std::string opens;
};

// In the order the screen tests them: home, then one button a level of the list.
std::vector<Button> buttons() {
  std::vector<Button> all = {{"home_button", kHomeX, kHomeY, "HelloWorld"}};
  for (int level = 1; level <= levelCount(); ++level) {
    const engine::Vec2 spot = levels()[level - 1].spot;
    all.push_back({"level_button_" + std::to_string(level), spot.x, spot.y,
                   "Level_Screen_" + std::to_string(level)});
  }
  return all;
}
const std::vector<Button> kButtons = buttons();

class LevelSelectTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().director().runWithScene(Level_Screen::createScene(engine()));
    opened_at_ = engine().time();
    frames(1);
  }
  // Runs until `seconds` have passed since the screen opened.
  void runUntilOpenFor(double seconds) { runUntil(opened_at_ + seconds); }
  bool fading() { return dump()["in_transition"].get<bool>(); }
  // The effects started since audio call number `from` (a level also sets the music and the
  // effects volume as it opens; only the clicks matter here).
  std::vector<std::string> effectsSince(std::size_t from) {
    std::vector<std::string> effects;
    const std::vector<std::string> calls = audioCalls();
    for (std::size_t i = from; i < calls.size(); ++i) {
      if (calls[i].rfind("play_effect ", 0) == 0) effects.push_back(calls[i]);
    }
    return effects;
  }
  engine::Node* liveNode(const std::string& name) {
    return engine().director().runningScene()->find(name);
  }

 private:
  double opened_at_ = 0;
};

// One button for every level in the list, each opening its level, and no more.
TEST_F(LevelSelectTest, EveryLevelOfTheListHasItsButton) {
  for (int level = 1; level <= levelCount(); ++level) {
    EXPECT_EQ(nodeCount("level_button_" + std::to_string(level)), 1) << level;
  }
  EXPECT_EQ(nodeCount("level_button_" + std::to_string(levelCount() + 1)), 0);
}

template <class Case>
class LevelSelectCaseTest : public LevelSelectTest, public ::testing::WithParamInterface<Case> {};

TEST_F(LevelSelectTest, LayoutHasEveryButtonInPlaceAndHomeSlidesInFromTheLeft) {
  for (const Button& b : kButtons) {
    SCOPED_TRACE(b.node);
    json n = node(b.node);
    ASSERT_FALSE(n.is_null());
    EXPECT_NEAR(n["x"].get<float>(), b.node == "home_button" ? -447 : b.x, 0.05f);
    EXPECT_NEAR(n["y"].get<float>(), b.y, 0.05f);
  }
  EXPECT_NEAR(node("stars")["x"].get<float>(), 384, 0.05f);
  EXPECT_NEAR(node("stars")["y"].get<float>(), 512, 0.05f);

  runUntilOpenFor(0.58);
  EXPECT_NEAR(node("home_button")["x"].get<float>(), -447, 0.05f);
  runUntilOpenFor(1.6);
  EXPECT_NEAR(node("home_button")["x"].get<float>(), kHomeX, 0.05f);
  EXPECT_NEAR(node("home_button")["y"].get<float>(), kHomeY, 0.05f);
}

// A tap on each button once the home button is in, with sound on and off.
struct TapCase {
  std::string name;
  Button button;
  int music;
  std::vector<std::string> calls;
};

std::vector<TapCase> tapCases() {
  std::vector<TapCase> cases;
  for (const Button& b : kButtons) {
    const bool home = b.node == "home_button";
    std::vector<std::string> sound_on = {"play_effect Button.mp3"};
    if (!home) sound_on.push_back("play_effect Tap_Sound.mp3");
    cases.push_back({b.node + "_SoundOn", b, 1, sound_on});
    cases.push_back({b.node + "_SoundOff", b, 0, {}});
  }
  return cases;
}

using LevelSelectTapTest = LevelSelectCaseTest<TapCase>;

TEST_P(LevelSelectTapTest, OpensItsScreenWithItsClicksOnlyWhileSoundIsOn) {
  const TapCase& c = GetParam();
  MUSIC = c.music;
  runUntilOpenFor(1.7);
  const std::size_t before = audioCalls().size();
  tap(c.button.x, c.button.y);

  EXPECT_EQ(effectsSince(before), c.calls);
  for (const engine::AudioEvent& e : engine().audio().events()) {
    if (e.op != "play_effect") continue;
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.value, 1.0f);  // full gain
  }
  EXPECT_EQ(scene(), c.button.opens);
  ASSERT_TRUE(fading());
  // The tapped button pulses on while the old screen fades out.
  engine::Node* tapped = engine().director().outgoingScene()->find(c.button.node);
  ASSERT_NE(tapped, nullptr);
  EXPECT_GT(tapped->runningActions(), 0);
  wait(0.5f);
  EXPECT_EQ(scene(), c.button.opens);
  EXPECT_FALSE(fading());
  MUSIC = 1;
}

INSTANTIATE_TEST_SUITE_P(LevelSelect, LevelSelectTapTest, ::testing::ValuesIn(tapCases()),
                         caseName<TapCase>);

// Two buttons under one touch: both actions run, in the order the screen tests them, so
// both click pairs play and the later button's screen is the one that opens.
struct OverlapCase {
  const char* name;
  int first, second;  // indices into kButtons
};

const OverlapCase kOverlaps[] = {
    {"HomeAndLevel1", 0, 1},
    {"Level2AndLevel3", 2, 3},
    {"Level1AndTheLast", 1, levelCount()},
    {"TheLastOverLevel1", levelCount(), 1},  // the lower button moved on top: table order rules
};

using LevelSelectOverlapTest = LevelSelectCaseTest<OverlapCase>;

TEST_P(LevelSelectOverlapTest, ATouchInsideTwoBoxesRunsBothActionsInTableOrder) {
  const Button& first = kButtons[GetParam().first];
  const Button& second = kButtons[GetParam().second];
  runUntilOpenFor(1.7);
  // Lay one button over the other so their boxes share the touch.
  liveNode(first.node)->setPosition(second.x, second.y);
  const std::size_t before = audioCalls().size();
  tap(second.x, second.y);

  const Button& earlier = GetParam().first < GetParam().second ? first : second;
  const Button& later = GetParam().first < GetParam().second ? second : first;
  std::vector<std::string> expected;
  for (const Button* b : {&earlier, &later}) {
    expected.push_back("play_effect Button.mp3");
    if (b->node != "home_button") expected.push_back("play_effect Tap_Sound.mp3");
  }
  EXPECT_EQ(effectsSince(before), expected);
  EXPECT_EQ(scene(), later.opens);
  engine::Scene* old = engine().director().outgoingScene();
  ASSERT_NE(old, nullptr);
  EXPECT_GT(old->find(first.node)->runningActions(), 0);
  EXPECT_GT(old->find(second.node)->runningActions(), 0);
  wait(0.5f);
  EXPECT_EQ(scene(), later.opens);
}

INSTANTIATE_TEST_SUITE_P(LevelSelect, LevelSelectOverlapTest, ::testing::ValuesIn(kOverlaps),
                         caseName<OverlapCase>);

TEST_F(LevelSelectTest, LevelButtonsAreLiveFromTheFirstFrameButHomeOnlyOnceItArrives) {
  tap(kHomeX, kHomeY);  // home is still far off to the left
  EXPECT_EQ(scene(), "Level_Screen");
  EXPECT_EQ(effectCount("Button.mp3"), 0);
  tap(kButtons[4].x, kButtons[4].y);
  EXPECT_EQ(scene(), "Level_Screen_4");
}

// A touch inside two boxes runs both buttons, so no two may share a point once home has come
// to rest: a new level's spot, or a language's picture, that makes them meet is named here.
TEST_F(LevelSelectTest, NoTwoButtonsShareAPoint) {
  runUntilOpenFor(1.7);
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const auto a = node(kButtons[i].node)["box"].get<std::vector<float>>();
    for (std::size_t j = i + 1; j < kButtons.size(); ++j) {
      const auto b = node(kButtons[j].node)["box"].get<std::vector<float>>();
      const bool apart = a[2] < b[0] || b[2] < a[0] || a[3] < b[1] || b[3] < a[1];
      EXPECT_TRUE(apart) << kButtons[i].node << " and " << kButtons[j].node
                         << " overlap: move one's spot in game/app/levels.cpp";
    }
  }
}

TEST_F(LevelSelectTest, TapsBesideTheButtonsDoNothing) {
  runUntilOpenFor(1.7);
  for (const Button& b : kButtons) {
    const std::vector<float> box = node(b.node)["box"].get<std::vector<float>>();
    const float mid_y = (box[1] + box[3]) / 2;
    for (float x : {box[0] - 0.5f, box[2] + 0.5f}) {
      bool on_another = false;
      for (const Button& other : kButtons) {
        const auto o = node(other.node)["box"].get<std::vector<float>>();
        on_another |= o[0] <= x && x <= o[2] && o[1] <= mid_y && mid_y <= o[3];
      }
      if (!on_another) tap(x, mid_y);
    }
  }
  tap(20, 1000);
  tap(750, 20);
  wait(1);
  EXPECT_EQ(scene(), "Level_Screen");
  EXPECT_EQ(effectCount("Button.mp3"), 0);
}

// Keys released on level select: back returns to the title at once, whenever it comes.
struct KeyCase {
  const char* name;
  double at;  // seconds since the screen opened
  const char* key;
  const char* shows;
};

const KeyCase kKeys[] = {
    {"BackBeforeTheSlide", 0.3, "key back", "HelloWorld"},
    {"BackDuringTheSlide", 1.0, "key back", "HelloWorld"},
    {"BackAfterTheSlide", 2.0, "key back", "HelloWorld"},
    {"MenuKey", 1.0, "key 82", "Level_Screen"},
    {"KeyZero", 1.0, "key 0", "Level_Screen"},
};

using LevelSelectKeyTest = LevelSelectCaseTest<KeyCase>;

TEST_P(LevelSelectKeyTest, BackReturnsToTheTitleAndOtherKeysAreIgnored) {
  const KeyCase& c = GetParam();
  runUntilOpenFor(c.at);
  const std::size_t before = audioCalls().size();
  play(c.key);
  const bool leaves = std::string(c.shows) != "Level_Screen";
  EXPECT_EQ(scene(), c.shows);
  EXPECT_EQ(fading(), leaves);
  wait(0.5f);
  EXPECT_EQ(scene(), c.shows);
  EXPECT_EQ(effectsSince(before), std::vector<std::string>{});  // the key makes no click
  EXPECT_EQ(hostCallsTo("BackButtonClicked"), 0);  // only the title hands back to the host
}

INSTANTIATE_TEST_SUITE_P(LevelSelect, LevelSelectKeyTest, ::testing::ValuesIn(kKeys),
                         caseName<KeyCase>);

TEST_F(LevelSelectTest, TheHomeButtonLeadsToAFreshTitleWithItsEntrance) {
  runUntilOpenFor(1.7);
  tap(kHomeX, kHomeY);
  wait(0.5f);
  ASSERT_EQ(scene(), "HelloWorld");
  EXPECT_NEAR(node("play_button")["x"].get<float>(), 1592.98f, 2);  // waits off to the right
  wait(2.5f);
  tap(392.98f, 159.58f);
  EXPECT_EQ(scene(), "Level_Screen");
}

// Touches of every kind on level select; each ends with one line holding its last point.
struct TouchCase {
  const char* name;
  double at;
  const char* script;
  float end_x, end_y;
};

const TouchCase kTouches[] = {
    {"TapOnTheBackdrop", 1.7, "tap 700 950", 700, 950},
    {"TapAtACorner", 1.7, "tap 768 1024", 768, 1024},
    {"DragAcrossTheScreen", 1.7, "drag 700 950 40 40 6", 40, 40},
    {"DragOntoALevelButton", 1.7, "drag 700 950 383 683.72 4", 383, 683.72f},
    {"TapWhereHomeWillRest", 0.2, "tap 65 830", 65, 830},
    {"PressAndHold", 1.7, "down 700 100\nwait 0.5\nup 690 110", 690, 110},
};

using LevelSelectTouchTest = LevelSelectCaseTest<TouchCase>;

TEST_P(LevelSelectTouchTest, EndsWithOneLogLineOfItsLastPoint) {
  const TouchCase& c = GetParam();
  runUntilOpenFor(c.at);
  const int before = touchLines();
  play(c.script);

  expectOneNewTouchLine(before, "Level_Screen", c.end_x, c.end_y);
  EXPECT_EQ(scene(), "Level_Screen");  // none of these touches began on a button
}

INSTANTIATE_TEST_SUITE_P(LevelSelect, LevelSelectTouchTest, ::testing::ValuesIn(kTouches),
                         caseName<TouchCase>);

TEST_F(LevelSelectTest, AQuickTapOnALevelLogsItsLineAndStillOpensTheLevel) {
  quickTap(kButtons[1].x, kButtons[1].y);
  EXPECT_EQ(touchLines(), 1);
  EXPECT_EQ(lastLogLine().rfind("Level_Screen: x==>", 0), 0u);
  EXPECT_EQ(scene(), "Level_Screen_1");
}

}  // namespace
}  // namespace cradle::testing
