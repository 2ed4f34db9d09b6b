// A full-frame picture stretched over windows of every shape, on both software paths: the
// copy an upright sprite takes (a blit at its own size, the nearest texel when scaled) and the
// triangles a turned one takes (nearest texel, cut small enough for SDL's filler). Both must
// show the picture resampled to the window, at sizes where the filler used to crash or draw a
// garbled triangle as well.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/image/image.h"
#include "engine/render/sdl/software_canvas.h"
#include "tests/support/picture_diff.h"

namespace engine {
namespace {

using cradle::testing::diffPictures;
using cradle::testing::PictureDiff;
using cradle::testing::pixelsOf;
using cradle::testing::samePicture;

constexpr int kImageW = 768, kImageH = 1024;

// Ramps across and down with a coarse checker in blue: smooth enough that samplings agree
// except at the checker's edges, marked enough that a shifted or garbled part shows.
Color4 texel(int x, int y) {
  return {std::uint8_t(x * 255 / (kImageW - 1)), std::uint8_t(y * 255 / (kImageH - 1)),
          std::uint8_t((x / 96 + y / 128) % 2 ? 255 : 0), 255};
}

const Image& picture() {
  static const Image image = [] {
    Image made{"frame.png", kImageW, kImageH, {}};
    made.rgba.reserve(std::size_t(kImageW) * kImageH * 4);
    for (int y = 0; y < kImageH; ++y) {
      for (int x = 0; x < kImageW; ++x) {
        Color4 c = texel(x, y);
        made.rgba.insert(made.rgba.end(), {c.r, c.g, c.b, c.a});
      }
    }
    return made;
  }();
  return image;
}

// The texel whose centre is nearest a window pixel's centre.
Color4 resampled(int x, int y, int w, int h) {
  auto pick = [](int i, int out, int in) {
    int t = int(std::floor((i + 0.5) * in / out));
    return std::clamp(t, 0, in - 1);
  };
  return texel(pick(x, w, kImageW), pick(y, h, kImageH));
}

struct SizeCase {
  const char* name;
  int width, height;
};

class RenderSizesTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RenderSizesTest, FullFramePictureMatchesItsResampleOnBothPaths) {
  const SizeCase size = GetParam();
  auto canvas = SoftwareCanvas::create(size.width, size.height);
  ASSERT_NE(canvas, nullptr);
  const float w = float(size.width), h = float(size.height);
  const ImageCorners corners = {{0, h}, {w, h}, {w, 0}, {0, 0}};
  for (bool copies : {true, false}) {
    SCOPED_TRACE(copies ? "copy" : "triangles");
    SdlRenderer& r = canvas->sdlRenderer();
    r.setCopies(copies);
    r.beginFrame({0, 0, 0, 255});
    r.drawImage(&picture(), corners, {255, 255, 255, 255}, BlendMode::kNormal);
    r.endFrame();
    EXPECT_EQ(copies ? r.copiesDrawn() : r.geometryDrawn(), 1);
    // A tiny window takes one sample per 85 texels: where in its cell the sample falls is up
    // to the sampling, so there only the ramps are compared, not the checker.
    const bool tiny = size.width < 50;
    auto got = [&](int x, int y) {
      Color4 c{};
      r.readPixel(x, y, c);
      if (tiny) c.b = 0;
      return c;
    };
    auto want = [&](int x, int y) {
      Color4 c = resampled(x, y, size.width, size.height);
      if (tiny) c.b = 0;
      return c;
    };
    const int w = size.width, h = size.height;
    PictureDiff d = diffPictures(w, h, pixelsOf(w, h, got), pixelsOf(w, h, want));
    EXPECT_TRUE(samePicture(d, tiny ? 24 : 4));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RenderSizesTest,
    ::testing::Values(SizeCase{"design_768x1024", 768, 1024}, SizeCase{"window_600x800", 600, 800},
                      SizeCase{"phone_450x800", 450, 800},
                      SizeCase{"landscape_1024x768", 1024, 768},
                      SizeCase{"landscape_1000x800", 1000, 800},
                      SizeCase{"square_800x800", 800, 800},
                      SizeCase{"monitor_1280x1024", 1280, 1024},
                      SizeCase{"full_hd_1920x1080", 1920, 1080}, SizeCase{"odd_601x799", 601, 799},
                      SizeCase{"tiny_9x7", 9, 7}, SizeCase{"large_2048x2732", 2048, 2732}),
    [](const auto& info) { return std::string(info.param.name); });

// A turned picture takes the triangles and stays whole: the middle shows the picture's middle
// and the corners the window left bare stay clear.
TEST(RenderTurnedTest, TurnedFullFramePictureIsDrawnWhole) {
  auto canvas = SoftwareCanvas::create(1920, 1080);
  ASSERT_NE(canvas, nullptr);
  SdlRenderer& r = canvas->sdlRenderer();
  const float c = std::cos(0.05f), s = std::sin(0.05f);
  auto turn = [&](float x, float y) {
    x -= 960, y -= 540;
    return Vec2{960 + c * x - s * y, 540 + s * x + c * y};
  };
  const ImageCorners corners = {turn(200, 1080), turn(1720, 1080), turn(1720, 0), turn(200, 0)};
  r.beginFrame({0, 0, 0, 255});
  r.drawImage(&picture(), corners, {255, 255, 255, 255}, BlendMode::kNormal);
  r.endFrame();
  EXPECT_EQ(r.geometryDrawn(), 1);
  EXPECT_EQ(r.copiesDrawn(), 0);
  Color4 mid{}, corner{};
  ASSERT_TRUE(r.readPixel(960, 540, mid));
  ASSERT_TRUE(r.readPixel(5, 5, corner));
  Color4 want = texel(kImageW / 2, kImageH / 2);
  EXPECT_NEAR(mid.r, want.r, 8);
  EXPECT_NEAR(mid.g, want.g, 8);
  EXPECT_EQ(corner, (Color4{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
