// A two-year-old plays every level without a grown-up: the card goes at a tap anywhere and
// that tap picks nothing; after a few idle seconds the hint hand shows the next tool that can
// do something now (by the arrow first when it waits on the other page), again and again,
// never under the card, a step, the menu or the popup, and gone at a touch; the card shows
// each task's tool; and every button answers over a box a fingertip can find.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

constexpr float kIdleSeconds = 5;
constexpr float kNotesX = 697.48f, kNotesY = 262.41f;

int effectsOf(engine::Engine& engine, const std::string& file) {
  return engine.audio().effectCount(file);
}

class NeverStuckTest : public GameTest {
 protected:
  std::string hint() { return fields()["idle_hint"].get<std::string>(); }
  bool handOnScreen() {
    const json hand = node("hint_hand");
    return hand["x"].get<float>() < 1000 && hand["y"].get<float>() < 1100;
  }
  // Runs frames until the idle hint shows something; the seconds it took (or past `limit`).
  double untilHint(double limit = 12) {
    const double start = engine().time();
    while (hint().empty() && engine().time() - start < limit) frames(1);
    return engine().time() - start;
  }
  double untilNoHint(double limit = 12) {
    const double start = engine().time();
    while (!hint().empty() && engine().time() - start < limit) frames(1);
    return engine().time() - start;
  }
  void openCard() {
    tap(kNotesX, kNotesY);
    wait(0.35f);
    ASSERT_EQ(fields()["card_state"], 2);
  }
};

// --- the card closes at a touch anywhere ---

struct CloseCase {
  const char* name;
  int level;
  const char* touch;  // replay lines; {icon} stands for the first tool's icon
};

const CloseCase kCloses[] = {
    {"Level1Middle", 1, "tap 384 512"},
    {"Level1Beside", 1, "tap 730 620"},
    {"Level1Cross", 1, "tap 635 790"},
    {"Level1ToolIcon", 1, "tap {icon}"},
    {"Level1DragFromATool", 1, "drag {icon} 366 735 20"},
    {"Level2Middle", 2, "tap 384 512"},
    {"Level2ToolIcon", 2, "tap {icon}"},
    {"Level3Beside", 3, "tap 730 620"},
    {"Level3DragFromATool", 3, "drag {icon} 480 520 20"},
    {"Level5Middle", 5, "tap 384 512"},
    {"Level5ToolIcon", 5, "tap {icon}"},
    {"Level6Beside", 6, "tap 40 900"},
    {"Level6DragFromATool", 6, "drag {icon} 384 600 20"},
};

class CardCloseTest : public NeverStuckTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CardCloseTest, ATouchAnywhereClosesTheCardAndPicksNothing) {
  const CloseCase& c = GetParam();
  openLevel(c.level);
  std::string icon;  // the first tool's icon of page 1
  const json looks = fields()["tool_looks"];
  for (const auto& [name, look] : looks.items()) {
    const json n = node(name);
    const float x = n["x"].get<float>(), y = n["y"].get<float>();
    if (icon.empty() && x > 0 && x < 768) icon = std::to_string(x) + " " + std::to_string(y);
  }
  ASSERT_FALSE(icon.empty());
  openCard();
  const int closes = effectsOf(engine(), "Button.mp3");
  std::string touch = c.touch;
  if (auto at = touch.find("{icon}"); at != std::string::npos) touch.replace(at, 6, icon);
  // The finger comes down: nothing is picked, the card goes 0.3 s later.
  const std::string down = touch.substr(touch.find(' ') + 1);
  std::stringstream xy(down);
  float x = 0, y = 0;
  xy >> x >> y;
  play("down " + std::to_string(x) + " " + std::to_string(y));
  EXPECT_EQ(fields()["selected_tool"], 0);
  play("up " + std::to_string(x) + " " + std::to_string(y));
  if (touch.rfind("drag", 0) == 0) play(touch);  // and a whole drag from the tool
  wait(0.4f);
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_EQ(effectsOf(engine(), "Button.mp3"), closes + 1) << "the close's click, once";
  EXPECT_EQ(effectsOf(engine(), "Pimple Burst.mp3"), 0) << "no tool was picked";
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_EQ(fields()["panel_page"], 1);
  EXPECT_EQ(fields()["task_done_1"], 0);
  EXPECT_GT(node("card_bg")["x"].get<float>(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Touches, CardCloseTest, ::testing::ValuesIn(kCloses), caseName<CloseCase>);

// --- the idle hint ---

struct FirstTool {
  const char* name;
  int level;
  const char* tool;  // the tool of the level's first task
  const char* icon;
};

const FirstTool kFirstTools[] = {
    {"Level1", 1, "hair_band", "hair_icon"},
    {"Level2", 2, "diaper", "diaper_icon"},
    {"Level3", 3, "toothbrush", "toothbrush_icon"},
    {"Level4", 4, "table_cloth", "table_cloth_icon"},
    {"Level5", 5, "frame", "frame_icon"},
    {"Level6", 6, "toy_1", "toy_1_icon"},
};

class IdleHintTest : public NeverStuckTest, public ::testing::WithParamInterface<FirstTool> {
 protected:
  void SetUp() override {
    NeverStuckTest::SetUp();
    openLevel(GetParam().level);
  }
};

TEST_P(IdleHintTest, ShowsTheFirstTaskAfterTheDelayRepeatsAndGoesAtATouch) {
  const FirstTool& t = GetParam();
  EXPECT_FALSE(handOnScreen());
  EXPECT_NEAR(untilHint(), kIdleSeconds, 0.05);
  EXPECT_EQ(hint(), t.tool);
  const json icon = node(t.icon);
  json hand = node("hint_hand");
  // Its drag has just begun, from the icon.
  EXPECT_NEAR(hand["x"].get<float>(), icon["x"].get<float>() + 80, 10) << "at the icon";
  EXPECT_NEAR(hand["y"].get<float>(), icon["y"].get<float>(), 10);
  EXPECT_GT(icon["actions"].get<int>(), 0) << "the icon bounces";
  wait(1);
  hand = node("hint_hand");
  EXPECT_GT(std::abs(hand["y"].get<float>() - icon["y"].get<float>()), 20) << "on its way";
  EXPECT_TRUE(handOnScreen());

  // It goes, and comes back after a pause while the child still does nothing.
  EXPECT_LT(untilNoHint(), 2);
  EXPECT_FALSE(handOnScreen());
  EXPECT_NEAR(untilHint(), 3, 0.05);
  EXPECT_EQ(hint(), t.tool);

  // The first touch sends it away and starts the wait again.
  play("tap 700 950");
  EXPECT_EQ(hint(), "");
  EXPECT_FALSE(handOnScreen());
  EXPECT_NEAR(untilHint(), kIdleSeconds, 0.1);
}

TEST_P(IdleHintTest, AToolOnTheOtherPageIsShownByItsArrowFirst) {
  const FirstTool& t = GetParam();
  toPageTwo();
  untilHint();
  EXPECT_EQ(hint(), "prev_button");
  const json hand = node("hint_hand"), arrow = node("prev_button");
  EXPECT_NEAR(hand["x"].get<float>(), arrow["x"].get<float>(), 1) << "above the arrow";
  EXPECT_GT(hand["y"].get<float>(), arrow["y"].get<float>());
  EXPECT_NEAR(hand["rotation"].get<float>(), -90, 0.01) << "pointing down at it";
  toPageOne();
  untilHint();
  EXPECT_EQ(hint(), t.tool);
  EXPECT_NEAR(node("hint_hand")["rotation"].get<float>(), 0, 0.01);
}

TEST_P(IdleHintTest, NoHintUnderTheCardOrTheSettingsMenu) {
  if (GetParam().level != 4) {
    openCard();
    wait(2 * kIdleSeconds);
    EXPECT_EQ(hint(), "");
    EXPECT_FALSE(handOnScreen());
    play("tap 384 512");
    wait(0.4f);
  }
  tap(84, 812);  // the settings button unfolds the menu
  wait(2 * kIdleSeconds);
  EXPECT_EQ(fields()["settings_closed"], 0);
  EXPECT_EQ(hint(), "");
  tap(700, 950);  // folds it
  EXPECT_NEAR(untilHint(), kIdleSeconds, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Levels, IdleHintTest, ::testing::ValuesIn(kFirstTools),
                         caseName<FirstTool>);

// Level 1: the tissue is next once a feeding leaves a stain, but not while there is nothing
// left to wipe; the next page's tool is shown through its arrow.
TEST_F(NeverStuckTest, TheHintSkipsTheTissueWhileThereIsNothingToWipe) {
  playPlaythroughUpTo(1, "# Page 2.");
  untilHint();

  EXPECT_EQ(hint(), "next_button") << "every tool of page 1 is used";
  toPageTwo();
  untilHint();
  EXPECT_EQ(hint(), "second_feeding");
  play("drag 150 60 484 580 20\nwait 2.2\nwait 2.2\ntap 635 790\nwait 0.5");
  ASSERT_EQ(fields()["stain_1_present"], 1);
  untilHint();
  EXPECT_EQ(hint(), "tissue") << "a stain to wipe";
  // The stain wiped, the tissue's task stays open until the milk's stain is wiped too.
  play("down 380 85\nmove 372 638\nrub 372 638 260\nup 372 638");
  ASSERT_EQ(fields()["stain_1_wiped"], 1);
  ASSERT_EQ(fields()["task_done_5"], 0);
  untilHint();
  EXPECT_EQ(hint(), "bottle") << "nothing to wipe: the tissue is skipped";
  wait(6);
  EXPECT_NE(hint(), "tissue");
}

// --- no hint under a step, the card or the popup, in whole playthroughs left idle ---

struct Blocked {
  bool card, paused, menu, popup;
  bool any() const { return card || paused || menu || popup; }
};

class IdlePlaythroughTest : public NeverStuckTest, public ::testing::WithParamInterface<int> {};

// Every wait of the playthrough made longer by seven seconds: the child stops at every
// moment of the level. The hint shows in free moments only, and the level ends as before.
TEST_P(IdlePlaythroughTest, TheHintShowsOnlyInFreeMomentsAndTheLevelEndsTheSame) {
  const int level = GetParam();
  std::string error;
  auto script =
      parseReplay(readReplay("level" + std::to_string(level) + "_playthrough.txt"), &error);
  ASSERT_TRUE(script) << error;
  int shown = 0, checked = 0;
  for (ReplayCommand c : script->commands) {
    if (!c.path.empty()) continue;
    if (c.op != ReplayCommand::Op::kWait) {
      ASSERT_TRUE(driver().run(c, &error)) << error;
      continue;
    }
    const int n = static_cast<int>((c.numbers[0] + 7) * 60);
    for (int i = 0; i < n; ++i) {
      frames(1);
      if (i % 6 != 0) continue;
      const json state = dump();
      const json& f = state["layer"]["fields"];
      if (f.value("idle_hint", "").empty()) continue;
      ++shown;
      const Blocked b{f["card_state"] == 2, state["layer"]["listeners_paused"].get<bool>(),
                      f["settings_closed"] == 0, countNodes(state["nodes"], "lc_menu") > 0};
      EXPECT_FALSE(b.any()) << "a hint under " << (b.card ? "the card" : "")
                            << (b.paused ? "held touches" : "") << (b.menu ? "the menu" : "")
                            << (b.popup ? "the popup" : "") << " at " << engine().time();
      ++checked;
    }
  }
  EXPECT_GT(shown, 0) << "the hint showed in the free moments";
  EXPECT_EQ(countNodes(dump()["nodes"], "lc_menu"), 1) << "the level ends at its popup";
  EXPECT_EQ(fields()["idle_hint"], "");
}

INSTANTIATE_TEST_SUITE_P(Levels, IdlePlaythroughTest, ::testing::Range(1, 7));

// --- the card's pictures ---

TEST_F(NeverStuckTest, TheCardShowsEachTasksToolInItsTickBox) {
  openLevel(1);
  openCard();
  const json state = dump();
  std::vector<json> pictures, ticks;
  for (const json& n : state["nodes"]["children"][0]["children"]) {
    if (n["name"] == "card_pictures") pictures.push_back(n);
    if (n["name"] == "card_ticks") ticks.push_back(n);
  }
  ASSERT_EQ(pictures.size(), 6u);
  ASSERT_EQ(ticks.size(), 6u);
  // In task order: hair band, first feeding (its bowl), cloth, second feeding, tissue, milk.
  const char* files[] = {"L1_hair_desk.png", "L1_food_01_desk.png", "L1_cloth_desk.png",
                         "L1_food_02.png",   "L1_Tissue_desk.png",  "L1_milk_bottle_desk.png"};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pictures[i]["image"], files[i]);
    EXPECT_NEAR(pictures[i]["x"].get<float>(), ticks[i]["x"].get<float>(), 0.01f) << "in its box";
    EXPECT_NEAR(pictures[i]["y"].get<float>(), ticks[i]["y"].get<float>(), 0.01f);
    const auto& box = pictures[i]["box"];
    EXPECT_LE(box[2].get<float>() - box[0].get<float>(), 54.01f);
    EXPECT_LE(box[3].get<float>() - box[1].get<float>(), 54.01f);
  }
  play("tap 384 512");
  wait(0.4f);
  EXPECT_GT(node("card_pictures")["x"].get<float>(), 1000) << "they go with the card";
}

// Right to left the card and its ticks are mirrored, and each picture stays in its tick's box.
TEST(CardPicturesTest, InArabicEachPictureStaysInItsMirroredTickBox) {
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    ReplayRun run = playReplayFile("never_stuck.txt", 768, 1024, language);
    ASSERT_TRUE(run.ok) << run.error;
    const json card = run.dumpFile("level1_card.json");
    std::vector<json> pictures, ticks;
    for (const json& n : card["nodes"]["children"][0]["children"]) {
      if (n["name"] == "card_pictures") pictures.push_back(n);
      if (n["name"] == "card_ticks") ticks.push_back(n);
    }
    ASSERT_EQ(pictures.size(), 6u);
    ASSERT_EQ(ticks.size(), 6u);
    // The hair band's tick: cell C1 at x 325, or mirrored at 443.
    EXPECT_NEAR(ticks[0]["x"].get<float>(), std::string(language) == "ar" ? 443 : 325, 0.01f);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      EXPECT_NEAR(pictures[i]["x"].get<float>(), ticks[i]["x"].get<float>(), 0.01f) << i;
      EXPECT_NEAR(pictures[i]["y"].get<float>(), ticks[i]["y"].get<float>(), 0.01f) << i;
    }
  }
}

// --- touch boxes ---

struct Target {
  std::string name;
  engine::Rect picture, touch;
};

// The buttons a finger can press on a dumped screen, in the frame's points: those whose
// pictures show in `frame` (the frame, and on a tall window the safe area below it, where the
// tool strip goes).
std::vector<Target> targetsOf(const json& state, const engine::Rect& frame) {
  std::vector<Target> out;
  std::function<void(const json&, engine::Vec2)> walk = [&](const json& n, engine::Vec2 off) {
    if (!n["visible"].get<bool>()) return;
    auto rect = [&](const json& b) {
      return engine::Rect{b[0].get<float>() + off.x, b[1].get<float>() + off.y,
                          b[2].get<float>() + off.x, b[3].get<float>() + off.y};
    };
    const bool enabled = !n.contains("enabled") || n["enabled"].get<bool>();
    if (n.contains("touch_box") && enabled) {
      Target t{n["name"], rect(n["box"]), rect(n["touch_box"])};
      if (frame.intersectsRect(t.picture)) out.push_back(t);
    }
    const engine::Vec2 inner =
        n["kind"] == "menu" ? engine::Vec2{off.x + n["x"].get<float>(), off.y + n["y"].get<float>()}
                            : off;
    for (const json& child : n["children"]) walk(child, inner);
  };
  walk(state["nodes"], {0, 0});
  return out;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.min_x < b.max_x - 0.01f && b.min_x < a.max_x - 0.01f && a.min_y < b.max_y - 0.01f &&
         b.min_y < a.max_y - 0.01f;
}

// A short side must end where a neighbour's box begins: across (x) or along (y).
bool bounded(const Target& t, const std::vector<Target>& all, bool across) {
  auto lo = [across](const engine::Rect& r) { return across ? r.min_x : r.min_y; };
  auto hi = [across](const engine::Rect& r) { return across ? r.max_x : r.max_y; };
  auto lo2 = [across](const engine::Rect& r) { return across ? r.min_y : r.min_x; };
  auto hi2 = [across](const engine::Rect& r) { return across ? r.max_y : r.max_x; };
  for (const Target& o : all) {
    if (&o == &t) continue;
    const bool beside =
        std::abs(hi(t.touch) - lo(o.touch)) < 0.01f || std::abs(lo(t.touch) - hi(o.touch)) < 0.01f;
    if (beside && lo2(t.touch) < hi2(o.touch) && lo2(o.touch) < hi2(t.touch)) return true;
  }
  return false;
}

void expectFingerSized(const json& state, const std::string& screen, const engine::Rect& frame) {
  SCOPED_TRACE(screen);
  const std::vector<Target> targets = targetsOf(state, frame);
  EXPECT_FALSE(targets.empty());
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    constexpr float e = 0.01f;
    EXPECT_TRUE(t.touch.min_x <= t.picture.min_x + e && t.touch.max_x >= t.picture.max_x - e &&
                t.touch.min_y <= t.picture.min_y + e && t.touch.max_y >= t.picture.max_y - e)
        << "the whole picture answers";
    if (t.touch.width() < 126 - 0.01f) {
      EXPECT_TRUE(bounded(t, targets, true)) << t.touch.width() << " wide with room to grow";
    }
    if (t.touch.height() < 126 - 0.01f) {
      EXPECT_TRUE(bounded(t, targets, false)) << t.touch.height() << " tall with room to grow";
    }
    for (const Target& o : targets) {
      if (&o != &t && !overlaps(t.picture, o.picture)) {
        EXPECT_FALSE(overlaps(t.touch, o.touch)) << "shares touches with " << o.name;
      }
    }
  }
}

class TouchBoxTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TouchBoxTest, EveryButtonIsFingerSizedOrBoundedByItsNeighbours) {
  const auto [w, h] = GetParam();
  ReplayOptions options{.width = w, .height = h, .follow_strip = true};
  ReplayRun run = playReplayFile("never_stuck.txt", options);
  ASSERT_TRUE(run.ok) << run.error;
  const engine::Rect frame = run.driver->engine().director().view()->reachRectInPoints();
  int screens = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run.out)) {
    if (entry.path().extension() != ".json") continue;
    expectFingerSized(run.dumpFile(entry.path().filename().string()), entry.path().filename(),
                      frame);
    ++screens;
  }
  EXPECT_EQ(screens, 17);
  // The strip's buttons are among those measured, wherever the strip is.
  std::set<std::string> strip;
  for (const Target& t : targetsOf(run.dumpFile("level1_page1.json"), frame)) strip.insert(t.name);
  for (const char* name : {"hair_icon", "spoon_1", "cloth_icon", "next_button", "prev_button"}) {
    EXPECT_TRUE(strip.contains(name)) << name;
  }
  for (const char* shot : {"idle_hint.png", "card_pictures.png"}) {
    EXPECT_GT(std::filesystem::file_size(run.out / shot), 1000u) << shot;
  }
  // And the popup, at the end of a playthrough.
  ReplayRun popup = playReplayFile("level1_playthrough.txt", options);
  ASSERT_TRUE(popup.ok) << popup.error;
  expectFingerSized(popup.dumpFile("level1_complete.json"), "level1_complete.json", frame);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TouchBoxTest,
                         ::testing::Values(std::pair{390, 844}, std::pair{768, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

// A tap that only the grown box reaches: beside the spoon's thin picture, the first feeding.
TEST_F(NeverStuckTest, ATapBesideASmallPictureStillPicksItsTool) {
  openLevel(1);
  const json spoon = node("spoon_1");
  const auto& box = spoon["box"];
  const float below = box[1].get<float>() - 10;  // under the spoon's 45-point picture
  play("down 380 " + std::to_string(below));
  EXPECT_EQ(fields()["selected_tool"], 2);
  play("up 380 " + std::to_string(below));
  // Between the arrow and the hair band, each takes the touches on its own side of the gap.
  play("down 78 85");
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_TRUE(paused()) << "the arrow turns the page";
}

}  // namespace
}  // namespace cradle::testing
