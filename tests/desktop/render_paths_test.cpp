// The game's screens drawn on the software path at every window size: every shot of the
// tours completes with a picture of the window's size, and the copies upright sprites take
// show the same picture as triangles do, within the edge differences of sampling (a copy at
// its own size is exact; scaled copies and triangles take the nearest texel).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sdl/software_canvas.h"
#include "game/shared/game_state.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "tests/desktop/desktop_support.h"
#include "tests/support/picture_diff.h"

namespace cradle::testing {
namespace {

ReplayScript script(const std::string& relative) {
  std::string error;
  std::optional<ReplayScript> loaded = loadReplay(sourcePath(relative).string(), &error);
  EXPECT_TRUE(loaded) << error;
  return loaded ? *loaded : ReplayScript{};
}

class EveryScreenTest : public ::testing::TestWithParam<WindowSize> {};

TEST_P(EveryScreenTest, EveryShotOfTheToursCompletes) {
  const WindowSize size = GetParam();
  ScratchDir dir;
  // The other levels' scenery at one of the sizes that used to crash; every screen everywhere.
  std::vector<std::string> tours = {"tests/replays/every_screen.txt"};
  if (size.width == 1024) tours.push_back("tests/replays/level_tour.txt");
  for (const std::string& tour : tours) {
    SCOPED_TRACE(tour);
    ReplayScript replay = script(tour);
    std::vector<fs::path> shots;
    // Shots and dumps land in the test's folder, never in the working directory.
    for (ReplayCommand& c : replay.commands) {
      if (c.path.empty()) continue;
      c.path = (dir / c.path).string();
      if (c.op == ReplayCommand::Op::kShot) shots.push_back(c.path);
    }
    ASSERT_GE(shots.size(), 5u);
    auto driver = startGame(size);
    ASSERT_NE(driver, nullptr);
    std::string error;
    ASSERT_TRUE(driver->runScript(replay, &error)) << error;
    for (const fs::path& shot : shots) {
      SCOPED_TRACE(shot.filename().string());
      std::optional<Picture> picture = readPng(shot);
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->width, size.width);
      EXPECT_EQ(picture->height, size.height);
      // Not one flat colour: the scene is there.
      const engine::Color4 first = picture->pixels.front();
      EXPECT_TRUE(std::any_of(picture->pixels.begin(), picture->pixels.end(),
                              [&](engine::Color4 c) { return !(c == first); }));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryScreenTest,
                         ::testing::Values(WindowSize{450, 800}, WindowSize{1024, 768},
                                           WindowSize{1000, 800}, WindowSize{800, 800},
                                           WindowSize{1280, 1024}, WindowSize{1920, 1080},
                                           WindowSize{601, 799}, WindowSize{40, 30}),
                         [](const auto& info) { return sizeName(info.param); });

class DrawingPathsTest : public ::testing::TestWithParam<WindowSize> {};

// At each shot of the screen tour, the frame is drawn twice: with copies, as the game draws,
// and with every sprite as triangles, as it drew before copies.
TEST_P(DrawingPathsTest, CopiesShowWhatTrianglesShow) {
  const WindowSize size = GetParam();
  auto driver = startGame(size);
  ASSERT_NE(driver, nullptr);
  auto copies = engine::SoftwareCanvas::create(size.width, size.height);
  auto triangles = engine::SoftwareCanvas::create(size.width, size.height);
  ASSERT_TRUE(copies && triangles);
  triangles->sdlRenderer().setCopies(false);
  int compared = 0;
  for (const ReplayCommand& c : script("tests/replays/every_screen.txt").commands) {
    if (c.op != ReplayCommand::Op::kShot) {
      std::string error;
      ASSERT_TRUE(driver->run(c, &error)) << error;
      continue;
    }
    SCOPED_TRACE(c.path);
    driver->engine().draw(copies->renderer());
    driver->engine().draw(triangles->renderer());
    EXPECT_GT(copies->sdlRenderer().copiesDrawn(), 3);
    EXPECT_EQ(triangles->sdlRenderer().copiesDrawn(), 0);
    PictureDiff d = diffPictures(size.width, size.height, pixelsOf(copies->renderer()),
                                 pixelsOf(triangles->renderer()));
    // Magnified, an edge may land a pixel further than one pixel's shift explains.
    const bool magnified = size.height < size.width;
    EXPECT_TRUE(samePicture(d, 3, magnified ? 0.003 : 0.0005));
    std::printf("%s %s: mean %.2f, far %.4f%%\n", sizeName(size).c_str(), c.path.c_str(), d.mean,
                d.far_share * 100);
    ++compared;
  }
  EXPECT_EQ(compared, 6);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawingPathsTest,
                         ::testing::Values(WindowSize{768, 1024}, WindowSize{600, 800},
                                           WindowSize{1920, 1080}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
}  // namespace cradle::testing
