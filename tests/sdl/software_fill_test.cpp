// The software path's own filler for textured triangles (turned sprites, particles), drawn
// over a backdrop so that blending shows. Upright quads at whole pixels, one to one or twice
// the size, must give exactly the pixels the copies give (the same texels, the same blending
// arithmetic, a quad's diagonal blended once); turned, stretched and sub-pixel quads must show
// what SDL's own filler shows, within the edge differences of sampling that the drawing-path
// tests allow a copy against triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/sdl/software_canvas.h"
#include "tests/support/picture_diff.h"

namespace engine {
namespace {

using cradle::testing::diffPictures;
using cradle::testing::PictureDiff;
using cradle::testing::samePicture;

constexpr int kWidth = 96, kHeight = 72;
constexpr Color4 kWhite{255, 255, 255, 255};

// Every alpha from clear to opaque and a colour that changes with every texel, so a texel
// taken from the wrong place, a wrong blend or a pixel blended twice shows. Square, so that
// pixel centres lie on the diagonal the two triangles of an upright quad share.
Image sprite() {
  Image made{"sprite.png", 16, 16, {}};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      made.rgba.insert(made.rgba.end(), {std::uint8_t(x * 16), std::uint8_t(255 - y * 15),
                                         std::uint8_t((x * y * 11) % 256),
                                         std::uint8_t(std::min(255, (x * 23 + y * 41) % 300))});
    }
  }
  return made;
}

Image backdrop() {
  Image made{"backdrop.png", kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      made.rgba.insert(made.rgba.end(),
                       {std::uint8_t(x * 2), std::uint8_t(60 + y * 2), std::uint8_t(200 - x), 255});
    }
  }
  return made;
}

// A sprite's corners as the scene gives them: bottom left, bottom right, top right, top left.
struct Quad {
  Vec2 corner[4];
};

Quad upright(float x0, float y0, float x1, float y1) {
  return {{{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}};
}

// Turned by `degrees` about its middle.
Quad turned(float cx, float cy, float w, float h, float degrees) {
  const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
  Quad q;
  const float at[4][2] = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
  for (int i = 0; i < 4; ++i) {
    q.corner[i] = {cx + c * at[i][0] - s * at[i][1], cy + s * at[i][0] + c * at[i][1]};
  }
  return q;
}

enum class Reference { kCopy, kSdlFiller };

struct Case {
  const char* name;
  Quad quad;
  Color4 tint;
  BlendMode blend;
  bool particles;  // sent as a particle batch (drawTriangles) rather than as a sprite
  bool clipped;    // drawn within the frame's clip only
  Reference against;
};

const Case kCases[] = {
    {"one_to_one", upright(10, 20, 26, 36), kWhite, BlendMode::kNormal, false, false,
     Reference::kCopy},
    {"twice_the_size", upright(30, 10, 62, 42), kWhite, BlendMode::kNormal, false, false,
     Reference::kCopy},
    {"tinted_and_faded",
     upright(40, 30, 72, 62),
     {200, 90, 255, 150},
     BlendMode::kNormal,
     false,
     false,
     Reference::kCopy},
    {"additive_particle",
     upright(8, 8, 40, 40),
     {255, 220, 160, 200},
     BlendMode::kAdditive,
     true,
     false,
     Reference::kCopy},
    {"off_the_top_left", upright(-12, -6, 20, 26), kWhite, BlendMode::kNormal, false, false,
     Reference::kCopy},
    {"off_the_bottom_right",
     upright(80, 60, 112, 92),
     {255, 255, 255, 180},
     BlendMode::kNormal,
     false,
     false,
     Reference::kCopy},
    {"clipped_by_the_frame", upright(4, 4, 68, 68), kWhite, BlendMode::kNormal, false, true,
     Reference::kCopy},
    {"turned_a_little", turned(48, 36, 40, 40, 7), kWhite, BlendMode::kNormal, false, false,
     Reference::kSdlFiller},
    {"turned_and_tinted",
     turned(40, 40, 48, 40, 33),
     {120, 255, 200, 220},
     BlendMode::kNormal,
     false,
     false,
     Reference::kSdlFiller},
    {"turned_additive_particle",
     turned(50, 30, 30, 30, 140),
     {255, 200, 255, 255},
     BlendMode::kAdditive,
     true,
     false,
     Reference::kSdlFiller},
    {"stretched_at_sub_pixels", upright(3.3f, 7.6f, 70.4f, 29.1f), kWhite, BlendMode::kNormal,
     false, false, Reference::kSdlFiller},
    {"turned_off_the_edge", turned(90, 8, 40, 30, 200), kWhite, BlendMode::kNormal, false, false,
     Reference::kSdlFiller},
    {"turned_and_clipped", turned(40, 36, 56, 40, 61), kWhite, BlendMode::kNormal, false, true,
     Reference::kSdlFiller},
};

// Draws the case over the backdrop: with `copies`, an upright sprite takes a copy; with
// `direct`, copies and triangles are drawn by our own code rather than SDL's.
std::vector<std::uint8_t> draw(SdlRenderer& r, const Case& c, bool copies, bool direct) {
  static const Image back = backdrop();
  static const Image picture = sprite();
  r.setCopies(copies);
  r.setDirectCopies(direct);
  r.beginFrame({0, 0, 0, 255});
  r.drawImage(&back, upright(0, 0, kWidth, kHeight).corner, kWhite, BlendMode::kNormal);
  const Rect clip{12, 9, 57, 47};
  if (c.clipped) r.clipTo(&clip);
  if (c.particles) {
    // As a particle system sends a quad: top left, top right, bottom right, bottom left.
    const Vec2* q = c.quad.corner;
    const Vertex v[4] = {{q[3].x, q[3].y, c.tint, 0, 0},
                         {q[2].x, q[2].y, c.tint, 1, 0},
                         {q[1].x, q[1].y, c.tint, 1, 1},
                         {q[0].x, q[0].y, c.tint, 0, 1}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(&picture, v, 4, indices, 6, c.blend);
  } else {
    r.drawImage(&picture, c.quad.corner, c.tint, c.blend);
  }
  if (c.clipped) r.clipTo(nullptr);
  r.endFrame();
  return *r.framePixels();
}

std::vector<Color4> colours(const std::vector<std::uint8_t>& rgba) {
  std::vector<Color4> out;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    out.push_back({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
  }
  return out;
}

class SoftwareFillTest : public ::testing::TestWithParam<Case> {};

TEST_P(SoftwareFillTest, FillsWhatItsReferenceShows) {
  const Case& c = GetParam();
  auto canvas = SoftwareCanvas::create(kWidth, kHeight);
  ASSERT_NE(canvas, nullptr);
  SdlRenderer& r = canvas->sdlRenderer();
  const std::vector<std::uint8_t> filled = draw(r, c, false, true);
  EXPECT_EQ(r.geometryDrawn(), 2);  // the backdrop too, without copies
  // The quad shows: the frame differs from the bare backdrop.
  Case nothing = c;
  nothing.tint.a = 0;
  EXPECT_NE(filled, draw(r, nothing, false, true));
  if (c.against == Reference::kCopy) {
    // The same quad as an upright sprite, which takes a copy.
    Case as_sprite = c;
    as_sprite.particles = false;
    const std::vector<std::uint8_t> copied = draw(r, as_sprite, true, true);
    ASSERT_EQ(r.copiesDrawn(), 2);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < filled.size(); ++i) differing += filled[i] != copied[i];
    EXPECT_EQ(differing, 0u) << "channels that differ from the copy";
    return;
  }
  const std::vector<std::uint8_t> sdl = draw(r, c, false, false);
  const PictureDiff d = diffPictures(kWidth, kHeight, colours(filled), colours(sdl));
  std::printf("%s: mean %.2f, far %.3f%%\n", c.name, d.mean, d.far_share * 100);
  // The two fillers round a triangle's edges and a texel's borders each their own way, a pixel
  // apart at most: no more than one pixel in a thousand that its neighbourhood in SDL's frame
  // does not explain, as the resampling tests allow. A texel border a pixel apart changes a
  // whole row or column of the quad by a texel step of this sprite (up to 41 a channel), so
  // the mean may reach a few units more than over the game's smoother pictures.
  EXPECT_TRUE(samePicture(d, 6, 0.001));
}

INSTANTIATE_TEST_SUITE_P(Quads, SoftwareFillTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
