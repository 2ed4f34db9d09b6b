// What the child sees and hears around the care steps (tests/replays/sights_and_sounds.txt):
// the toothbrush's foam and shine, the towel drying the whole baby, the comb's clippings at
// its teeth, the music under the level-complete jingle; and the hums of the vacuum and the
// dryers, which play while they work and stop with them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

// Walks depth first, adding a node before its children, so matches come out in tree order. Matches
// are copied and the walk goes on below them, so nested nodes of the same name are found too. Each
// node must have a "children" array, because the lookup on a const object cannot add one.
void collect(const json& tree, const std::string& name, std::vector<json>& out) {
  if (tree.value("name", "") == name) out.push_back(tree);
  for (const auto& child : tree["children"]) collect(child, name, out);
}

std::vector<json> named(const json& state, const std::string& name) {
  std::vector<json> out;
  collect(state["nodes"], name, out);
  return out;
}

// Takes either a whole dump, whose tree hangs under "nodes", or a single node, which is searched
// from itself down. Gives null when nothing matches, so callers check for null or let the
// comparison fail.
json first(const json& tree, const std::string& name) {
  std::vector<json> all;
  collect(tree.contains("nodes") ? tree["nodes"] : tree, name, all);
  return all.empty() ? json() : all.front();
}

// The music's volume the newest set_music_volume gave, and when; 1 and -1 when none did.
std::pair<double, double> musicVolume(const json& state) {
  std::pair<double, double> found{1.0, -1.0};
  for (const json& e : state["audio"]["events"]) {
    if (e["op"] == "set_music_volume") found = {e["volume"].get<double>(), e["t"].get<double>()};
  }
  return found;
}

// The time of the earliest matching event, or -1 when there is none; callers must rule out -1
// before comparing times.
double jingleAt(const json& state) {
  for (const json& e : state["audio"]["events"]) {
    if (e["op"] == "play_effect" && e["file"] == "level_complete.mp3") return e["t"].get<double>();
  }
  return -1;
}

// The replay is played once for the whole suite, and each test only reads the dumps it left, so
// the tests can run in any order.
class SightsAndSoundsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new ReplayRun(playReplayFile("sights_and_sounds.txt")); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static json state(const std::string& dump) { return run_->dumpFile(dump + ".json"); }
  // A replay that failed stops each test here with its error, before a dump is read.
  void SetUp() override { ASSERT_TRUE(run_->ok) << run_->error; }
  static ReplayRun* run_;
};

ReplayRun* SightsAndSoundsTest::run_ = nullptr;

TEST_F(SightsAndSoundsTest, TheBrushingShowsInFoamThatGrowsAndTheCleanTeethShine) {
  const json half = state("toothbrush_half");
  const json foam = first(half, "brush_foam");
  ASSERT_FALSE(foam.is_null());
  EXPECT_GT(foam["opacity"].get<int>(), 100);
  const float half_scale = foam["scale"][0].get<float>();
  EXPECT_GT(half_scale, 0.5f);
  EXPECT_LT(half_scale, 0.8f);
  EXPECT_EQ(half["layer"]["fields"]["task_done_1"], 0);

  const json full = state("toothbrush_full");
  EXPECT_EQ(full["layer"]["fields"]["task_done_1"], 1);
  EXPECT_GT(first(full, "brush_foam")["scale"][0].get<float>(), 0.95f);
  const json shine = first(full, "cue_shine");
  ASSERT_FALSE(shine.is_null()) << "the teeth shine when the brushing counts";
  // The foam's place comes from the half-way dump, so this also needs the shine to appear where
  // the foam was earlier.
  EXPECT_NEAR(shine["x"].get<float>(), foam["x"].get<float>(), 1);
  EXPECT_NEAR(shine["y"].get<float>(), foam["y"].get<float>(), 1);
}

TEST_F(SightsAndSoundsTest, TheTowelsEndLeavesNoDropOnTheBaby) {
  const json end = state("towel_end");
  EXPECT_EQ(end["layer"]["fields"]["task_done_5"], 1);
  for (int i = 1; i <= 15; ++i) {
    const std::string drop = "water_drops_" + std::to_string(i);
    // A drop absent from the dump fails too: its opacity reads as null, which does not equal 0.
    EXPECT_EQ(first(end, drop)["opacity"], 0) << drop;
  }
}

TEST_F(SightsAndSoundsTest, TheClippingsFallFromTheCombsTeethWhereverItCombs) {
  const json mid = state("comb_mid_stroke");
  const json comb = first(mid, "held_comb");
  const std::vector<json> clippings = named(mid, "hair_clippings");
  // Without a minimum count, the loop below would pass on an empty list.
  ASSERT_GT(clippings.size(), 30u);
  // The teeth sit at a fixed offset from the comb's position: a comb at (400, 700) has them at
  // (385, 686), and a burst at (388, 690) is 5 away and passes.
  const float teeth_x = comb["x"].get<float>() - 15, teeth_y = comb["y"].get<float>() - 14;
  for (const json& burst : clippings) {
    EXPECT_LT(std::hypot(burst["x"].get<float>() - teeth_x, burst["y"].get<float>() - teeth_y), 6)
        << "a burst far from the comb's teeth";
  }
}

TEST_F(SightsAndSoundsTest, TheMusicStepsBackUnderTheJingleAndReturnsWithThePopupsButton) {
  const json popup = state("sights_popup");
  const double jingle = jingleAt(popup);
  ASSERT_GE(jingle, 0);
  const auto [under, when] = musicVolume(popup);
  EXPECT_NEAR(under, 1.0 / 3, 0.01);
  EXPECT_DOUBLE_EQ(when, jingle) << "the music steps back as the jingle starts";
  // The event shows what was asked for; this shows the volume the music has when the dump is
  // taken.
  EXPECT_NEAR(popup["audio"]["music"]["volume"].get<double>(), 1.0 / 3, 0.01);

  const json home = state("sights_home");
  const auto [back, after] = musicVolume(home);
  EXPECT_DOUBLE_EQ(back, 1.0);
  // A volume of 1 alone proves nothing, as musicVolume also gives 1 when no event set it; the
  // later time shows it was really put back.
  EXPECT_GT(after, jingle);
  EXPECT_EQ(home["audio"]["music"]["state"], "playing");
}

// Motors hum while they are held on the scene and stop with them.
class MotorHumTest : public GameTest {
 protected:
  // A playing loop is known only by its id, so the file comes from the play_effect event with the
  // same id.
  bool humming(const std::string& file) {
    for (unsigned id : playingLoops()) {
      for (const engine::AudioEvent& e : engine().audio().events()) {
        if (e.id == id && e.op == "play_effect" && e.file == file) return true;
      }
    }
    return false;
  }
};

TEST_F(MotorHumTest, TheVacuumAndTheDryersHumWhileTheyWork) {
  struct Motor {
    int level;
    bool page_two;
    engine::Vec2 icon, on_scene;
    const char* file;
  };
  const Motor motors[] = {
      {5, false, {150, 85}, {570, 380}, "vacuum.mp3"},
      {5, true, {260, 85}, {223, 280}, "dryer.mp3"},
      {6, true, {630, 85}, {600, 500}, "dryer.mp3"},
  };
  for (const Motor& m : motors) {
    SCOPED_TRACE(std::to_string(m.level) + " " + m.file);
    openLevel(m.level);
    if (m.page_two) toPageTwo();
    const std::string icon = std::to_string(m.icon.x) + " " + std::to_string(m.icon.y);
    const std::string at = std::to_string(m.on_scene.x) + " " + std::to_string(m.on_scene.y);
    // The finger stays down after the rub, so the hum is checked while the motor is still held.
    play("down " + icon + "\nmove " + at + "\nrub " + at + " 20");
    EXPECT_TRUE(humming(m.file));
    play("up " + at);
    EXPECT_FALSE(humming(m.file));
  }
}

TEST_F(MotorHumTest, ALockedToolShowsItsPadlockAndKnocksWithItsOwnSoftSound) {
  openLevel(5);
  toPageTwo();
  auto padlock = [&](const std::string& icon) {
    // The search starts at the icon's own node, so another icon's badge cannot be picked up.
    return first(node(icon), "lock_badge")["visible"].get<bool>();
  };
  EXPECT_TRUE(padlock("towel_icon")) << "the towel waits for the spray";
  EXPECT_FALSE(padlock("dryer_icon"));
  tap(530, 85);  // the towel, before the spray
  // Both counts matter: the knock must replace the usual tap sound, not play along with it.
  EXPECT_EQ(effectCount("knock.mp3"), 1);
  EXPECT_EQ(effectCount("Tap_Sound.mp3"), 0);
}

}  // namespace
}  // namespace cradle::testing
