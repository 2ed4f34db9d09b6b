#include "engine/render/sdl/sdl_renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

#include "engine/image/image.h"
#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/sdl_text.h"
#include "engine/render/sdl/software_canvas.h"
#include "tests/support/color_near.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr Color4 kBlack{0, 0, 0, 255};
constexpr Color4 kGrey{128, 128, 128, 255};
constexpr Color4 kWhite{255, 255, 255, 255};
constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kGreen{0, 255, 0, 255};
constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kYellow{255, 255, 0, 255};

// Pixels are four bytes each, R, G, B, A, with no padding between rows, so the buffer holds w * h
// * 4 bytes.
Image solidImage(int w, int h, Color4 c) {
  Image image{"solid.png", w, h, {}};
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
  return image;
}

// 2x2 picture with a different colour in each corner: shows flips and swapped axes.
Image quadrantImage() {
  // Pixels are appended row by row from the top: red and green make the upper row, blue and yellow
  // the lower one.
  Image image{"corners.png", 2, 2, {}};
  for (Color4 c : {kRed, kGreen, kBlue, kYellow}) {
    image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
  }
  return image;
}

// Whether the overlay's font opens here (SDL_ttf in the build and the font file installed).
bool fontAvailable() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  const bool available = renderer && SdlText(renderer).available();
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return available;
}

using cradle::testing::colorNear;

// Each test gets its own canvas, so textures left by one test cannot change the texture counts
// seen by another.
class SdlRendererTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override {
    canvas_ = SoftwareCanvas::create(kWidth, kHeight);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so r() never dereferences a
    // null canvas.
    ASSERT_NE(canvas_, nullptr) << SDL_GetError();
  }

  Renderer& r() { return canvas_->renderer(); }

  // Axis-aligned quad from (x0, y0) to (x1, y1) in pixels, whole texture, one colour.
  void quad(const Image* image, float x0, float y0, float x1, float y1, Color4 color,
            BlendMode blend = BlendMode::kNormal) {
    // The corners run top left, top right, bottom left, bottom right, not round the quad. The
    // triangles 0, 1, 2 and 1, 3, 2 therefore share the diagonal from top right to bottom left;
    // changing the corner order means changing the indices with it.
    const Vertex v[4] = {
        {x0, y0, color, 0, 0}, {x1, y0, color, 1, 0}, {x0, y1, color, 0, 1}, {x1, y1, color, 1, 1}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    r().drawTriangles(image, v, 4, indices, 6, blend);
  }

  Color4 pixel(int x, int y) {
    Color4 c{};
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    // A failed read is reported with its place and the test goes on.
    EXPECT_TRUE(r().readPixel(x, y, c)) << x << "," << y;
    return c;
  }

  std::unique_ptr<SoftwareCanvas> canvas_;
};

TEST_F(SdlRendererTest, CanvasReportsItsSize) {
  EXPECT_EQ(r().width(), kWidth);
  EXPECT_EQ(r().height(), kHeight);
  // A canvas without area is refused with a null pointer.
  EXPECT_EQ(SoftwareCanvas::create(0, 10), nullptr);
}

TEST_F(SdlRendererTest, TexturedQuadLandsOnItsPixelsOnly) {
  Image red = solidImage(4, 4, kRed);
  r().beginFrame(kBlack);
  // The quad covers pixels 8 to 23 on both axes. The probes at 9 and 22 stay one pixel inside the
  // edges, and those outside at least two pixels beyond them, so the rounding of an edge does not
  // decide the result.
  quad(&red, 8, 8, 24, 24, kWhite);
  r().endFrame();
  EXPECT_TRUE(colorNear(pixel(9, 9), kRed));
  EXPECT_TRUE(colorNear(pixel(16, 16), kRed));
  EXPECT_TRUE(colorNear(pixel(22, 22), kRed));
  for (auto [x, y] : {std::pair{4, 4}, {26, 16}, {16, 26}, {40, 40}}) {
    EXPECT_TRUE(colorNear(pixel(x, y), kBlack)) << x << "," << y;
  }
}

TEST_F(SdlRendererTest, TextureCoordinatesKeepCornersInPlace) {
  Image corners = quadrantImage();
  r().beginFrame(kBlack);
  // Each texel becomes a block of 16x16 pixels. The probes at 8 and 24 sit at the middle of a
  // block, where neighbouring texels have next to no influence even if the sampling is smooth.
  quad(&corners, 0, 0, 32, 32, kWhite);
  r().endFrame();
  // Top row of the image at the top of the window (pixels are y down).
  EXPECT_TRUE(colorNear(pixel(8, 8), kRed));
  EXPECT_TRUE(colorNear(pixel(24, 8), kGreen));
  EXPECT_TRUE(colorNear(pixel(8, 24), kBlue));
  EXPECT_TRUE(colorNear(pixel(24, 24), kYellow));
}

TEST_F(SdlRendererTest, OneToOneDrawShowsEveryTexelInPlace) {
  // Red counts columns and green rows, so a dropped last column or row shows.
  Image ramp{"ramp.png", 5, 3, {}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      ramp.rgba.insert(ramp.rgba.end(), {std::uint8_t(x * 50), std::uint8_t(y * 100), 0, 255});
    }
  }
  r().beginFrame(kBlack);
  // Five by three pixels for five by three texels. The last texel (4, 2), coloured (200, 100, 0),
  // must land on pixel (14, 22), and the tolerance of 0 below admits no mixing with a neighbour.
  quad(&ramp, 10, 20, 15, 23, kWhite);
  r().endFrame();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      Color4 want{std::uint8_t(x * 50), std::uint8_t(y * 100), 0, 255};
      EXPECT_TRUE(colorNear(pixel(10 + x, 20 + y), want, 0)) << "texel " << x << "," << y;
    }
  }
}

TEST_F(SdlRendererTest, VertexColourModulatesTexture) {
  struct Case {
    const char* what;
    Color4 texture, vertex, expected;
  };
  const Case cases[] = {
      {"tint", kWhite, {0, 255, 0, 255}, kGreen},
      {"half alpha", kRed, {255, 255, 255, 128}, {128, 0, 0, 255}},
      {"texture alpha", {255, 0, 0, 128}, kWhite, {128, 0, 0, 255}},
      {"both alphas", {0, 0, 255, 128}, {255, 255, 255, 128}, {0, 0, 64, 255}},
  };
  // Each picture lives while it may be drawn, as the image cache's do: a texture is the
  // picture's at its address.
  std::vector<Image> images;
  for (const Case& c : cases) images.push_back(solidImage(2, 2, c.texture));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    r().beginFrame(kBlack);
    quad(&images[i], 8, 8, 24, 24, cases[i].vertex);
    r().endFrame();
    EXPECT_TRUE(colorNear(pixel(16, 16), cases[i].expected));
  }
}

TEST_F(SdlRendererTest, NullImageDrawsFlatColour) {
  r().beginFrame(kBlack);
  // Without an image the vertex colour is the whole source colour, and its alpha still blends:
  // blue at 128 over black gives 128 below.
  quad(nullptr, 30, 10, 50, 30, kGreen);
  quad(nullptr, 10, 10, 20, 20, {0, 0, 255, 128});
  r().endFrame();
  EXPECT_TRUE(colorNear(pixel(40, 20), kGreen));
  EXPECT_TRUE(colorNear(pixel(15, 15), {0, 0, 128, 255}));
  EXPECT_TRUE(colorNear(pixel(25, 40), kBlack));
}

TEST_F(SdlRendererTest, BlendModesOverGrey) {
  // Asked of the renderer at run time, since the expected premultiplied colour depends on the
  // answer.
  bool pre = canvas_->sdlRenderer().supportsPremultiplied();
  // Source (200, 40, 0) at alpha 128 over (128, 128, 128).
  struct Case {
    const char* what;
    BlendMode mode;
    Color4 expected;
  };
  // For red, normal gives 200 * 128 / 255 + 128 * 127 / 255, about 100 + 64 = 164. Additive keeps
  // the whole background: 100 + 128 = 228. Premultiplied takes the source unscaled: 200 + 64 =
  // 264, which is clamped to 255.
  const Case cases[] = {
      {"normal", BlendMode::kNormal, {164, 84, 64, 255}},
      {"additive", BlendMode::kAdditive, {228, 148, 128, 255}},
      // Where the renderer refuses (ONE, ONE_MINUS_SRC_ALPHA) it falls back to normal.
      {"premultiplied", BlendMode::kPremultiplied,
       pre ? Color4{255, 104, 64, 255} : Color4{164, 84, 64, 255}},
  };
  Image white = solidImage(2, 2, kWhite);
  // A white texture leaves the vertex colour unchanged, so the flat and the textured quad must
  // reach the same result in each mode.
  const Image* images[] = {nullptr, &white};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Image* image : images) {
      SCOPED_TRACE(image ? "textured" : "flat");
      r().beginFrame(kGrey);
      quad(image, 8, 8, 24, 24, {200, 40, 0, 128}, c.mode);
      r().endFrame();
      EXPECT_TRUE(colorNear(pixel(16, 16), c.expected, 3));
    }
  }
}

TEST_F(SdlRendererTest, RectsBlendAndOutlineLeavesInsideAlone) {
  r().beginFrame(kGrey);
  // The arguments are left, top, width and height. White at alpha 128 over grey 128 gives about
  // 128 + 64 = 192.
  r().fillRect(4, 4, 20, 20, {255, 255, 255, 128});
  // The outline spans 30 to 50 across and 10 to 30 down, so (40, 20) is its centre and must keep
  // the grey.
  r().outlineRect(30, 10, 20, 20, kRed);
  r().endFrame();
  EXPECT_TRUE(colorNear(pixel(10, 10), {192, 192, 192, 255}));
  EXPECT_TRUE(colorNear(pixel(30, 20), kRed));  // left edge
  EXPECT_TRUE(colorNear(pixel(40, 10), kRed));  // top edge
  EXPECT_TRUE(colorNear(pixel(40, 20), kGrey));
  EXPECT_TRUE(colorNear(pixel(2, 2), kGrey));
}

TEST_F(SdlRendererTest, ReadBackFollowsLaterDrawing) {
  r().beginFrame(kBlack);
  // This read comes before the quad on purpose. If its pixels were kept and handed out again, the
  // next read would still say black. The same holds for the clear to blue, and both reads happen
  // before any endFrame.
  EXPECT_TRUE(colorNear(pixel(16, 16), kBlack));
  quad(nullptr, 8, 8, 24, 24, kRed);
  EXPECT_TRUE(colorNear(pixel(16, 16), kRed));
  r().beginFrame(kBlue);
  EXPECT_TRUE(colorNear(pixel(16, 16), kBlue));
}

TEST_F(SdlRendererTest, ReadPixelOutsideTheCanvasFails) {
  r().beginFrame(kBlack);
  Color4 c;
  // One step beyond each of the four edges. Coordinates count from 0, so (63, 47) is the last
  // pixel that can be read.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {kWidth, 0}, {0, kHeight}}) {
    EXPECT_FALSE(r().readPixel(x, y, c)) << x << "," << y;
  }
  EXPECT_TRUE(r().readPixel(kWidth - 1, kHeight - 1, c));
}

TEST_F(SdlRendererTest, OneTexturePerImageAndNoneForEmptyImages) {
  Image red = solidImage(2, 2, kRed);
  Image blue = solidImage(2, 2, kBlue);
  Image empty{"missing.png", 0, 0, {}};
  r().beginFrame(kBlack);
  for (int i = 0; i < 3; ++i) quad(&red, 0, 0, 10, 10, kWhite);
  quad(&blue, 20, 0, 30, 10, kWhite);
  quad(&empty, 40, 0, 50, 10, kWhite);
  r().endFrame();
  EXPECT_EQ(canvas_->sdlRenderer().textureCount(), 2u);
  EXPECT_TRUE(colorNear(pixel(45, 5), kBlack));
  // A picture left undrawn for a few seconds of frames gives its texture back; one still
  // drawn keeps it.
  for (int frame = 0; frame < 2 * 240; ++frame) {
    r().beginFrame(kBlack);
    quad(&blue, 20, 0, 30, 10, kWhite);
    r().endFrame();
  }
  EXPECT_EQ(canvas_->sdlRenderer().textureCount(), 1u);
  r().beginFrame(kBlack);
  quad(&red, 0, 0, 10, 10, kWhite);
  r().endFrame();
  EXPECT_TRUE(colorNear(pixel(5, 5), kRed)) << "made again when drawn again";
  EXPECT_EQ(canvas_->sdlRenderer().textureCount(), 2u);
}

TEST_F(SdlRendererTest, ParticleQuadsDrawOnlyTheirTexturesVisibleBox) {
  // 4x4, clear but for a red 2x2 middle: drawn over 16x16 pixels, red covers the middle 8x8.
  Image dot = solidImage(4, 4, {0, 0, 0, 0});
  for (int y = 1; y < 3; ++y) {
    for (int x = 1; x < 3; ++x) {
      std::uint8_t* p = &dot.rgba[std::size_t(y * 4 + x) * 4];
      // Only red and alpha are set, as green and blue are already 0. Texel (1, 1), for example,
      // starts at byte (1 * 4 + 1) * 4 = 20.
      p[0] = 255, p[3] = 255;
    }
  }
  // Two particles as a particle system sends them: top left first, two triangles a quad.
  const Vertex v[8] = {{8, 8, kWhite, 0, 0},   {24, 8, kWhite, 1, 0}, {24, 24, kWhite, 1, 1},
                       {8, 24, kWhite, 0, 1},  {40, 8, kWhite, 0, 0}, {56, 8, kWhite, 1, 0},
                       {56, 24, kWhite, 1, 1}, {40, 24, kWhite, 0, 1}};
  // These corners go round the quad, unlike those of quad(), so the triangles are 0, 1, 2 and 0,
  // 2, 3, and the second particle repeats them with 4 added.
  const int indices[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  r().beginFrame(kBlack);
  r().drawTriangles(&dot, v, 8, indices, 12, BlendMode::kNormal);
  r().endFrame();
  // A texel covers 4x4 pixels, so red spans left + 4 to left + 11 and rows 12 to 19. The probes at
  // left + 2, left + 14 and row 10 fall in the clear border.
  for (int left : {8, 40}) {
    SCOPED_TRACE(left);
    EXPECT_TRUE(colorNear(pixel(left + 5, 13), kRed));
    EXPECT_TRUE(colorNear(pixel(left + 10, 18), kRed));
    EXPECT_TRUE(colorNear(pixel(left + 2, 16), kBlack));
    EXPECT_TRUE(colorNear(pixel(left + 14, 16), kBlack));
    EXPECT_TRUE(colorNear(pixel(left + 8, 10), kBlack));
  }
}

TEST_F(SdlRendererTest, MalformedGeometryDrawsNothing) {
  // The triangle would cover (5, 5) in red if any of the calls drew it. They fail in different
  // ways: an index beyond the three vertices, an index count that makes no whole triangle, and no
  // indices at all.
  const Vertex v[3] = {{0, 0, kRed, 0, 0}, {40, 0, kRed, 1, 0}, {0, 40, kRed, 0, 1}};
  const int out_of_range[3] = {0, 1, 7};
  const int two[2] = {0, 1};
  r().beginFrame(kBlack);
  r().drawTriangles(nullptr, v, 3, out_of_range, 3, BlendMode::kNormal);
  r().drawTriangles(nullptr, v, 3, two, 2, BlendMode::kNormal);
  r().drawTriangles(nullptr, v, 2, nullptr, 0, BlendMode::kNormal);
  r().endFrame();
  EXPECT_TRUE(colorNear(pixel(5, 5), kBlack));
}

TEST_F(SdlRendererTest, TextDrawsOnlyWhenAFontIsAvailable) {
  r().beginFrame(kBlack);
  r().drawText(2, 2, "Cradle 123", kWhite);
  r().endFrame();
  int lit = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < kWidth; ++x) lit += pixel(x, y).r > 100;
  }
  if (fontAvailable()) {
    EXPECT_GT(lit, 20);
    EXPECT_TRUE(colorNear(pixel(kWidth - 1, kHeight - 1), kBlack));
  } else {
    EXPECT_EQ(lit, 0);
  }
}

TEST_F(SdlRendererTest, SavePngWritesTheCanvas) {
  const fs::path dir = testing_support::makeScratchDir("cradle_canvas");
  const fs::path path = dir / "canvas.png";
  Image corners = quadrantImage();
  r().beginFrame(kGrey);
  quad(&corners, 0, 0, 32, 32, kWhite);
  r().endFrame();
  ASSERT_TRUE(r().savePng(path));
  SdlImageDecoder decoder;
  std::optional<Image> back = decoder.decodeFile(path);
  // The picture is already in memory, and a failed ASSERT returns at once, so the directory is
  // removed before the result is checked.
  fs::remove_all(dir);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, kWidth);
  EXPECT_EQ(back->height, kHeight);
  // The decoded picture is indexed with the canvas width, which is why its size is checked first.
  // Pixel (24, 8) starts at byte (8 * 64 + 24) * 4 = 2144.
  auto at = [&](int x, int y) {
    const std::uint8_t* p = &back->rgba[static_cast<std::size_t>((y * kWidth + x) * 4)];
    return Color4{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(colorNear(at(24, 8), kGreen));
  EXPECT_TRUE(colorNear(at(8, 24), kBlue));
  EXPECT_TRUE(colorNear(at(50, 40), kGrey));
  // A file that cannot be written is reported through the return value.
  EXPECT_FALSE(r().savePng("/nonexistent-dir/shot.png"));
}

// Scaled pictures drawn one to one give the pixels SDL's own scaled copy gives: the same
// texels, blended with the same arithmetic, for every blend, tint and scale a sprite takes.
TEST(ScaledCopyTest, ScaledPicturesMatchSdlsOwnCopyPixelForPixel) {
  // Every alpha from clear to opaque, colours that change with every texel.
  Image sprite{"sprite.png", 13, 11, {}};
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 13; ++x) {
      // Column 0 is wholly clear. Elsewhere alpha wraps at 256: texel (12, 10) gets (204 + 290) %
      // 256 = 238.
      sprite.rgba.insert(sprite.rgba.end(), {std::uint8_t(x * 19), std::uint8_t(255 - y * 23),
                                             std::uint8_t((x * y * 7) % 256),
                                             std::uint8_t(x == 0 ? 0 : (x * 17 + y * 29) % 256)});
    }
  }
  Image backdrop{"backdrop.png", 7, 5, {}};
  for (int i = 0; i < 35; ++i) {
    backdrop.rgba.insert(backdrop.rgba.end(), {std::uint8_t(i * 7), std::uint8_t(200 - i * 5),
                                               std::uint8_t(i * 3), 255});
  }
  struct Case {
    const char* what;
    BlendMode blend;
    Color4 tint;
  };
  const Case cases[] = {{"blended", BlendMode::kNormal, kWhite},
                        {"tinted", BlendMode::kNormal, {200, 120, 255, 255}},
                        {"faded", BlendMode::kNormal, {255, 255, 255, 140}},
                        {"added", BlendMode::kAdditive, {255, 230, 180, 200}}};
  // Shrunk, stretched, at its own size and at sub-pixel places.
  const float boxes[][4] = {{3.3f, 4.6f, 12.1f, 11.4f},
                            {10.5f, 2.2f, 50.7f, 40.9f},
                            {20, 20, 33, 31},
                            {1.7f, 30.2f, 60.4f, 46.8f}};
  // Takes the box as left, top, right, bottom and passes corners from bottom left round to top
  // left. The switch stays set on the renderer, so each call sets it anew. The frame is returned
  // as a copy because the next draw on the same canvas replaces the pixels.
  auto draw = [&](SdlRenderer& r, bool direct, const Case& c, const float* b) {
    r.setDirectCopies(direct);
    r.beginFrame(kGrey);
    r.drawImage(&backdrop, {{0, 48}, {64, 48}, {64, 0}, {0, 0}}, kWhite, BlendMode::kNormal);
    r.drawImage(&sprite, {{b[0], b[3]}, {b[2], b[3]}, {b[2], b[1]}, {b[0], b[1]}}, c.tint, c.blend);
    r.endFrame();
    return *r.framePixels();
  };
  auto canvas = SoftwareCanvas::create(64, 48);
  ASSERT_NE(canvas, nullptr);
  for (const Case& c : cases) {
    for (const auto& b : boxes) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(b[0]) + "," +
                   std::to_string(b[1]));
      const std::vector<std::uint8_t> sdl = draw(canvas->sdlRenderer(), false, c, b);
      const std::vector<std::uint8_t> scaled = draw(canvas->sdlRenderer(), true, c, b);
      // Backdrop and sprite must both have been drawn as copies, otherwise the comparison would
      // say nothing about the scaled copy.
      EXPECT_EQ(canvas->sdlRenderer().copiesDrawn(), 2);
      // At its own size and untinted, SDL takes a SIMD blitter where the machine has one,
      // which rounds its own way: there the generic arithmetic is kept, off by a little.
      const bool own_size = b[2] - b[0] == 13 && b[3] - b[1] == 11;
      int worst = 0;
      for (std::size_t i = 0; i < sdl.size(); ++i)
        worst = std::max(worst, std::abs(sdl[i] - scaled[i]));
      // Only the third box measures exactly 13x11, so the allowance of 3 applies there under the
      // white tint; every other combination must match to the last bit.
      EXPECT_LE(worst, own_size && c.tint == kWhite ? 3 : 0);
    }
  }
}

// A picture larger than the whole target (a background with its bleed) is scaled only where
// it lies on the target: the pixels a target large enough for all of it shows there.
TEST(ScaledCopyTest, APictureLargerThanTheTargetShowsWhatTheWholeOfItWould) {
  Image big{"big.png", 29, 23, {}};
  for (int i = 0; i < 29 * 23; ++i) {
    // The products wrap at 256 in the casts. Every seventh texel is clear, and as 29 is no
    // multiple of 7 the clear texels shift from row to row.
    big.rgba.insert(big.rgba.end(), {std::uint8_t(i * 37), std::uint8_t(i * 11),
                                     std::uint8_t(255 - i), std::uint8_t(i % 7 == 0 ? 0 : i * 5)});
  }
  struct Case {
    const char* what;
    float box[4];  // left, top, right, bottom on a 64x48 target
    Color4 tint;
  };
  const Case cases[] = {
      {"over every edge", {-20.3f, -15.6f, 90.2f, 70.7f}, kWhite},
      {"moved to show another part", {-50.3f, -5.6f, 60.2f, 80.7f}, kWhite},
      {"over one edge, faded", {10.4f, -60.2f, 70.6f, 40.1f}, {255, 255, 255, 140}},
      {"tinted", {-30, -30, 80, 60}, {200, 120, 255, 255}}};
  // With the shift of 96, the boxes reach from 45.7 to 186.2 across and from 35.8 to 176.7 down,
  // so 256x192 holds all of them. A whole-pixel shift also keeps each box's sub-pixel position; a
  // larger box here would need a larger target.
  auto small = SoftwareCanvas::create(64, 48), large = SoftwareCanvas::create(256, 192);
  ASSERT_TRUE(small && large);
  auto draw = [&](SdlRenderer& r, const Case& c, float shift) {
    const float* b = c.box;
    r.beginFrame(kGrey);
    r.drawImage(&big,
                {{b[0] + shift, b[3] + shift},
                 {b[2] + shift, b[3] + shift},
                 {b[2] + shift, b[1] + shift},
                 {b[0] + shift, b[1] + shift}},
                c.tint, BlendMode::kNormal);
    r.endFrame();
    return *r.framePixels();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> part = draw(small->sdlRenderer(), c, 0);
    // The same picture 96 pixels further in: wholly on the large target.
    const std::vector<std::uint8_t> whole = draw(large->sdlRenderer(), c, 96);
    int differ = 0;
    // Here x counts bytes, 64 * 4 to a row. The small target's first byte is compared with byte 96
    // * 256 * 4 + 96 * 4 = 98688 of the large frame.
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64 * 4; ++x) {
        differ += part[std::size_t(y * 64 * 4 + x)] !=
                  whole[std::size_t((y + 96) * 256 * 4 + 96 * 4 + x)];
      }
    }
    EXPECT_EQ(differ, 0);
  }
}

// The fade's black veil darkens the pixels as SDL's blended fill does.
TEST(ScaledCopyTest, ABlackVeilDarkensAsSdlsFill) {
  Image backdrop = solidImage(8, 8, {200, 100, 31, 255});
  auto canvas = SoftwareCanvas::create(32, 24);
  ASSERT_NE(canvas, nullptr);
  SdlRenderer& r = canvas->sdlRenderer();
  // The picture leaves a border of cleared grey, so the veil, which covers the whole canvas, is
  // tested over both. The switch is set before the fill as well as the picture, so both are drawn
  // by the chosen path.
  auto draw = [&](bool direct, std::uint8_t alpha) {
    r.setDirectCopies(direct);
    r.beginFrame(kGrey);
    r.drawImage(&backdrop, {{4, 20}, {28, 20}, {28, 4}, {4, 4}}, kWhite, BlendMode::kNormal);
    r.fillRect(0, 0, 32, 24, {0, 0, 0, alpha});
    r.endFrame();
    return *r.framePixels();
  };
  // From almost clear to opaque. In between, rounding matters: at 77, a channel of 200 becomes 200
  // * 178 / 255 = 139.6, and both paths must round it alike, since the frames are compared without
  // tolerance.
  for (int alpha : {1, 77, 128, 254, 255}) {
    SCOPED_TRACE(alpha);
    EXPECT_TRUE(draw(true, std::uint8_t(alpha)) == draw(false, std::uint8_t(alpha)));
  }
}

}  // namespace
}  // namespace engine
