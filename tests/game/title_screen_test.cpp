// The title screen through real touches and keys: the entrance, the play button, the back
// key, the click sound and the touch log line.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

constexpr float kPlayX = 392.98f, kPlayY = 159.58f;  // where the play button comes to rest

class TitleScreenTest : public GameTest {
 protected:
  // The box of a title node as [min_x, min_y, max_x, max_y] in layer points.
  std::vector<float> box(const std::string& name) {
    return node(name)["box"].get<std::vector<float>>();
  }
  static bool covers(const std::vector<float>& b, float x, float y) {
    return b[0] <= x && x <= b[2] && b[1] <= y && y <= b[3];
  }
  bool fading() { return dump()["in_transition"].get<bool>(); }
  std::vector<std::string> audioCallsSince(std::size_t from) {
    std::vector<std::string> calls = audioCalls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end()};
  }
};

template <class Case>
class TitleCaseTest : public TitleScreenTest, public ::testing::WithParamInterface<Case> {};

// Where the entrance has put a node by a given time since launch.
struct Checkpoint {
  double t;
  const char* node;
  float x, y;
  float tolerance = 0.05f;
};

// In time order. The title's back-in-out drop first lifts it a little, hence its margin.
constexpr Checkpoint kEntrance[] = {
    {0.02, "title", 386.00f, 1731.64f, 1}, {0.02, "play_button", 1592.98f, 159.58f},
    {0.02, "item_1", 146.39f, -1008.47f},  {0.02, "item_2", 580.68f, -786.84f},
    {0.02, "item_3", 179.34f, -711.96f},   {0.02, "character", 390.98f, 498.02f},
    {0.02, "eyebrow", 390.98f, 498.02f},   {0.02, "eyes", 390.98f, 498.02f},
    {0.02, "shower", 430, 1050},           {0.02, "shower_stream", 434.92f, 898.37f},
    {0.02, "bubbles", 384, -50},           {0.02, "background", 384, 512},
    {0.68, "item_1", 146.39f, -1008.47f},  {0.68, "item_2", 580.68f, -786.84f},
    {0.68, "item_3", 179.34f, -711.96f},   {1.48, "play_button", 1592.98f, 159.58f},
    {1.5, "title", 386.00f, 731.64f},      {1.7, "item_1", 146.39f, 191.53f},
    {1.7, "item_2", 580.68f, 413.16f},     {1.7, "item_3", 179.34f, 488.04f},
    {2.5, "play_button", kPlayX, kPlayY},  {5.0, "title", 386.00f, 731.64f},
    {5.0, "item_2", 580.68f, 413.16f},     {5.0, "play_button", kPlayX, kPlayY},
};

TEST_F(TitleScreenTest, EntranceBringsTitleDecorationsAndPlayButtonToTheirPlaces) {
  for (const Checkpoint& c : kEntrance) {
    runUntil(c.t);
    SCOPED_TRACE(std::string(c.node) + " at " + std::to_string(c.t) + " s");
    json n = node(c.node);
    ASSERT_FALSE(n.is_null());
    EXPECT_NEAR(n["x"].get<float>(), c.x, c.tolerance);
    EXPECT_NEAR(n["y"].get<float>(), c.y, c.tolerance);
  }
  EXPECT_EQ(node("title")["z"], 3);
}

// Touch spots across the play button's resting box, as fractions of its width from the
// left edge: the button comes from the right, so the right part is covered first.
struct Spot {
  const char* name;
  float fraction;
};

const Spot kAcrossTheButton[] = {{"RightPart", 0.95f}, {"Centre", 0.5f}, {"LeftPart", 0.05f}};

using TitleSlideTest = TitleCaseTest<Spot>;

TEST_P(TitleSlideTest, TapOnTheSlidingButtonWorksAsSoonAsItsBoxCoversTheTouch) {
  runUntil(1.5);
  const std::vector<float> start = box("play_button");
  const float x = kPlayX + (GetParam().fraction - 0.5f) * (start[2] - start[0]);
  int misses = 0;
  while (true) {
    ASSERT_LT(engine().time(), 2.5) << "the box never covered the touch while sliding";
    const bool covered = covers(box("play_button"), x, kPlayY);
    tap(x, kPlayY);
    if (covered) break;
    ++misses;
    ASSERT_EQ(scene(), "HelloWorld") << "a tap outside the box started the game";
  }
  EXPECT_GT(misses, 0);
  EXPECT_EQ(scene(), "Level_Screen");
  EXPECT_TRUE(fading());
  EXPECT_EQ(effectCount("Button.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Title, TitleSlideTest, ::testing::ValuesIn(kAcrossTheButton),
                         caseName<Spot>);

TEST_F(TitleScreenTest, TapsJustBesideTheRestingButtonDoNothing) {
  runUntil(2.5);
  // Read the box right before each tap: the button keeps pulsing.
  for (int side = 0; side < 4; ++side) {
    const std::vector<float> b = box("play_button");
    const float mid_x = (b[0] + b[2]) / 2, mid_y = (b[1] + b[3]) / 2;
    const float spots[4][2] = {
        {b[0] - 0.5f, mid_y}, {b[2] + 0.5f, mid_y}, {mid_x, b[1] - 0.5f}, {mid_x, b[3] + 0.5f}};
    tap(spots[side][0], spots[side][1]);
  }
  tap(386, 731.64f);  // the title is no button
  wait(1);
  EXPECT_EQ(scene(), "HelloWorld");
  EXPECT_EQ(effectCount("Button.mp3"), 0);
}

// Input that arrives while the fade to level select runs.
struct DuringFade {
  const char* name;
  const char* script;
};

const DuringFade kDuringFade[] = {
    {"PlayAgain", "tap 392.98 159.58"},      {"LevelOneButton", "tap 383 683.72"},
    {"LevelSixButton", "tap 509.79 280.38"}, {"BackKey", "key back"},
    {"Drag", "drag 100 900 600 300 5"},
};

using TitleFadeTest = TitleCaseTest<DuringFade>;

TEST_P(TitleFadeTest, ReachesNoHandlerOfEitherScreen) {
  runUntil(2.5);
  tap(kPlayX, kPlayY);
  ASSERT_TRUE(fading());
  engine::Scene* next = engine().director().runningScene();
  const int lines = touchLines();

  play(GetParam().script);
  ASSERT_TRUE(fading()) << "the case outlasted the fade";
  wait(0.5f);

  EXPECT_FALSE(fading());
  EXPECT_EQ(engine().director().runningScene(), next);
  EXPECT_EQ(scene(), "Level_Screen");
  EXPECT_EQ(effectCount("Button.mp3"), 1);
  EXPECT_EQ(effectCount("Tap_Sound.mp3"), 0);
  EXPECT_EQ(hostCallsTo("BackButtonClicked"), 0);
  EXPECT_EQ(touchLines(), lines);
}

INSTANTIATE_TEST_SUITE_P(Title, TitleFadeTest, ::testing::ValuesIn(kDuringFade),
                         caseName<DuringFade>);

// Keys released on the title and how often the host hears of the back button.
struct KeyCase {
  const char* name;
  double at;
  std::vector<std::string> keys;
  int host_calls;
};

const KeyCase kKeys[] = {
    {"BackOnce", 3.0, {"key back"}, 1},
    {"BackThreeTimes", 3.0, {"key back", "key back", "key back"}, 3},
    {"BackDuringTheEntrance", 0.3, {"key back", "key back"}, 2},
    {"OtherKeys", 3.0, {"key 4", "key 82", "key 0"}, 0},
};

using TitleKeyTest = TitleCaseTest<KeyCase>;

TEST_P(TitleKeyTest, BackCallsTheHostOncePerReleaseAndChangesNothing) {
  const KeyCase& c = GetParam();
  runUntil(c.at);
  engine::Scene* shown = engine().director().runningScene();
  for (const std::string& key : c.keys) play(key);
  wait(1);

  EXPECT_EQ(hostCallsTo("BackButtonClicked"), c.host_calls);
  EXPECT_EQ(engine().host().calls().size(), static_cast<std::size_t>(c.host_calls));
  for (const engine::HostCall& call : engine().host().calls()) EXPECT_TRUE(call.found);
  EXPECT_EQ(engine().director().runningScene(), shown);
  EXPECT_FALSE(fading());
  EXPECT_EQ(audioCalls(), std::vector<std::string>{"play_music BG.mp3"});
  // The entrance plays on undisturbed.
  runUntil(2.5);
  EXPECT_NEAR(node("play_button")["x"].get<float>(), kPlayX, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Title, TitleKeyTest, ::testing::ValuesIn(kKeys), caseName<KeyCase>);

// The play tap with the sound flag on and off.
struct SoundCase {
  const char* name;
  int music;
  std::vector<std::string> calls;
};

const SoundCase kSound[] = {
    {"SoundOn", 1, {"play_effect Button.mp3"}},
    {"SoundOff", 0, {}},
};

using TitleSoundTest = TitleCaseTest<SoundCase>;

TEST_P(TitleSoundTest, PlayClicksOnlyWithSoundOnAndOpensLevelSelectEitherWay) {
  MUSIC = GetParam().music;
  runUntil(2.5);
  const std::size_t before = audioCalls().size();
  tap(kPlayX, kPlayY);
  wait(0.5f);

  EXPECT_EQ(audioCallsSince(before), GetParam().calls);
  for (const engine::AudioEvent& e : engine().audio().events()) {
    if (e.op != "play_effect") continue;
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.value, 1.0f);  // full gain
  }
  EXPECT_EQ(scene(), "Level_Screen");
  EXPECT_FALSE(fading());
  MUSIC = 1;
}

INSTANTIATE_TEST_SUITE_P(Title, TitleSoundTest, ::testing::ValuesIn(kSound), caseName<SoundCase>);

// Touches of every kind on the title; each ends with one line holding its last point.
struct TouchCase {
  const char* name;
  double at;
  const char* script;
  float end_x, end_y;
};

const TouchCase kTouches[] = {
    {"TapOnTheBackdrop", 3.0, "tap 100 900", 100, 900},
    {"TapAtACorner", 3.0, "tap 0 0", 0, 0},
    {"DragAcrossTheScreen", 3.0, "drag 100 900 600 300 8", 600, 300},
    {"DragOntoTheButton", 3.0, "drag 200 600 392.98 159.58 4", kPlayX, kPlayY},
    {"TapWherePlayWillRest", 1.0, "tap 392.98 159.58", kPlayX, kPlayY},
    {"PressAndHold", 3.0, "down 500 500\nwait 0.5\nup 510 490", 510, 490},
};

using TitleTouchTest = TitleCaseTest<TouchCase>;

TEST_P(TitleTouchTest, EndsWithOneLogLineOfItsLastPoint) {
  const TouchCase& c = GetParam();
  runUntil(c.at);
  const int before = touchLines();
  play(c.script);

  expectOneNewTouchLine(before, "HelloWorld", c.end_x, c.end_y);
  EXPECT_EQ(scene(), "HelloWorld");  // none of these touches began on the button
}

INSTANTIATE_TEST_SUITE_P(Title, TitleTouchTest, ::testing::ValuesIn(kTouches), caseName<TouchCase>);

TEST_F(TitleScreenTest, AQuickTapOnPlayLogsItsLineAndStillOpensLevelSelect) {
  runUntil(2.5);
  quickTap(kPlayX, kPlayY);
  EXPECT_EQ(touchLines(), 1);
  EXPECT_EQ(lastLogLine().rfind("HelloWorld: x==>", 0), 0u);
  EXPECT_EQ(scene(), "Level_Screen");
}

}  // namespace
}  // namespace cradle::testing
