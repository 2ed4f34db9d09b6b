// A window draws and presents only frames whose picture changed: a steady popup costs no
// drawing at all, a level at rest draws only when its eyes blink, a touch that moves
// something draws, and what the window shows is what drawing every frame would show.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sdl/software_canvas.h"
#include "game/shared/game_state.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "tests/desktop/desktop_support.h"
#include "tests/support/picture_diff.h"

namespace cradle::testing {
namespace {

class IdleFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MUSIC = 1;
    DriverOptions options;
    options.assets = sourcePath("assets").string();
    options.echo_log = false;
    driver_ = std::make_unique<Driver>(options, cradleGame());
    ASSERT_TRUE(driver_->launch());
    window_ = engine::SoftwareCanvas::create(options.width, options.height);
    ASSERT_NE(window_, nullptr);
  }
  // The way to a screen is played headless; the window opens there.
  void openWindow() { driver_->setWindowRenderer(&window_->renderer()); }
  void TearDown() override { driver_->setWindowRenderer(nullptr); }

  void play(const std::string& text) {
    std::string error;
    auto script = parseReplay(text, &error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(driver_->runScript(*script, &error)) << error;
  }
  int drawnIn(int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
      driver_->frame();
      drawn += driver_->lastFrameDrawn();
    }
    return drawn;
  }

  std::unique_ptr<Driver> driver_;
  std::unique_ptr<engine::SoftwareCanvas> window_;
};

TEST_F(IdleFramesTest, ASteadyPopupDrawsNothing) {
  std::string error;
  auto script = loadReplay(sourcePath("tests/replays/every_screen.txt").string(), &error);
  ASSERT_TRUE(script) << error;
  std::erase_if(script->commands, [](const ReplayCommand& c) { return !c.path.empty(); });
  ASSERT_TRUE(driver_->runScript(*script, &error)) << error;
  openWindow();
  play("wait 2");
  EXPECT_EQ(drawnIn(120), 0);
  // A picture that stopped changing is looked at again only a few times a second.
  EXPECT_EQ(driver_->pace().mode(), engine::FramePace::Mode::kResting);
  EXPECT_DOUBLE_EQ(driver_->nextFrameIn(), 1.0 / engine::FramePace::kRestRate);
  driver_->requestRedraw();
  EXPECT_EQ(drawnIn(1), 1);
  EXPECT_DOUBLE_EQ(driver_->nextFrameIn(), 1.0 / engine::FramePace::kFullRate);
  EXPECT_EQ(drawnIn(60), 0);
}

// The title's shower, bubbles and swaying sign are shown at half the display's rate once
// nobody touches it; a finger down brings the full rate back on its frame.
TEST_F(IdleFramesTest, TheTitleAtRestIsShownAtItsOrnamentsRate) {
  play("wait 3");
  openWindow();
  EXPECT_EQ(drawnIn(60), 60);
  EXPECT_EQ(driver_->pace().mode(), engine::FramePace::Mode::kDecorative);
  EXPECT_DOUBLE_EQ(driver_->nextFrameIn(), 1.0 / 30);
  driver_->touch(engine::InputKind::kTouchDown, {700, 500});
  drawnIn(1);
  EXPECT_DOUBLE_EQ(driver_->nextFrameIn(), 1.0 / engine::FramePace::kFullRate);
  drawnIn(60);  // held down: still the full rate
  EXPECT_EQ(driver_->pace().mode(), engine::FramePace::Mode::kFull);
  driver_->touch(engine::InputKind::kTouchUp, {700, 500});
  drawnIn(60);
  EXPECT_EQ(driver_->pace().mode(), engine::FramePace::Mode::kDecorative);
}

TEST_F(IdleFramesTest, ALevelAtRestDrawsOnlyWhatMoves) {
  play("wait 3\ntap 393 160\nwait 1.5\ntap 383 684\nwait 3");
  openWindow();
  // A touch on the scenery now and then, as a child at play, keeps the idle hint away.
  int at_rest = 0;
  for (int i = 0; i < 3; ++i) {
    at_rest += drawnIn(200);
    play("tap 700 950");
  }
  EXPECT_GT(at_rest, 0);    // the eyes blink
  EXPECT_LT(at_rest, 120);  // and little else moves
  // A finger dragging a tool moves it every frame.
  driver_->touch(engine::InputKind::kTouchDown, {150, 85});
  EXPECT_EQ(drawnIn(1), 1);
  for (int i = 1; i <= 10; ++i) {
    driver_->touch(engine::InputKind::kTouchMove, {150.0f + 10 * i, 85.0f + 30 * i});
    EXPECT_EQ(drawnIn(1), 1) << "move " << i;
  }
}

TEST_F(IdleFramesTest, TheWindowShowsWhatADirectDrawShows) {
  play("wait 3\ntap 393 160\nwait 1.5\ntap 383 684\nwait 1.5");
  openWindow();
  driver_->frame();
  auto direct = engine::SoftwareCanvas::create(600, 800);
  driver_->engine().draw(direct->renderer());
  PictureDiff d =
      diffPictures(600, 800, pixelsOf(window_->renderer()), pixelsOf(direct->renderer()));
  EXPECT_EQ(d.mean, 0);
}

// On the software path a frame redraws only the pixels of what changed; the picture must be
// the one a full redraw gives, every frame of every level: on a window of the frame's shape,
// and on a wide one, where the frame's clip and the bleed beside it hold in region frames too.
class ChangedRegionTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ChangedRegionTest, EveryFrameOfTheWholeGameEqualsAFullRedraw) {
  MUSIC = 1;
  DriverOptions options;
  options.assets = sourcePath("assets").string();
  options.width = GetParam().first;
  options.height = GetParam().second;
  options.echo_log = false;
  Driver driver(options, cradleGame());
  ASSERT_TRUE(driver.launch());
  auto window = engine::SoftwareCanvas::create(options.width, options.height);
  auto full = engine::SoftwareCanvas::create(options.width, options.height);
  ASSERT_TRUE(window && full);
  driver.setWindowRenderer(&window->renderer());
  int drawn = 0, partial = 0, differing = 0;
  driver.setFrameHooks(nullptr, [&] {
    if (!driver.lastFrameDrawn()) return;
    ++drawn;
    const engine::PixelRect region = driver.lastRegion();
    partial += !(region == engine::PixelRect{0, 0, options.width, options.height});
    driver.engine().draw(full->renderer(), driver.overlay());
    const auto* got = window->sdlRenderer().framePixels();
    const auto* want = full->sdlRenderer().framePixels();
    ASSERT_TRUE(got && want);
    if (*got != *want && ++differing <= 3) {
      ADD_FAILURE() << "frame " << driver.engine().frame() << " differs from a full redraw";
    }
  });
  std::string error;
  auto script = loadReplay(sourcePath("tests/replays/all_levels.txt").string(), &error);
  ASSERT_TRUE(script) << error;
  std::erase_if(script->commands, [](const ReplayCommand& c) { return !c.path.empty(); });
  ASSERT_TRUE(driver.runScript(*script, &error)) << error;
  driver.setWindowRenderer(nullptr);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn, 1000);
  EXPECT_GT(partial, drawn / 4);  // most changes are small
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChangedRegionTest,
                         ::testing::Values(std::pair{300, 400}, std::pair{480, 270}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

// The window makes a scene's pictures while the old one fades out, as a direct draw does:
// the first frame that shows the new scene makes none.
TEST_F(IdleFramesTest, TheNextScenesPicturesAreMadeBeforeItsFirstFrame) {
  play("wait 3");
  openWindow();
  engine::SdlRenderer& window = window_->sdlRenderer();
  engine::Director& director = driver_->engine().director();
  play("tap 393 160");
  int scenes_shown = 0;
  for (int i = 0; i < 120; ++i) {
    const bool fading_out = director.showingOutgoing();
    // The fade's quarter second is time enough to decode the next scene's pictures on the
    // workers; frames here come far faster than real ones, so let the decodes finish as
    // they would in that time.
    if (fading_out) driver_->engine().images().settle();
    const long made = window.picturesMade();
    driver_->frame();
    if (fading_out && !director.showingOutgoing()) {
      ++scenes_shown;
      EXPECT_EQ(window.picturesMade(), made) << "frame " << i;
    }
  }
  EXPECT_EQ(scenes_shown, 1);
}

}  // namespace
}  // namespace cradle::testing
