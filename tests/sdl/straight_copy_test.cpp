// Big magnified pictures are drawn straight from their pixels, with no scaled picture kept:
// the same pixels as the scaled picture drawn one to one, for every size, scale, edge, clip,
// tint, blend and target layout. And a frame's clear is left out under an opaque picture
// drawn first, with the same pixels as a frame cleared whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/render/sdl/software_blit.h"
#include "engine/render/sdl/software_canvas.h"

namespace engine {
namespace {

constexpr Color4 kWhite{255, 255, 255, 255};
constexpr Color4 kGrey{128, 128, 128, 255};

// Colours that change with every texel; alphas from clear to opaque unless `opaque`.
Image patterned(int w, int h, bool opaque) {
  Image image{"patterned.png", w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int a = opaque ? 255 : (x == 0 ? 0 : (x * 17 + y * 29) % 256);
      image.rgba.insert(image.rgba.end(), {std::uint8_t(x * 19 + y), std::uint8_t(255 - y * 23 + x),
                                           std::uint8_t((x * y * 7) % 256), std::uint8_t(a)});
    }
  }
  return image;
}

struct Surface {
  explicit Surface(Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, 61, 47, 32, format)) {
    auto* p = static_cast<std::uint32_t*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) p[i] = 0x80402010u + std::uint32_t(i) * 2654435761u;
  }
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  std::vector<std::uint8_t> bytes() const {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels);
    return {p, p + std::size_t(s->pitch) * s->h};
  }
  SDL_Surface* s;
};

TEST(DrawSampledTest, GivesThePixelsOfTheScaledPictureDrawnOneToOne) {
  struct Picture {
    const char* what;
    int w, h;
    bool opaque;
    ImageCoverage box;
  };
  const Picture pictures[] = {{"opaque", 7, 5, true, {0, 0, 7, 5, true}},
                              {"blended", 13, 11, false, {0, 0, 13, 11, false}},
                              {"a part of it", 23, 19, false, {2, 3, 17, 12, false}}};
  // Width, height, left, top on a 61x47 target: magnified, shrunk, its own size, off each
  // edge and over all of them.
  const int places[][4] = {{40, 30, 5, 6},   {95, 71, -17, -12}, {9, 7, 50, 38},     {13, 11, 3, 2},
                           {70, 20, 20, -9}, {31, 60, -11, 10},  {120, 90, -30, -20}};
  struct Drawing {
    const char* what;
    Color4 tint;
    CopyBlend blend;
  };
  const Drawing drawings[] = {{"copied", kWhite, CopyBlend::kNone},
                              {"copied tinted", {200, 120, 255, 255}, CopyBlend::kNone},
                              {"blended", kWhite, CopyBlend::kBlend},
                              {"faded", {255, 255, 255, 140}, CopyBlend::kBlend},
                              {"tinted and faded", {90, 200, 160, 77}, CopyBlend::kBlend},
                              {"added", {255, 230, 180, 200}, CopyBlend::kAdd}};
  const PixelRect clips[] = {{0, 0, 61, 47}, {7, 4, 44, 39}};
  const Uint32 formats[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888,
                            SDL_PIXELFORMAT_RGB888};
  SampleRows rows;
  for (const Picture& p : pictures) {
    const Image image = patterned(p.w, p.h, p.opaque);
    for (const auto& at : places) {
      for (const Drawing& d : drawings) {
        for (const PixelRect& clip : clips) {
          for (Uint32 format : formats) {
            SCOPED_TRACE(std::string(p.what) + ", " + d.what + ", " +
                         SDL_GetPixelFormatName(format) + " at " + std::to_string(at[2]) + "," +
                         std::to_string(at[3]) + " size " + std::to_string(at[0]) + "x" +
                         std::to_string(at[1]) + " clip " + std::to_string(clip.x0));
            Surface copied(format), straight(format);
            const PixelLayout layout = *layoutOf(copied.s->format);
            const ScaledPicture made =
                scaleNearest(image, p.box, at[0], at[1], layout, {0, 0, at[0], at[1]});
            drawScaled(copied.s, layout, sourceOf(made), at[2], at[3], clip, d.tint, d.blend);
            drawSampled(straight.s, layout, {&image, p.box, at[0], at[1], at[2], at[3]}, clip,
                        d.tint, d.blend, rows);
            EXPECT_TRUE(copied.bytes() == straight.bytes());
          }
        }
      }
    }
  }
}

// A background magnified to a large target keeps no scaled picture (no bytes, none made,
// however often it is drawn and wherever it moves), and shows what SDL's own scaled copy
// shows; a small sprite beside it keeps one.
TEST(StraightCopyTest, ABigMagnifiedPictureKeepsNoScaledPicture) {
  const Image background = patterned(50, 40, true);
  const Image sprite = patterned(6, 6, false);
  auto canvas = SoftwareCanvas::create(160, 120);
  ASSERT_NE(canvas, nullptr);
  SdlRenderer& r = canvas->sdlRenderer();
  auto frame = [&](bool direct, float shift) {
    r.setDirectCopies(direct);
    r.beginFrame(kGrey);
    r.drawImage(&background,
                {{-10 + shift, 125}, {170 + shift, 125}, {170 + shift, -5}, {-10 + shift, -5}},
                kWhite, BlendMode::kNormal);
    r.endFrame();
    return *r.framePixels();
  };
  for (float shift : {0.0f, 3.4f, -7.7f}) {
    SCOPED_TRACE(shift);
    const std::vector<std::uint8_t> sdl = frame(false, shift);
    EXPECT_TRUE(frame(true, shift) == sdl);
  }
  const long made = r.picturesMade();
  const std::uint64_t bytes = r.pictureBytes();
  for (int i = 0; i < 5; ++i) frame(true, float(i));
  EXPECT_EQ(r.picturesMade(), made);
  EXPECT_EQ(r.pictureBytes(), bytes);
  r.beginFrame(kGrey);
  r.drawImage(&sprite, {{10, 22}, {22, 22}, {22, 10}, {10, 10}}, kWhite, BlendMode::kNormal);
  r.endFrame();
  EXPECT_EQ(r.picturesMade(), made + 1);
  EXPECT_GT(r.pictureBytes(), bytes);
}

// A frame begins with a clear; where the first thing drawn is an opaque picture, the clear
// fills only what it leaves of the frame (or region), and the frame is the same as one
// cleared whole first (forced here by an invisible rectangle).
TEST(DeferredClearTest, AnOpaquePictureDrawnFirstIsNotClearedUnder) {
  const Image opaque = patterned(20, 15, true);
  const Image blended = patterned(20, 15, false);
  struct Case {
    const char* what;
    const Image* image;
    float box[4];  // left, top, right, bottom on a 64x48 target
    Color4 tint;
    PixelRect region;  // a region frame's, or empty for a whole frame
    PixelRect clip;    // the nodes' clip, or empty for none
    std::uint64_t cleared;
  };
  const Case cases[] = {
      {"over the whole frame", &opaque, {-3, -2, 70, 50}, kWhite, {}, {}, 0},
      {"at its own size", &opaque, {0, 0, 20, 15}, kWhite, {}, {}, 64 * 48 - 20 * 15},
      {"over part of it", &opaque, {10, 8, 50, 38}, kWhite, {}, {}, 64 * 48 - 40 * 30},
      {"tinted", &opaque, {-3, -2, 70, 50}, {200, 100, 50, 255}, {}, {}, 0},
      {"in a region frame", &opaque, {-3, -2, 70, 50}, kWhite, {5, 6, 30, 40}, {}, 0},
      {"over part of a region",
       &opaque,
       {10, 8, 50, 38},
       kWhite,
       {5, 6, 30, 40},
       {},
       25 * 34 - 20 * 30},
      {"under a clip", &opaque, {-3, -2, 70, 50}, kWhite, {}, {8, 0, 56, 48}, 64 * 48 - 48 * 48},
      {"faded", &opaque, {-3, -2, 70, 50}, {255, 255, 255, 200}, {}, {}, 64 * 48},
      {"blended", &blended, {-3, -2, 70, 50}, kWhite, {}, {}, 64 * 48},
  };
  auto canvas = SoftwareCanvas::create(64, 48);
  ASSERT_NE(canvas, nullptr);
  SdlRenderer& r = canvas->sdlRenderer();
  const Image sprite = patterned(5, 5, false);
  auto draw = [&](const Case& c, bool clear_first) {
    // What the last frame left shows where nothing is drawn over it.
    r.beginFrame({10, 200, 30, 255});
    r.drawImage(&sprite, {{0, 48}, {64, 48}, {64, 0}, {0, 0}}, kWhite, BlendMode::kNormal);
    r.endFrame();
    if (c.region.empty()) {
      r.beginFrame(kGrey);
    } else {
      r.beginRegion(kGrey, c.region);
    }
    if (clear_first) r.fillRect(0, 0, 1, 1, {255, 255, 255, 0});
    if (!c.clip.empty()) {
      const Rect clip{float(c.clip.x0), float(c.clip.y0), float(c.clip.x1), float(c.clip.y1)};
      r.clipTo(&clip);
    }
    const float* b = c.box;
    r.drawImage(c.image, {{b[0], b[3]}, {b[2], b[3]}, {b[2], b[1]}, {b[0], b[1]}}, c.tint,
                BlendMode::kNormal);
    r.drawImage(&sprite, {{30, 30}, {40, 30}, {40, 20}, {30, 20}}, kWhite, BlendMode::kNormal);
    r.endFrame();
    return *r.framePixels();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> whole = draw(c, true);
    const std::vector<std::uint8_t> left_out = draw(c, false);
    EXPECT_EQ(r.pixelsCleared(), c.cleared);
    EXPECT_TRUE(left_out == whole);
  }
}

}  // namespace
}  // namespace engine
