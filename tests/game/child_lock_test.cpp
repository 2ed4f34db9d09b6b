// The child lock through real touches and keys: a grown-up's three-second hold on the title's
// lock turns it on and off, and nothing shorter, longer or sliding does; while it is on the
// back key leaves neither the game nor a level and the settings open only with the same hold;
// the muted mark on the settings button shows while the sound is off.
#include "game/shared/child_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <utility>

#include "host/desktop/monkey.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

constexpr engine::Vec2 kTitleLock{672, 936};
constexpr engine::Vec2 kGear{84, 812};
constexpr engine::Vec2 kLevelLock{84, 945};

class ChildLockTest : public GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    wait(2.6f);  // the title in place
  }
  using GameTest::fields;
  using GameTest::tap;
  using GameTest::wait;
  bool locked() { return dump()["child_lock"].get<bool>(); }
  int writes() { return dynamic_cast<engine::RunServices&>(engine().host().services()).writes(); }
  void down(engine::Vec2 at) {
    driver().touch(engine::InputKind::kTouchDown, at);
    frames(1);
  }
  void move(engine::Vec2 at) {
    driver().touch(engine::InputKind::kTouchMove, at);
    frames(1);
  }
  void up(engine::Vec2 at) {
    driver().touch(engine::InputKind::kTouchUp, at);
    frames(1);
  }
  // A grown-up's hold: down, still for `seconds`, up.
  void hold(engine::Vec2 at, float seconds = 3.2f) {
    down(at);
    wait(seconds);
    up(at);
  }
  void lockOnTitle() {
    hold(kTitleLock);
    ASSERT_TRUE(locked());
  }
  void toLevelOne() {
    tap(392.98f, 159.58f);
    wait(2);
    tap(383, 683.72f);
    wait(1.5f);
    ASSERT_EQ(scene(), "Level_Screen_1");
  }
  std::string image(const std::string& name) { return node(name)["image"].get<std::string>(); }
  bool shown(const std::string& name) {
    const json n = node(name);
    return !n.is_null() && n["visible"].get<bool>();
  }
};

TEST_F(ChildLockTest, AThreeSecondHoldOnTheTitlesLockTurnsItOnAndTheSameHoldOff) {
  EXPECT_FALSE(locked());
  EXPECT_EQ(image("lock_button"), kLockOpenImage);
  down(kTitleLock);
  wait(1.5f);
  // Half way the ring is half full round the lock.
  EXPECT_TRUE(shown("lock_button_ring"));
  EXPECT_EQ(image("lock_button_ring"), "lock_ring_6.png");
  wait(1.6f);
  EXPECT_EQ(image("lock_button_ring"), "lock_ring_12.png");
  EXPECT_FALSE(locked()) << "the lock turns when the finger lifts";
  up(kTitleLock);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(dump()["full_screen_held"].get<bool>());
  EXPECT_EQ(image("lock_button"), kLockShutImage);
  EXPECT_FALSE(shown("lock_button_ring"));
  EXPECT_EQ(writes(), 1);
  hold(kTitleLock);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(dump()["full_screen_held"].get<bool>());
  EXPECT_EQ(image("lock_button"), kLockOpenImage);
  EXPECT_EQ(writes(), 2);
}

// What a child's fingers do on and around the lock; none of it turns the lock either way.
struct NotAHold {
  std::string name;
  std::function<void(ChildLockTest&)> touch;
};

void PrintTo(const NotAHold& c, std::ostream* os) {
  *os << c.name;
}

class NotAHoldCase : public ChildLockTest, public ::testing::WithParamInterface<NotAHold> {};

TEST_P(NotAHoldCase, TurnsTheLockNeitherOnNorOff) {
  for (bool start_locked : {false, true}) {
    SCOPED_TRACE(start_locked ? "locked" : "unlocked");
    if (start_locked) lockOnTitle();
    const int before = writes();
    GetParam().touch(*this);
    wait(0.5f);
    EXPECT_EQ(locked(), start_locked);
    EXPECT_EQ(writes(), before);
    EXPECT_FALSE(shown("lock_button_ring")) << "the ring empties";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, NotAHoldCase,
    ::testing::Values(NotAHold{"tap", [](ChildLockTest& t) { t.tap(kTitleLock.x, kTitleLock.y); }},
                      NotAHold{"short_press",
                               [](ChildLockTest& t) {
                                 t.down(kTitleLock);
                                 t.wait(2.5f);
                                 t.up(kTitleLock);
                               }},
                      NotAHold{"many_taps",
                               [](ChildLockTest& t) {
                                 for (int i = 0; i < 20; ++i) t.tap(kTitleLock.x, kTitleLock.y);
                               }},
                      // Held long enough, but the finger slid off before it lifted.
                      NotAHold{"drag_off",
                               [](ChildLockTest& t) {
                                 t.down(kTitleLock);
                                 t.wait(3.2f);
                                 for (int i = 1; i <= 10; ++i)
                                   t.move(kTitleLock - engine::Vec2{20.0f * i, 0});
                                 t.up(kTitleLock - engine::Vec2{200, 0});
                               }},
                      // Off and back on again: a hold is one unbroken stay on the lock.
                      NotAHold{"slide_off_and_back",
                               [](ChildLockTest& t) {
                                 t.down(kTitleLock);
                                 t.wait(1.5f);
                                 t.move(kTitleLock - engine::Vec2{200, 0});
                                 t.move(kTitleLock);
                                 t.wait(1.8f);
                                 t.up(kTitleLock);
                               }},
                      // Down elsewhere and dragged onto the lock, then kept there.
                      NotAHold{"drag_onto",
                               [](ChildLockTest& t) {
                                 const engine::Vec2 from{384, 600};
                                 t.down(from);
                                 for (int i = 1; i <= 10; ++i) {
                                   t.move(from + (kTitleLock - from) * (float(i) / 10));
                                 }
                                 t.wait(3.5f);
                                 t.up(kTitleLock);
                               }},
                      // A palm left resting on it: past the ring's fill and the time to let go.
                      NotAHold{"resting_palm",
                               [](ChildLockTest& t) {
                                 t.down(kTitleLock);
                                 t.wait(6);
                                 t.up(kTitleLock);
                               }},
                      // A wriggling hand stays on, but its moves take it off the lock now and then.
                      NotAHold{"wriggle",
                               [](ChildLockTest& t) {
                                 t.down(kTitleLock);
                                 for (int i = 0; i < 200; ++i) {
                                   t.move(kTitleLock + engine::Vec2{i % 2 ? 90.0f : -90.0f, 0});
                                 }
                                 t.up(kTitleLock);
                               }}),
    caseName<NotAHold>);

// A child's storm of touches at the lock and round it, seeded: taps, presses shorter than the
// ring, slides, and hands left resting.
TEST_F(ChildLockTest, RandomPlayAtTheLockNeverTurnsIt) {
  std::mt19937 random(20270104);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  for (int i = 0; i < 300; ++i) {
    const engine::Vec2 at = kTitleLock + engine::Vec2{uniform(-80, 80), uniform(-80, 80)};
    down(at);
    const int kind = int(uniform(0, 4));
    if (kind == 0) wait(uniform(0, 2.9f));
    if (kind == 1) {
      for (int m = int(uniform(1, 200)); m > 0; --m)
        move(at + engine::Vec2{uniform(-120, 120), uniform(-120, 120)});
    }
    if (kind == 2) wait(uniform(5.1f, 8));
    up(at);
    if (scene() != "HelloWorld") {  // a touch that found the play button
      backKey();
      wait(2.6f);
    }
  }
  EXPECT_FALSE(locked());
  EXPECT_EQ(writes(), 0);
}

TEST_F(ChildLockTest, TheRandomPlayerThroughEveryScreenNeverTurnsIt) {
  MonkeyResult result = runMonkey(driver(), 36, 20000);
  ASSERT_TRUE(result.ok) << result.failure;
  EXPECT_FALSE(locked());
  EXPECT_EQ(writes(), 0);
}

TEST_F(ChildLockTest, LockedTheBackKeyOnTheTitleAsksTheHostNothing) {
  backKey();
  EXPECT_EQ(hostCallsTo("BackButtonClicked"), 1) << "unlocked, the host decides";
  lockOnTitle();
  backKey();
  backKey();
  EXPECT_EQ(hostCallsTo("BackButtonClicked"), 1);
  EXPECT_EQ(scene(), "HelloWorld");
}

TEST_F(ChildLockTest, LockedTheBackKeyNeverLeavesALevel) {
  lockOnTitle();
  toLevelOne();
  for (int i = 0; i < 3; ++i) {
    backKey();
    wait(1);
  }
  EXPECT_EQ(scene(), "Level_Screen_1");
  // Unlocked with the lock beside the settings button, the back key works as before.
  ASSERT_TRUE(shown("lock_button"));
  hold(kLevelLock);
  EXPECT_FALSE(locked());
  backKey();
  wait(1);
  EXPECT_EQ(scene(), "Level_Screen");
}

TEST_F(ChildLockTest, LockedTheSettingsOpenOnlyWithTheHold) {
  lockOnTitle();
  toLevelOne();
  for (int i = 0; i < 5; ++i) {
    tap(kGear.x, kGear.y);
    wait(0.6f);
  }
  EXPECT_EQ(fields()["settings_closed"], 1);
  down(kGear);
  wait(2);
  up(kGear);
  wait(0.6f);
  EXPECT_EQ(fields()["settings_closed"], 1) << "two seconds are not the hold";
  hold(kGear);
  wait(0.6f);
  EXPECT_EQ(fields()["settings_closed"], 0);
  // Open, the menu is the grown-up's as always: its home leaves the level.
  tap(84, 662);
  wait(1);
  EXPECT_EQ(scene(), "Level_Screen");
}

TEST_F(ChildLockTest, UnlockedTheSettingsOpenWithATapAndNoLockShows) {
  toLevelOne();
  EXPECT_TRUE(node("lock_button").is_null());
  tap(kGear.x, kGear.y);
  wait(0.6f);
  EXPECT_EQ(fields()["settings_closed"], 0);
}

TEST_F(ChildLockTest, TheMutedMarkShowsOnTheSettingsButtonWhileTheSoundIsOff) {
  toLevelOne();
  EXPECT_FALSE(shown("muted_mark"));
  tap(kGear.x, kGear.y);
  wait(0.6f);
  tap(84, 512);  // music off
  wait(0.2f);
  EXPECT_EQ(MUSIC, 0);
  EXPECT_TRUE(shown("muted_mark"));
  tap(kGear.x, kGear.y);  // folded, the mark stays on the settings button
  wait(0.6f);
  EXPECT_TRUE(shown("muted_mark"));
  // In the next level it is there from the start.
  backKey();
  wait(2);
  tap(383, 683.72f);
  wait(1.5f);
  EXPECT_TRUE(shown("muted_mark"));
  tap(kGear.x, kGear.y);
  wait(0.6f);
  tap(84, 512);  // music on
  wait(0.2f);
  EXPECT_EQ(MUSIC, 1);
  EXPECT_FALSE(shown("muted_mark"));
}

// Each hold answers a finger over its button's touch box, as a tap does on every button: a
// hold that comes down beside the picture but inside the box fills the ring and does its work;
// one just beyond the box does nothing. A tap inside the box does nothing either (the
// settings button's ring once let a child's tap open the menu while the lock was on).
struct BesideTheButton {
  std::string name;
  std::string button;  // the node held
  std::string menu;    // the menu it is an item of ("" for none)
  bool in_level;       // in level 1 with the lock on, else on the title with it off
  float toward;        // the side of the picture the finger comes down on: -1 left, +1 right
  std::function<bool(ChildLockTest&)> done;
};

void PrintTo(const BesideTheButton& c, std::ostream* os) {
  *os << c.name;
}

class HoldBesideCase : public ChildLockTest, public ::testing::WithParamInterface<BesideTheButton> {
 protected:
  // The button's picture and touch box in the layer's points.
  std::pair<engine::Rect, engine::Rect> boxes(const BesideTheButton& c) {
    const json n = node(c.button);
    engine::Vec2 off{0, 0};
    if (!c.menu.empty()) off = {node(c.menu)["x"].get<float>(), node(c.menu)["y"].get<float>()};
    auto rect = [&](const json& b) {
      return engine::Rect{b[0].get<float>() + off.x, b[1].get<float>() + off.y,
                          b[2].get<float>() + off.x, b[3].get<float>() + off.y};
    };
    return {rect(n["box"]), rect(n["touch_box"])};
  }
};

TEST_P(HoldBesideCase, InsideTheTouchBoxItFillsAndWorksBeyondItNothing) {
  const BesideTheButton& c = GetParam();
  if (c.in_level) {
    lockOnTitle();
    toLevelOne();
  }
  const auto [picture, touch] = boxes(c);
  const float edge = c.toward < 0 ? picture.min_x : picture.max_x;
  const float box_edge = c.toward < 0 ? touch.min_x : touch.max_x;
  ASSERT_GT(std::abs(box_edge - edge), 4) << "the touch box reaches beyond the picture";
  const float y = (picture.min_y + picture.max_y) / 2;
  const engine::Vec2 inside{(edge + box_edge) / 2, y};
  const engine::Vec2 beyond{box_edge + 8 * c.toward, y};

  hold(beyond);
  wait(0.6f);
  EXPECT_FALSE(c.done(*this)) << "a hold beyond the box";
  tap(inside.x, inside.y);
  wait(0.6f);
  EXPECT_FALSE(c.done(*this)) << "a tap inside the box";
  down(inside);
  wait(1.5f);
  EXPECT_TRUE(shown(c.button + "_ring")) << "the ring fills";
  wait(1.7f);
  up(inside);
  wait(0.6f);
  EXPECT_TRUE(c.done(*this)) << "a hold inside the box";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, HoldBesideCase,
    ::testing::Values(BesideTheButton{"title_lock", "lock_button", "", false, +1,
                                      [](ChildLockTest& t) { return t.locked(); }},
                      BesideTheButton{"level_lock", "lock_button", "", true, -1,
                                      [](ChildLockTest& t) { return !t.locked(); }},
                      BesideTheButton{
                          "settings_button", "settings_item", "settings_menu", true, -1,
                          [](ChildLockTest& t) { return t.fields()["settings_closed"] == 0; }}),
    caseName<BesideTheButton>);

// The replay of the holds beside their pictures, on a phone and at the design size: each
// lock's touch box is at least a fingertip's 126x126 points round its picture and meets the
// settings button's nowhere; what each hold does follows.
class LockTouchBoxReplay : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LockTouchBoxReplay, HoldsBesideThePicturesTurnTheLockAndOpenTheSettings) {
  const auto [w, h] = GetParam();
  ReplayRun run = playReplayFile("lock_touch_box.txt", w, h);
  ASSERT_TRUE(run.ok) << run.error;
  auto find = [](const json& state, const char* name) {
    json n;
    EXPECT_TRUE(findNode(state["nodes"], name, n)) << name;
    return n;
  };
  auto box = [](const json& n, const char* key, engine::Vec2 off = {0, 0}) {
    const auto& b = n[key];
    return engine::Rect{b[0].get<float>() + off.x, b[1].get<float>() + off.y,
                        b[2].get<float>() + off.x, b[3].get<float>() + off.y};
  };
  auto expectFingerSized = [&](const json& lock) {
    const engine::Rect picture = box(lock, "box"), touch = box(lock, "touch_box");
    EXPECT_GE(touch.width(), 126 - 0.01f);
    EXPECT_GE(touch.height(), 126 - 0.01f);
    EXPECT_TRUE(touch.containsPoint({picture.min_x, picture.min_y}) &&
                touch.containsPoint({picture.max_x, picture.max_y}));
  };
  EXPECT_FALSE(run.dumpFile("title_beyond.json")["child_lock"].get<bool>());
  const json locked = run.dumpFile("title_locked.json");
  EXPECT_TRUE(locked["child_lock"].get<bool>());
  expectFingerSized(find(locked, "lock_button"));

  const json tapped = run.dumpFile("level_tapped.json");
  EXPECT_EQ(tapped["layer"]["fields"]["settings_closed"], 1);
  const json lock = find(tapped, "lock_button");
  expectFingerSized(lock);
  const json menu = find(tapped, "settings_menu");
  const engine::Vec2 in_menu{menu["x"].get<float>(), menu["y"].get<float>()};
  const engine::Rect settings = box(find(tapped, "settings_item"), "touch_box", in_menu);
  EXPECT_LE(settings.max_y, box(lock, "touch_box").min_y + 0.01f) << "the boxes meet nowhere";
  EXPECT_EQ(run.dumpFile("level_settings.json")["layer"]["fields"]["settings_closed"], 0);
  const json unlocked = run.dumpFile("level_unlocked.json");
  EXPECT_FALSE(unlocked["child_lock"].get<bool>());
  EXPECT_EQ(unlocked["scene"], "Level_Screen_1");
  EXPECT_GT(std::filesystem::file_size(run.out / "lock_hold_beside.png"), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LockTouchBoxReplay,
                         ::testing::Values(std::pair{390, 844}, std::pair{768, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

using ChildLockReplayTest = GameTest;

TEST_F(ChildLockReplayTest, LocksGatesMutesAndUnlocks) {
  // Its shots and dumps by their names in a scratch folder, not in the checkout.
  const std::filesystem::path out = testing_support::makeScratchDir("cradle_child_lock");
  ASSERT_FALSE(out.empty());
  std::string error;
  auto script =
      loadReplay(std::string(CRADLE_SOURCE_DIR) + "/tests/replays/child_lock.txt", &error);
  ASSERT_TRUE(script) << error;
  for (ReplayCommand& c : script->commands) {
    if (!c.path.empty()) c.path = (out / std::filesystem::path(c.path).filename()).string();
  }
  ASSERT_TRUE(driver().runScript(*script, &error)) << error;
  auto read = [&](const char* name) {
    std::ifstream in(out / name);
    return json::parse(in);
  };
  const json locked = read("child_lock_locked.json");
  EXPECT_TRUE(locked["child_lock"].get<bool>());
  EXPECT_EQ(locked["scene"], "HelloWorld");
  const json tapped = read("child_lock_gear_tapped.json");
  EXPECT_EQ(tapped["scene"], "Level_Screen_1") << "the back key stayed in the level";
  EXPECT_EQ(tapped["layer"]["fields"]["settings_closed"], 1);
  const json muted = read("child_lock_muted.json");
  EXPECT_EQ(muted["music_flag"], 0);
  json mark;
  ASSERT_TRUE(findNode(muted["nodes"], "muted_mark", mark));
  EXPECT_TRUE(mark["visible"].get<bool>());
  const json unlocked = read("child_lock_unlocked.json");
  EXPECT_FALSE(unlocked["child_lock"].get<bool>());
  EXPECT_EQ(unlocked["scene"], "Level_Screen");
  for (const auto& call : locked["host_calls"]) EXPECT_NE(call["method"], "BackButtonClicked");
  std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace cradle::testing
