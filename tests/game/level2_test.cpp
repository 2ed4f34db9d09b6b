// Level 2 through real touches: the whole playthrough from its replay script, the scene as
// the level opens, and the care steps' awkward corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/shared/navigation.h"
#include "tests/support/game_fixture.h"
#include "tests/support/playthrough.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

// Where a child's finger goes so that each tool's tip lands on its target.
constexpr const char* kChangeDiaper = "drag 150 85 391 372 20";
constexpr const char* kFirstSock = "drag 605 85 305 290 20";
constexpr const char* kSecondSock = "drag 605 85 475 289 20";
constexpr const char* kNoseCream = "drag 150 85 472 615 20";
constexpr const char* kPacifier = "drag 310 85 393 592 20";
constexpr const char* kTop = "drag 460 85 391 493 20";
constexpr const char* kToy = "drag 620 85 200 500 20";
// The cream's tip sits at the finger + (-80, 55): this finger holds it in the middle of the
// dirt, and the other well clear above it.
constexpr const char* kCreamOnDirt = "477 387";
constexpr const char* kCreamBesideDirt = "477 520";
constexpr float kParked = 5000;

std::string rubCream(int moves) {
  return std::string("rub ") + kCreamOnDirt + " " + std::to_string(moves);
}

class Level2Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openLevel(2);
  }
  void pickCream() { play("down 384 85"); }
  void creamTo(const char* point) { play(std::string("move ") + point); }
  int opacity(const char* name) { return node(name)["opacity"].get<int>(); }
  void expectAt(const char* name, float x, float y) {
    const json n = node(name);
    EXPECT_NEAR(n["x"].get<float>(), x, 0.01f) << name;
    EXPECT_NEAR(n["y"].get<float>(), y, 0.01f) << name;
  }
  bool visible(const char* name) { return node(name)["visible"].get<bool>(); }
  // Starts of the looping rubbing sound, and stops of any effect.
  int loopStarts() {
    int n = 0;
    for (const auto& e : engine().audio().events())
      n += e.op == "play_effect" && e.loop && e.file == "Pimple Burst.mp3";
    return n;
  }
  int stops() {
    int n = 0;
    for (const auto& e : engine().audio().events()) n += e.op == "stop_effect";
    return n;
  }
  unsigned lastStoppedId() {
    unsigned id = 0;
    for (const auto& e : engine().audio().events())
      if (e.op == "stop_effect") id = e.id;
    return id;
  }
  // Index of a child of the level layer in drawing order.
  int drawIndex(const std::string& name) {
    const json layer = dump()["nodes"]["children"][0];
    for (std::size_t i = 0; i < layer["children"].size(); ++i)
      if (layer["children"][i]["name"] == name) return static_cast<int>(i);
    return -1;
  }
};

TEST(Level2PlaythroughTest, TheReplayPlaysFromLevelSelectToThePopupAndOn) {
  expectPlaysToThePopupAndOn(
      {.level = 2,
       .script = "level2_playthrough.txt",
       .all_done_dump = "level2_all_done.json",
       .tasks = 7,
       .shots = {"level2_start.png", "level2_change.png", "level2_complete.png"}});
}

// --- the scene as the level opens ---

TEST_F(Level2Test, TheLevelOpensWithTheDirtShownTheCreamClearAndNothingDone) {
  const json f = fields();
  for (const char* name :
       {"selected_tool", "diaper_done", "cream_done", "sock_stage", "snot_done", "pacifier_done",
        "top_done", "toy_done", "rub_sound_on", "rub_sound_id", "page_turn"}) {
    EXPECT_EQ(f[name], 0) << name;
  }
  for (int task = 1; task <= 7; ++task) EXPECT_EQ(f["task_done_" + std::to_string(task)], 0);
  EXPECT_EQ(f["panel_page"], 1);
  EXPECT_EQ(f["card_state"], 1);

  EXPECT_EQ(opacity("cream_layer"), 0);
  EXPECT_TRUE(visible("cream_layer"));
  EXPECT_EQ(opacity("dirt"), 255);
  for (const char* hidden : {"trash_back", "trash_front", "scene_toy", "worn_top"}) {
    EXPECT_FALSE(visible(hidden)) << hidden;
  }
  // Hit boxes and tips lie beneath the full-frame background.
  for (const char* box :
       {"diaper_tip", "cream_tip", "sock_tip", "snot_cream_tip", "top_tip", "toy_tip",
        "diaper_target", "foot_target_1", "foot_target_2", "mouth_target", "body_target"}) {
    EXPECT_EQ(node(box)["z"], -1) << box;
    EXPECT_LT(drawIndex(box), drawIndex("background")) << box;
  }
  // The dirty diaper is drawn between the bin's halves.
  EXPECT_LT(drawIndex("trash_back"), drawIndex("dirty_diaper"));
  EXPECT_LT(drawIndex("dirty_diaper"), drawIndex("trash_front"));
}

TEST_F(Level2Test, TheEyesBlinkThroughTheirFivePictures) {
  EXPECT_EQ(node("eyes")["image"], "L2_eye_1.png");
  wait(0.35f);
  EXPECT_EQ(node("eyes")["image"], "L2_eye_2.png");
  wait(0.9f);
  EXPECT_EQ(node("eyes")["image"], "L2_eye_5.png");
}

// The runny nose hangs from its top edge: it drips and draws back downward only, at any
// size of the visible area.
struct WindowCase {
  const char* name;
  int width, height;
};

class Level2SnotTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Level2SnotTest, TheSnotsTopEdgeStaysUnderTheNose) {
  MUSIC = 1;
  DriverOptions options;
  options.assets = assetRoot();
  options.width = GetParam().width;
  options.height = GetParam().height;
  options.echo_log = false;
  Driver driver(options, cradleGame());
  ASSERT_TRUE(driver.launch());
  driver.engine().director().runWithScene(createLevelScene(driver.engine(), 2));
  driver.frames(1);
  const float scale_y = driver.dump()["scale"][1].get<float>();
  float shortest = 1e9f, longest = 0;
  for (int sample = 0; sample < 14; ++sample) {
    driver.frames(15);
    json snot;
    const json state = driver.dump();  // the loop must not outlive the dump it reads
    for (const auto& child : state["nodes"]["children"][0]["children"])
      if (child["name"] == "snot") snot = child;
    ASSERT_FALSE(snot.is_null());
    const float bottom = snot["box"][1].get<float>(), top = snot["box"][3].get<float>();
    EXPECT_NEAR(top, 626.81f * scale_y, 0.05f) << sample;
    shortest = std::min(shortest, top - bottom);
    longest = std::max(longest, top - bottom);
  }
  // 60 points tall, pulsing between 0.6 and 0.8 of that.
  EXPECT_LT(shortest, 38 * scale_y);
  EXPECT_GT(longest, 46 * scale_y);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Level2SnotTest,
                         ::testing::Values(WindowCase{"design", 768, 1024},
                                           WindowCase{"phone", 450, 800},
                                           WindowCase{"wide", 900, 800}),
                         caseName<WindowCase>);

// --- the diaper ---

TEST_F(Level2Test, TheBinShowsOnlyWhileTheDirtyDiaperDropsIntoIt) {
  play("drag 150 85 300 250 10");  // let go short of the diaper
  EXPECT_FALSE(visible("trash_back"));
  EXPECT_FALSE(visible("trash_front"));
  EXPECT_TRUE(visible("diaper_icon"));
  expectAt("held_diaper", kParked, kParked);

  play(kChangeDiaper);
  EXPECT_TRUE(paused());
  EXPECT_TRUE(visible("trash_back"));
  EXPECT_TRUE(visible("trash_front"));
  expectAt("trash_back", 100, 235);
  expectAt("held_diaper", kParked, kParked);
  wait(2.1f);
  const json rising = node("dirty_diaper");  // up beside the baby and dropping
  EXPECT_NEAR(rising["x"].get<float>(), 100, 0.01f);
  EXPECT_GT(rising["y"].get<float>(), 400);
  wait(0.95f);
  EXPECT_EQ(fields()["diaper_done"], 1);
  EXPECT_EQ(fields()["task_done_1"], 1);
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_EQ(effectCount("Complete.mp3"), 1);
  for (const char* gone : {"trash_back", "trash_front", "dirty_diaper", "diaper_tip"}) {
    expectAt(gone, kParked, kParked);
  }
  EXPECT_TRUE(visible("diaper_icon"));
  closeCardWhenItComes();
}

// On a loaded phone one long frame may hold both the end of the drop and the resume due at
// the same moment: the drop ends first, so the resume parks the diaper for good. The drop
// comes with a short frame (1/120 s) and the frames after it are long (1/15 s) and placed so
// that one of them holds both moments, as it does on a busy phone most of the time.
TEST_F(Level2Test, TheDirtyDiaperStaysGoneWhenOneLongFrameHoldsTheDropsEndAndTheResume) {
  constexpr float kShort = 1 / 120.0f, kLong = 1 / 15.0f;
  using engine::InputKind;
  const engine::Vec2 from{150, 85}, to{391, 372};
  int since_drop = -1;  // short frames since the one the drop began in
  auto shortFrame = [&] {
    driver().frame(kShort);
    if (since_drop >= 0 || paused()) ++since_drop;
  };
  driver().touch(InputKind::kTouchDown, from);
  shortFrame();
  for (int i = 1; i <= 20; ++i) {
    driver().touch(InputKind::kTouchMove, from + (to - from) * (float(i) / 20));
    shortFrame();
  }
  driver().touch(InputKind::kTouchUp, to);
  shortFrame();
  ASSERT_GE(since_drop, 1);
  // Long frames begin half of one past a multiple of 1/15 s after the drop's frame began: the
  // drop's end (3 s after that) and the resume (3 s after the touch) share one of them.
  while (since_drop % 8 != 5) shortFrame();
  for (int i = 0; i < 60; ++i) driver().frame(kLong);
  EXPECT_EQ(fields()["diaper_done"], 1);
  for (const char* gone : {"trash_back", "trash_front", "dirty_diaper", "diaper_tip"}) {
    expectAt(gone, kParked, kParked);
  }
}

// --- the cream ---

TEST_F(Level2Test, RubbingBesideTheDirtIsSilentOntoItLoopsOffItOrLettingGoStops) {
  pickCream();
  creamTo(kCreamBesideDirt);
  play(std::string("rub ") + kCreamBesideDirt + " 30");
  EXPECT_EQ(loopStarts(), 0);
  EXPECT_EQ(opacity("cream_layer"), 0);
  expectAt("hint_hand", 473.85f, 465.08f);

  creamTo(kCreamOnDirt);
  EXPECT_EQ(loopStarts(), 1);
  EXPECT_EQ(fields()["rub_sound_on"], 1);
  EXPECT_EQ(opacity("cream_layer"), 1);
  expectAt("hint_hand", kParked, kParked);
  const unsigned first = fields()["rub_sound_id"].get<unsigned>();

  creamTo(kCreamBesideDirt);
  EXPECT_EQ(fields()["rub_sound_on"], 0);
  EXPECT_EQ(stops(), 1);
  EXPECT_EQ(lastStoppedId(), first);

  creamTo(kCreamOnDirt);
  EXPECT_EQ(loopStarts(), 2);
  const unsigned second = fields()["rub_sound_id"].get<unsigned>();
  EXPECT_NE(second, first);
  play(std::string("up ") + kCreamOnDirt);
  EXPECT_EQ(fields()["rub_sound_on"], 0);
  EXPECT_EQ(stops(), 2);
  EXPECT_EQ(lastStoppedId(), second);
}

TEST_F(Level2Test, LeavingWithTheCreamOnTheDirtStopsTheRubbingSound) {
  pickCream();
  creamTo(kCreamOnDirt);
  const unsigned id = fields()["rub_sound_id"].get<unsigned>();
  backKey();
  EXPECT_EQ(stops(), 1);
  EXPECT_EQ(lastStoppedId(), id);
  wait(1);
  EXPECT_EQ(scene(), "Level_Screen");
}

TEST_F(Level2Test, TheCreamKeepsItsProgressAcrossDragsAndFinishesOnThe255thMove) {
  pickCream();
  creamTo(kCreamOnDirt);
  play(rubCream(99) + "\nup " + kCreamOnDirt);
  EXPECT_EQ(opacity("cream_layer"), 100);
  expectAt("held_cream", kParked, kParked);
  EXPECT_TRUE(visible("cream_icon"));

  pickCream();
  creamTo(kCreamOnDirt);
  play(rubCream(153));
  EXPECT_EQ(opacity("cream_layer"), 254);
  EXPECT_FALSE(paused());
  play(rubCream(1) + "\nup " + kCreamOnDirt);  // the 255th move on the dirt
  EXPECT_TRUE(paused());
  EXPECT_EQ(fields()["cream_done"], 0);
  EXPECT_EQ(fields()["rub_sound_on"], 1);  // through the fade
  expectAt("held_cream", kParked, kParked);
  EXPECT_TRUE(visible("cream_icon"));
  wait(2.05f);
  EXPECT_EQ(fields()["cream_done"], 1);
  EXPECT_EQ(fields()["task_done_2"], 1);
  EXPECT_EQ(fields()["rub_sound_on"], 0);  // the reward ended it
  EXPECT_EQ(opacity("cream_layer"), 0);
  expectAt("dirt", kParked, kParked);
  closeCardWhenItComes();
}

// --- the socks ---

TEST_F(Level2Test, TheFirstSockLetGoShortGoesOffAndTheNextPickAfterItIsOnDragsTheSecond) {
  play("down 605 85\nmove 500 600");
  EXPECT_TRUE(visible("socks_icon"));  // the first sock leaves the icon in the panel
  expectAt("sock_1", 500, 600);
  play("up 500 600");
  expectAt("sock_1", kParked, kParked);
  EXPECT_TRUE(visible("socks_icon"));
  EXPECT_EQ(fields()["sock_stage"], 0);

  play(kFirstSock);
  EXPECT_TRUE(paused());
  expectAt("sock_1", 305.13f, 290.35f);
  wait(1.05f);
  EXPECT_FALSE(paused());
  EXPECT_EQ(fields()["sock_stage"], 1);
  EXPECT_EQ(effectCount("Complete.mp3"), 0);  // no reward for half a pair
  wait(2.2f);
  EXPECT_EQ(fields()["card_state"], 1);  // and no card

  play("down 605 85\nmove 500 600");
  expectAt("sock_2", 500, 600);
  EXPECT_FALSE(visible("socks_icon"));
  expectAt("sock_1", 305.13f, 290.35f);
  play("up 500 600");
  expectAt("sock_2", kParked, kParked);
  EXPECT_TRUE(visible("socks_icon"));
  expectAt("sock_1", 305.13f, 290.35f);

  play(kSecondSock);
  expectAt("sock_2", 474.85f, 289.35f);
  wait(1.05f);
  EXPECT_EQ(fields()["sock_stage"], 2);
  EXPECT_EQ(fields()["task_done_3"], 1);
  EXPECT_EQ(effectCount("Complete.mp3"), 1);
  closeCardWhenItComes();
}

// --- the toy ---

TEST_F(Level2Test, TheToyDroppedOnTheHiddenToysSpotShowsItRockingThere) {
  toPageTwo();
  play(kToy);
  EXPECT_TRUE(visible("scene_toy"));
  expectAt("scene_toy", 200, 500);
  expectAt("held_toy", kParked, kParked);
  EXPECT_EQ(node("lips")["image"], "L2_lips_02.png");
  float least = 0, most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    frames(1);
    const float rotation = node("scene_toy")["rotation"].get<float>();
    least = std::min(least, rotation);
    most = std::max(most, rotation);
  }
  EXPECT_NEAR(most, 2, 0.01f);
  EXPECT_GT(least, -2.01f);
  EXPECT_LT(least, -1.5f);
  EXPECT_EQ(fields()["toy_done"], 1);
  EXPECT_EQ(node("lips")["image"], "L2_lips_01.png");
  closeCardWhenItComes();
  EXPECT_EQ(node("scene_toy")["actions"], 1);  // it rocks on
}

// --- every tool, by table ---

struct ToolCase {
  const char* name;
  int number;  // selected_tool while it is held, and its task
  int page;
  float icon_x;
  const char* icon;
  const char* held;   // what the finger drags
  const char* use;    // the touches that finish its task
  float step;         // seconds of its animation
  bool hint_at_pick;  // the hint hand shows at the pick, not from the first move
  float hint_x, hint_y;
};

constexpr const char* kCreamItIn = "down 384 85\nmove 477 387\nrub 477 387 260\nup 477 387";
const ToolCase kTools[] = {
    {"diaper", 1, 1, 150, "diaper_icon", "held_diaper", kChangeDiaper, 3, true, 495.82f, 335.29f},
    {"cream", 2, 1, 384, "cream_icon", "held_cream", kCreamItIn, 2, true, 473.85f, 465.08f},
    {"socks", 3, 1, 605, "socks_icon", "sock_2", kFirstSock, 1, false, 409.96f, 261.41f},
    {"nose_cream", 4, 2, 150, "snot_cream_icon", "held_snot_cream", kNoseCream, 2, false, 455.88f,
     606.84f},
    {"pacifier", 5, 2, 310, "pacifier_icon", "held_pacifier", kPacifier, 3, false, 480.84f,
     588.87f},
    {"top", 6, 2, 460, "top_icon", "held_top", kTop, 1, false, 473.85f, 469.07f},
    {"toy", 7, 2, 620, "toy_icon", "held_toy", kToy, 1, false, 301.14f, 448.10f},
};

class Level2ToolTest : public Level2Test, public ::testing::WithParamInterface<ToolCase> {
 protected:
  void SetUp() override {
    Level2Test::SetUp();
    if (GetParam().page == 2) toPageTwo();
  }
  std::string icon() const { return std::to_string(GetParam().icon_x) + " 85"; }
};

TEST_P(Level2ToolTest, TheHintHandShowsAtThePickOnlyForTheDiaperAndTheCream) {
  const ToolCase& tool = GetParam();
  play("down " + icon());
  EXPECT_EQ(fields()["selected_tool"], tool.number);
  if (tool.hint_at_pick) {
    expectAt("hint_hand", tool.hint_x, tool.hint_y);
  } else {
    expectAt("hint_hand", kParked, kParked);
  }
  play("move 600 700");  // nowhere near any target
  expectAt("hint_hand", tool.hint_x, tool.hint_y);
  play("up 600 700");
  expectAt("hint_hand", kParked, kParked);
}

TEST_P(Level2ToolTest, EachToolWorksOnceAndItsIconStaysButPicksNothingAfter) {
  const ToolCase& tool = GetParam();
  play(tool.use);
  wait(tool.step + 0.05f);
  if (std::string(tool.name) == "socks") {
    play(kSecondSock);
    wait(1.05f);
  }
  closeCardWhenItComes();
  ASSERT_EQ(fields()["task_done_" + std::to_string(tool.number)], 1);

  const int picks = effectCount("Pimple Burst.mp3");
  const json icon_before = node(tool.icon), held_before = node(tool.held);
  play("down " + icon());
  EXPECT_EQ(fields()["selected_tool"], 0);
  play("move 600 700\nmove 500 500");
  for (const char* key : {"x", "y", "visible"}) {
    EXPECT_EQ(node(tool.icon)[key], icon_before[key]) << key;
    EXPECT_EQ(node(tool.held)[key], held_before[key]) << key;
  }
  EXPECT_TRUE(visible(tool.icon));
  play("up 500 500");
  EXPECT_EQ(effectCount("Pimple Burst.mp3"), picks);
  EXPECT_EQ(effectCount("Complete.mp3"), 1);
  wait(2.2f);
  EXPECT_EQ(fields()["card_state"], 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, Level2ToolTest, ::testing::ValuesIn(kTools), caseName<ToolCase>);

}  // namespace
}  // namespace cradle::testing
