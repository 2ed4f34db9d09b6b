// Start-up and the app's life in the host: the start hook, the view, the music, the first
// screen, and what going to the background and back does to the sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/scene/layer.h"
#include "game/app/game_application.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

class StartupTest : public GameTest {};

TEST_F(StartupTest, LaunchLogsOnceUnderMainStartsLoopingMusicAndShowsTheTitle) {
  int main_lines = 0;
  for (const engine::LogLine& line : engine().log().lines()) {
    if (line.tag != "main") continue;
    ++main_lines;
    EXPECT_EQ(line.priority, engine::LogPriority::kDebug);
  }
  EXPECT_EQ(main_lines, 1);

  EXPECT_EQ(audioCalls(), std::vector<std::string>{"play_music BG.mp3"});
  ASSERT_EQ(engine().audio().events().size(), 1u);
  EXPECT_TRUE(engine().audio().events()[0].loop);
  EXPECT_EQ(dump()["audio"]["music"]["state"], "playing");

  EXPECT_EQ(scene(), "HelloWorld");
  EXPECT_FALSE(dump()["in_transition"].get<bool>());
  EXPECT_EQ(dump()["visible_size"], json::array({768, 1024}));
}

TEST(StartupWithoutViewTest, TheGameMakesItsOwnViewWhenTheHostHasNone) {
  engine::SdlImageDecoder decoder;
  engine::EngineConfig config;
  config.asset_root = assetRoot();
  engine::Engine engine(config, decoder);
  MUSIC = 1;
  cradle_app_init(engine);
  engine::Application* app = engine.application();
  ASSERT_TRUE(app);
  app->initGLContextAttrs();

  ASSERT_TRUE(app->applicationDidFinishLaunching());
  ASSERT_NE(engine.director().view(), nullptr);
  EXPECT_EQ(engine.director().view()->name(), "Tutorial");
  // Asked for before the view existed, and still given to it.
  EXPECT_EQ(engine.director().view()->contextAttributes(),
            (engine::ContextAttributes{8, 8, 8, 8, 24, 8}));
  EXPECT_FLOAT_EQ(engine.director().visibleSize().height, 1024);
  ASSERT_NE(engine.director().runningScene(), nullptr);
  EXPECT_EQ(engine.director().runningScene()->layer()->className(), "HelloWorld");
}

// Window sizes and the visible width the fixed design height of --stretch gives them.
struct Proportions {
  const char* name;
  int width, height;
  float visible_width;
};

const Proportions kProportions[] = {
    {"Design768x1024", 768, 1024, 768},  {"Phone600x800", 600, 800, 768},
    {"Long720x1600", 720, 1600, 460.8f}, {"Tall1080x1920", 1080, 1920, 576},
    {"Wide1200x800", 1200, 800, 1536},
};

class StartupProportionsTest : public ::testing::TestWithParam<Proportions> {};

json findNode(const json& n, const std::string& name) {
  if (n.value("name", "") == name) return n;
  for (const auto& child : n["children"]) {
    if (json found = findNode(child, name); !found.is_null()) return found;
  }
  return nullptr;
}

// With --stretch the whole design height shows on every screen; the width, and every
// position on the screens with it, stretch by the per-axis factors.
TEST_P(StartupProportionsTest, TheFullHeightShowsAndPositionsFollowThePerAxisFactors) {
  const Proportions& p = GetParam();
  MUSIC = 1;
  DriverOptions options;
  options.assets = assetRoot();
  options.width = p.width;
  options.height = p.height;
  options.echo_log = false;
  options.stretch = true;
  Driver driver(options, cradleGame());
  ASSERT_TRUE(driver.launch());
  driver.frames(150);  // the play button has arrived at 2.5 s

  json state = driver.dump();
  const engine::Size design = driver.engine().director().view()->designResolution();
  EXPECT_EQ(design.width, 768);
  EXPECT_EQ(design.height, 1024);
  EXPECT_EQ(state["visible_size"], json::array({p.visible_width, 1024}));
  const float sx = p.visible_width / 768;
  json background = findNode(state["nodes"], "background");
  EXPECT_NEAR(background["x"].get<float>(), p.visible_width / 2, 0.01f);
  EXPECT_NEAR(background["y"].get<float>(), 512, 0.01f);
  EXPECT_EQ(background["scale"], json::array({sx, 1.0f}));
  json play_button = findNode(state["nodes"], "play_button");
  EXPECT_NEAR(play_button["x"].get<float>(), 392.98f * sx, 0.05f);
  EXPECT_NEAR(play_button["y"].get<float>(), 159.58f, 0.05f);

  // A touch in design units lands in the stretched frame: the log shows layer points.
  driver.touch(engine::InputKind::kTouchDown, {100, 900});
  driver.touch(engine::InputKind::kTouchUp, {100, 900});
  driver.frame();
  const std::string& last = driver.engine().log().lines().back().text;
  float x = 0, y = 0;
  ASSERT_EQ(std::sscanf(last.c_str(), "x==>%f,y==>%f", &x, &y), 2) << last;
  EXPECT_NEAR(x, 100 * sx, 0.01f);
  EXPECT_NEAR(y, 900, 0.01f);

  // The play button takes the tap at its stretched design spot.
  driver.touch(engine::InputKind::kTouchDown, {392.98f, 159.58f});
  driver.frame();
  EXPECT_EQ(driver.dump()["scene"], "Level_Screen");
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupProportionsTest, ::testing::ValuesIn(kProportions),
                         [](const auto& info) { return std::string(info.param.name); });

// What one trip to the background and back calls on the audio engine.
struct LifecycleCase {
  const char* name;
  int level;          // 0: the title
  const char* setup;  // what the child does there first
  int music;          // the sound flag there
  std::vector<std::string> on_background;
  std::vector<std::string> on_foreground;
};

// Level 1's settings button, then its music item: the child switches the sound off.
constexpr char kSoundOffInLevel[] = "tap 84 812\nwait 0.6\ntap 84 512\nwait 0.6";

const LifecycleCase kLifecycle[] = {
    {"SoundOnTitle",
     0,
     "wait 2.6",
     1,
     {"pause_music", "pause_all_effects"},
     {"resume_music", "resume_all_effects"}},
    {"SoundOnLevel",
     1,
     "",
     1,
     {"pause_music", "pause_all_effects"},
     {"resume_music", "resume_all_effects"}},
    {"SoundSwitchedOffInLevel", 1, kSoundOffInLevel, 0, {}, {}},
};

class StartupLifecycleTest : public GameTest, public ::testing::WithParamInterface<LifecycleCase> {
 protected:
  std::vector<std::string> audioCallsSince(std::size_t from) {
    std::vector<std::string> calls = audioCalls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end()};
  }
};

TEST_P(StartupLifecycleTest, BackgroundAndForegroundTouchTheSoundOnlyWhileItIsOn) {
  const LifecycleCase& c = GetParam();
  if (c.level > 0) openLevel(c.level);
  play(c.setup);
  ASSERT_EQ(MUSIC, c.music);
  engine::Scene* shown = engine().director().runningScene();
  for (int round = 0; round < 2; ++round) {  // any number of times
    SCOPED_TRACE("round " + std::to_string(round + 1));
    std::size_t before = audioCalls().size();
    play("background");
    EXPECT_EQ(audioCallsSince(before), c.on_background);

    // Frozen: the clock stands still and touches are dropped (on the title, one on Play).
    const double frozen_at = engine().time();
    wait(1);
    tap(392.98f, 159.58f);
    EXPECT_EQ(engine().time(), frozen_at);

    before = audioCalls().size();
    play("foreground");
    EXPECT_EQ(audioCallsSince(before), c.on_foreground);
    EXPECT_GT(engine().time(), frozen_at);
    EXPECT_EQ(engine().director().runningScene(), shown);
    EXPECT_FALSE(dump()["in_transition"].get<bool>());
  }
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupLifecycleTest, ::testing::ValuesIn(kLifecycle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, MusicIsPausedInTheBackgroundAndPlaysAgainAfter) {
  play("background");
  EXPECT_EQ(dump()["audio"]["music"]["state"], "paused");
  play("foreground");
  EXPECT_EQ(dump()["audio"]["music"]["state"], "playing");
  EXPECT_EQ(dump()["audio"]["music"]["file"], "BG.mp3");
  EXPECT_EQ(scene(), "HelloWorld");
}

}  // namespace
}  // namespace cradle::testing
