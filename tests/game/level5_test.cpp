// Level 5, the room, through real touches: the whole playthrough from its replay script, and
// the care steps' awkward corners.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/game_fixture.h"
#include "tests/support/playthrough.h"

namespace cradle::testing {
namespace {

namespace fs = std::filesystem;
using cradle::testing::PrintTo;  // cases print by name

// Finger points that put each tool's reach on its targets (nozzle, tip, air or towel).
struct Spot {
  // A finger position in screen units, not the tool's own position: a tool's reach can lie away
  // from the finger, so these points need not match where the targets are drawn.
  float x, y;
};
// Slots on the tool panel. A slot counts for the page on show, so a test turns to page 2 before it
// uses the dryer or the towel.
constexpr Spot kVacuumIcon{150, 85}, kFrameIcon{384, 85}, kSprayIcon{605, 85};
constexpr Spot kDryerIcon{260, 85}, kTowelIcon{530, 85};  // page 2
constexpr Spot kNozzleOnAllPatches{570, 380};
constexpr Spot kNozzleOnPatch1{477, 470};
// One spot here reaches panes 1 and 3 but not pane 2, so spraying the whole window takes two full
// passes, the second from kSprayOnPane2.
constexpr Spot kSprayOnPanes1And3{260, 737};
constexpr Spot kSprayOnPane1{239, 811};
constexpr Spot kSprayOnPane2{108, 597};
constexpr Spot kAirOnTable{223, 280};
constexpr Spot kTowelOnAllPanes{175, 815};
// Reaches pane 1 and leaves pane 3 alone; the towel test relies on that to get one pane ahead of
// the others.
constexpr Spot kTowelOnPane1{189, 951};
constexpr Spot kFrameOnItsPlace{418, 832};
constexpr Spot kNowhere{620, 640};  // no tool reaches a target from here
constexpr Spot kNotesIcon{697, 262};
// Moves a target needs from 255 to the mark at 2; the first move onto it is the first.
constexpr int kStrokesToClean = 253;

// Builds one line of replay script, such as "down 150.000000 85.000000" for the vacuum icon. Lines
// joined with a newline can go to a single play().
std::string at(const char* op, Spot s) {
  return std::string(op) + " " + std::to_string(s.x) + " " + std::to_string(s.y);
}
// The count is the number of moves made on the spot, and a target in reach fades by one for each,
// so it must be exact: one stroke too few or too many changes the opacities checked later.
std::string rubAt(Spot s, int moves) {
  return at("rub", s) + " " + std::to_string(moves);
}

// Shared by the tests that start in a fresh room. The helpers drive the game with script lines,
// and the checks read nodes, fields and the audio log afterwards. holdToolAt and strokes leave the
// finger down, so a test can go on rubbing, let go with release, or leave the room mid-stroke.
class Level5Test : public GameTest {
 protected:
  // The base fixture has to be set up first, because openLevel already drives the game.
  void SetUp() override {
    GameTest::SetUp();
    openLevel(5);
  }
  // The tool picked from its icon and brought to `spot` with one move, kept in the hand.
  void holdToolAt(Spot icon, Spot spot) { play(at("down", icon) + "\n" + at("move", spot)); }
  // `moves` moves in all on the spot, the first of them the one that brings the tool there.
  void strokes(Spot icon, Spot spot, int moves) {
    // Bringing the tool to the spot already fades the target once, so the rub is one shorter: 253
    // moves are 1 here and 252 in the rub, taking 255 down to 2.
    holdToolAt(icon, spot);
    if (moves > 1) play(rubAt(spot, moves - 1));
  }
  void release(Spot spot) { play(at("up", spot)); }
  // The room's card comes 2.5 s after a finished step.
  void closeCardWhenItComes() { GameTest::closeCardWhenItComes(2.6f); }
  // Finishes the spray task and closes its card, so the towel can be used next. It must start on
  // page 1, where the spray's icon is. Each pane ends with its dirt at 2 and its water at 253, the
  // figures the towel test counts down from.
  void sprayAllPanes() {
    strokes(kSprayIcon, kSprayOnPanes1And3, kStrokesToClean);
    // The spray is still in the hand from the first pass, so it only moves over: this move and 252
    // rubs give pane 2 its own 253 strokes.
    play(at("move", kSprayOnPane2) + "\n" + rubAt(kSprayOnPane2, kStrokesToClean - 1));
    release(kSprayOnPane2);
    ASSERT_EQ(fields()["spray_done"], 1);
    closeCardWhenItComes();
  }
  int opacity(const std::string& name) { return node(name)["opacity"].get<int>(); }
  void expectAt(const std::string& name, float x, float y) {
    const json n = node(name);
    EXPECT_NEAR(n["x"].get<float>(), x, 0.01f) << name;
    EXPECT_NEAR(n["y"].get<float>(), y, 0.01f) << name;
  }
  // Effect events of one kind so far, for one file or any.
  int effectEvents(const std::string& op, const std::string& file = "") {
    // Adds one for each event that matches; an empty file name matches any file, which suits
    // stops, where the tests care only how many there were.
    int n = 0;
    for (const engine::AudioEvent& e : engine().audio().events()) {
      n += e.op == op && (file.empty() || e.file == file);
    }
    return n;
  }
  // Searches backwards and skips entries that neither play nor stop an effect. With no such entry
  // it falls back to the newest event of any kind, so the log must hold at least one.
  const engine::AudioEvent& lastEffectEvent() {
    const auto& events = engine().audio().events();
    for (auto e = events.rbegin(); e != events.rend(); ++e) {
      if (e->op == "play_effect" || e->op == "stop_effect") return *e;
    }
    return events.back();
  }
};

TEST(Level5PlaythroughTest, TheReplayPlaysTheRoomFromLevelSelectToThePopupAndOn) {
  const ReplayRun run = expectPlaysToThePopupAndOn(
      {.level = 5,
       .script = "level5_playthrough.txt",
       .all_done_dump = "level5_all_done.json",
       .tasks = 5,
       .shots = {"level5_start.png", "level5_spray.png", "level5_complete.png"}});
  ASSERT_TRUE(run.ok) << run.error;
  const json all_done = run.dumpFile("level5_all_done.json");
  const json& fields = all_done["layer"]["fields"];
  EXPECT_FALSE(fields.contains("task_done_6"));
  for (const char* flag : {"vacuum_done", "frame_done", "spray_done", "dryer_done"}) {
    EXPECT_EQ(fields[flag], 1) << flag;
  }
  EXPECT_EQ(fields["towel_enabled"], 0);
  EXPECT_EQ(fields["shower_sound_on"], 0);
  EXPECT_EQ(fields["towel_sound_on"], 0);
  EXPECT_EQ(run.driver->engine().audio().effectCount("Complete.mp3"), 5);
}

TEST_F(Level5Test, TheRoomStartsWithToolsOutOfSightAndTheWaterClear) {
  struct Where {
    const char* name;
    float x, y;
  };
  // Page 2's icons wait one screen width, 768, to the right of their slots: 260 + 768 = 1028 for
  // the dryer and 530 + 768 = 1298 for the towel. The vacuum, spray and towel start at 2000 and go
  // to 5000 once used, so the two positions tell an untouched tool from one put away.
  const Where parked[] = {
      {"dryer_icon", 1028, 85}, {"towel_icon", 1298, 85},      {"vacuum", 2000, 2000},
      {"spray", 2000, 2000},    {"towel", 2000, 2000},         {"frame", 5000, 5000},
      {"dryer", 5000, 5000},    {"vacuum_nozzle", 5000, 5000}, {"spray_particles", 5000, 5000},
  };
  for (const Where& w : parked) {
    expectAt(w.name, w.x, w.y);
  }
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(opacity("glass_water_" + std::to_string(k)), 0) << k;
    EXPECT_EQ(opacity("dirty_glass_" + std::to_string(k)), 255) << k;
  }
  // Tips reach three times as far as the frame's spot; the nozzle is a frame icon wide.
  const auto width = [this](const char* name) {
    // The box holds left, top, right and bottom, so the width is entry 2 less entry 0.
    const json box = node(name)["box"];
    return box[2].get<float>() - box[0].get<float>();
  };
  EXPECT_NEAR(width("spray_tip"), 3 * width("frame_target"), 0.01f);
  EXPECT_NEAR(width("frame_tip"), 3 * width("frame_target"), 0.01f);
  EXPECT_NEAR(width("vacuum_nozzle"), width("frame_icon"), 0.01f);
  // A vacuum put back goes out of the frame like every other tool.
  play("drag 150 85 620 640 5");
  expectAt("vacuum", 5000, 5000);
  expectAt("vacuum_icon", 150, 85);
}

TEST_F(Level5Test, PatchesCountOnlyOnTheMoveThatBringsThemToTheMarkAllAtOnce) {
  // Stops one move short of the mark: 255 - 252 = 3, where no patch may count yet.
  strokes(kVacuumIcon, kNozzleOnAllPatches, kStrokesToClean - 1);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(opacity("floor_dirt_" + std::to_string(k)), 3) << k;  // one move lowers all three
    EXPECT_EQ(fields()["floor_clean_" + std::to_string(k)], 0) << k;
  }
  EXPECT_EQ(effectCount("Complete.mp3"), 0);
  // The 253rd move takes the three patches from 3 to 2 together. That sets three flags and
  // finishes the task, but the sound plays once.
  play(rubAt(kNozzleOnAllPatches, 1));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(opacity("floor_dirt_" + std::to_string(k)), 2) << k;
    EXPECT_EQ(fields()["floor_clean_" + std::to_string(k)], 1) << k;
  }
  EXPECT_EQ(fields()["vacuum_done"], 1);
  EXPECT_EQ(fields()["task_done_2"], 1);
  EXPECT_EQ(effectCount("Complete.mp3"), 1);
}

// One target faded on its own while another of the same task stays out of reach. That keeps the
// task open, so the target can be rubbed past the mark without a card stopping the touches.
struct FadeCase {
  const char* name;
  Spot icon, spot;
  const char* target;
  const char* flag;
  const char* untouched;  // a target of the same task out of reach
  const char* water;      // rises with the target, or nullptr
  int water_at_mark;      // when the target reaches the mark
  int water_after;        // once the target is spent
};

class Level5FadeTest : public Level5Test, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Level5FadeTest, ATargetAtTheMarkKeepsFadingButCountsOnce) {
  const FadeCase& c = GetParam();
  strokes(c.icon, c.spot, kStrokesToClean);
  EXPECT_EQ(opacity(c.target), 2);
  EXPECT_EQ(fields()[c.flag], 1);
  EXPECT_EQ(opacity(c.untouched), 255);
  if (c.water) {
    EXPECT_EQ(opacity(c.water), c.water_at_mark);
  }
  // Two of these moves take the target from 2 to 0; the third shows that it stops there and does
  // not wrap round.
  play(rubAt(c.spot, 3));
  EXPECT_EQ(opacity(c.target), 0);
  EXPECT_EQ(fields()[c.flag], 1);
  if (c.water) {
    EXPECT_EQ(opacity(c.water), c.water_after);
  }
  EXPECT_EQ(effectCount("Complete.mp3"), 0);  // the task is still open
  EXPECT_EQ(fields()["task_done_2"], 0);
  EXPECT_EQ(fields()["task_done_3"], 0);
}

// The pane's water climbs as its dirt fades: 253 strokes bring it from 0 to 253, and three more
// would make 256, so it must stop at 255. Patches have no water, hence nullptr and unused zeros.
INSTANTIATE_TEST_SUITE_P(
    Targets, Level5FadeTest,
    ::testing::Values(FadeCase{"patch", kVacuumIcon, kNozzleOnPatch1, "floor_dirt_1",
                               "floor_clean_1", "floor_dirt_2", nullptr, 0, 0},
                      FadeCase{"pane", kSprayIcon, kSprayOnPane1, "dirty_glass_1",
                               "glass_sprayed_1", "dirty_glass_3", "glass_water_1", 253, 255}),
    caseName<FadeCase>);

// The hint point belongs to the tool and is separate from on_target, the finger position that
// makes the first contact.
struct HintCase {
  const char* name;
  int page;
  Spot icon, on_target;
  float hint_x, hint_y;
};

class Level5HintTest : public Level5Test, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Level5HintTest, TheHintHandWaitsAtItsPointUntilTheFirstContact) {
  const HintCase& c = GetParam();
  if (c.page == 2) toPageTwo();
  holdToolAt(c.icon, kNowhere);
  // Moving about without reaching a target must leave the hint where it is; only the contact that
  // follows sends it away.
  play(rubAt(kNowhere, 10));
  expectAt("hint_hand", c.hint_x, c.hint_y);
  play(at("move", c.on_target));
  expectAt("hint_hand", 5000, 5000);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, Level5HintTest,
    ::testing::Values(HintCase{"vacuum", 1, kVacuumIcon, kNozzleOnPatch1, 417.94f, 328.30f},
                      HintCase{"frame", 1, kFrameIcon, kFrameOnItsPlace, 531.76f, 834.47f},
                      HintCase{"spray", 1, kSprayIcon, kSprayOnPane2, 298.14f, 880.39f},
                      HintCase{"dryer", 2, kDryerIcon, kAirOnTable, 236.24f, 316.32f}),
    caseName<HintCase>);

TEST_F(Level5Test, TheTowelWaitsForTheSprayAndWipesWaterAndSmearTogether) {
  toPageTwo();
  const int picks = effectCount("Pimple Burst.mp3");
  // Tried before any spraying, the drag must do nothing. The pick sound is the first sign, and the
  // towel still at 2000 shows it was not even picked up and put back.
  play(at("drag", kTowelIcon) + " " + std::to_string(kTowelOnAllPanes.x) + " " +
       std::to_string(kTowelOnAllPanes.y) + " 10");
  EXPECT_EQ(effectCount("Pimple Burst.mp3"), picks);
  expectAt("towel", 2000, 2000);
  EXPECT_TRUE(node("towel_icon")["visible"].get<bool>());
  EXPECT_EQ(effectEvents("play_effect", "towel touch.mp3"), 0);

  // Back to page 1 for the spray; the wait lets the panel finish sliding before its icon is
  // touched.
  tap(39, 84);
  wait(1.1f);
  sprayAllPanes();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(opacity("dirty_glass_" + std::to_string(k)), 2) << k;
    EXPECT_EQ(opacity("glass_water_" + std::to_string(k)), 253) << k;
  }
  EXPECT_EQ(fields()["towel_enabled"], 1);

  toPageTwo();
  // One stroke on pane 1 lowers its water from 253 to 252 and its smear from 255 to 254, while
  // pane 3 keeps its 253.
  holdToolAt(kTowelIcon, kTowelOnPane1);
  EXPECT_EQ(opacity("glass_water_1"), 252);
  EXPECT_EQ(opacity("glass_smear_1"), 254);
  EXPECT_EQ(opacity("glass_water_3"), 253);
  play(rubAt(kTowelOnPane1, 9));
  EXPECT_EQ(opacity("glass_water_1"), 243);
  EXPECT_EQ(opacity("glass_smear_1"), 245);
  // The move and 249 rubs are 250 strokes on the three panes. Pane 1 starts from 243 and passes
  // the mark on the way; the others come to 253 - 250 = 3, one short, so the towel must stay
  // enabled.
  play(at("move", kTowelOnAllPanes) + "\n" + rubAt(kTowelOnAllPanes, 249));
  EXPECT_EQ(fields()["glass_wiped_1"], 1);
  EXPECT_EQ(fields()["towel_enabled"], 1);
  play(rubAt(kTowelOnAllPanes, 1));
  EXPECT_EQ(fields()["towel_enabled"], 0);
  EXPECT_EQ(fields()["task_done_4"], 1);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(fields()["glass_wiped_" + std::to_string(k)], 1) << k;
    expectAt("glass_water_" + std::to_string(k), 5000, 5000);
  }
  // The water sets the mark, not the smear: pane 2's water needs 251 strokes to reach 2, which
  // leaves its smear at 255 - 251 = 4. Pane 1's smear had only 245 left and ran out.
  EXPECT_EQ(opacity("glass_smear_2"), 4);
  EXPECT_EQ(opacity("glass_smear_1"), 0);  // wiped past the mark with its water
  release(kTowelOnAllPanes);
  closeCardWhenItComes();

  const int picks_after = effectCount("Pimple Burst.mp3");
  // With the panes wiped the towel is disabled again, so its icon no longer picks it up.
  play(at("drag", kTowelIcon) + " 620 640 5");
  EXPECT_EQ(effectCount("Pimple Burst.mp3"), picks_after);
  expectAt("towel", 5000, 5000);
}

// A tool whose sound loops while it works. The base name in `sound` gives two fields: "_on" tells
// whether the loop runs, and "_id" holds the id of the effect it started.
struct LoopCase {
  const char* name;
  const char* sound;  // the dump's name of the loop
  const char* file;
  Spot icon, spot;
  bool after_spray;
};

class Level5LoopTest : public Level5Test, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Level5LoopTest, LettingGoStopsTheLoopAndTheNextStrokeStartsANewOne) {
  const LoopCase& c = GetParam();
  const std::string on = std::string(c.sound) + "_on", id = std::string(c.sound) + "_id";
  // The towel cannot be picked before the spray task is done, and it sits on page 2.
  if (c.after_spray) {
    sprayAllPanes();
    toPageTwo();
  }
  // Counted from here because the spraying above may already have played and stopped a loop. The
  // few strokes below stay far from the mark, so no task ends and adds sounds of its own.
  const int plays = effectEvents("play_effect", c.file);
  const int stops = effectEvents("stop_effect");
  play(at("down", c.icon));
  EXPECT_EQ(effectEvents("play_effect", c.file), plays);  // the pick alone is silent
  play(at("move", c.spot) + "\n" + rubAt(c.spot, 5));
  EXPECT_EQ(effectEvents("play_effect", c.file), plays + 1);  // one loop for the whole stroke
  EXPECT_TRUE(lastEffectEvent().loop);
  EXPECT_EQ(fields()[on], 1);
  const unsigned first = fields()[id].get<unsigned>();
  release(c.spot);
  EXPECT_EQ(fields()[on], 0);
  EXPECT_EQ(effectEvents("stop_effect"), stops + 1);
  // The stop must name the very effect that was started; the count alone would also accept the
  // wrong one.
  EXPECT_EQ(lastEffectEvent().id, first);

  holdToolAt(c.icon, c.spot);
  EXPECT_EQ(effectEvents("play_effect", c.file), plays + 2);
  EXPECT_NE(fields()[id].get<unsigned>(), first);
  release(c.spot);
  EXPECT_EQ(effectEvents("stop_effect"), stops + 2);

  // Leaving the room mid-stroke takes the loop along.
  holdToolAt(c.icon, c.spot);
  const unsigned third = fields()[id].get<unsigned>();
  // The finger is still down here, so it is leaving the scene, not a release, that has to stop the
  // third loop.
  backKey();
  wait(1);
  EXPECT_EQ(scene(), "Level_Screen");
  EXPECT_EQ(effectEvents("stop_effect"), stops + 3);
  EXPECT_EQ(lastEffectEvent().id, third);
}

INSTANTIATE_TEST_SUITE_P(Loops, Level5LoopTest,
                         ::testing::Values(LoopCase{"spray", "shower_sound", "Shower.mp3",
                                                    kSprayIcon, kSprayOnPane2, false},
                                           LoopCase{"towel", "towel_sound", "towel touch.mp3",
                                                    kTowelIcon, kTowelOnPane1, true}),
                         caseName<LoopCase>);

// Every finished task holds touches until its card 2.5 s later, and puts its tool away with
// its loop stopped; the frame alone stays where it was hung.
TEST_F(Level5Test, EachFinishedTaskHoldsTouchesUntilItsCardWithItsToolPutAway) {
  // One step of the room. `finish` plays the touches that complete it, `icon_x` is the icon's slot
  // on its page, and `task` is its task number, which does not follow the order played.
  struct Task {
    const char* name;
    std::function<void()> finish;
    const char* tool;
    const char* icon;
    float icon_x;
    int task;
  };
  // The order matters, as the rows share one room. The first three use page 1, the dryer's row
  // turns to page 2, and the towel's row needs both that page and the finished spray. The towel
  // takes 251 strokes, not 253, because the water it wipes starts at 253.
  const Task tasks[] = {
      {"frame", [&] { play(at("drag", kFrameIcon) + " 418 832 20"); }, "frame", "frame_icon", 384,
       1},
      {"vacuum", [&] { strokes(kVacuumIcon, kNozzleOnAllPatches, kStrokesToClean); }, "vacuum",
       "vacuum_icon", 150, 2},
      {"spray",
       [&] {
         strokes(kSprayIcon, kSprayOnPanes1And3, kStrokesToClean);
         play(at("move", kSprayOnPane2) + "\n" + rubAt(kSprayOnPane2, kStrokesToClean - 1));
       },
       "spray", "spray_icon", 605, 3},
      {"dryer",
       [&] {
         toPageTwo();
         strokes(kDryerIcon, kAirOnTable, kStrokesToClean);
       },
       "dryer", "dryer_icon", 260, 5},
      {"towel", [&] { strokes(kTowelIcon, kTowelOnAllPanes, kStrokesToClean - 2); }, "towel",
       "towel_icon", 530, 4},
  };
  for (const Task& t : tasks) {
    SCOPED_TRACE(t.name);
    t.finish();
    ASSERT_EQ(fields()["task_done_" + std::to_string(t.task)], 1);
    EXPECT_TRUE(paused());
    EXPECT_EQ(fields()["selected_tool"], 0);
    EXPECT_EQ(fields()["shower_sound_on"], 0);
    EXPECT_EQ(fields()["towel_sound_on"], 0);
    EXPECT_TRUE(node(t.icon)["visible"].get<bool>());
    expectAt(t.icon, t.icon_x, 85);
    // The finger lets go at 418, 832, yet the frame rests at its own exact place, so it is set
    // there and not left under the finger.
    if (std::string(t.name) == "frame") {
      expectAt("frame", 417.94f, 832.47f);
    } else {
      expectAt(t.tool, 5000, 5000);
    }
    expectAt("hint_hand", 5000, 5000);

    // The finger lifts and the notes icon is tapped: neither is heard.
    const int touch_lines = touchLines();
    play(at("up", kNowhere) + "\n" + at("tap", kNotesIcon));
    // Stops short of the 2.5 s so that the card is seen not to come early; the 0.3 s that follows
    // carries the clock past it.
    wait(2.2f);
    EXPECT_EQ(touchLines(), touch_lines);
    EXPECT_EQ(fields()["card_state"], 1);
    wait(0.3f);
    EXPECT_EQ(fields()["card_state"], 2);
    EXPECT_TRUE(paused());  // by the card alone: its close answers
    // Closing the card gives touches back, without which the next row could not pick its tool.
    tap(635, 790);
    wait(0.5f);
    EXPECT_FALSE(paused());
  }
}

}  // namespace
}  // namespace cradle::testing
