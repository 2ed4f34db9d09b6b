// The software renderer's copies of upright pictures, done here rather than by SDL: each
// picture is scaled once to the size it is drawn at, taking the texel SDL's nearest stretch
// takes, and then drawn one to one with SDL's own blending arithmetic (that of its generic
// blitter, the same on every machine). A scaled blended copy in SDL instead takes its slowest
// per-pixel blitter, and its one-to-one blending rounds differently with and without SIMD.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/image/image.h"
#include "engine/render/copy_rect.h"

namespace engine {

// Where a 32-bit target keeps each channel: byte indices within a pixel; `a` is the spare
// byte of a format without alpha.
struct PixelLayout {
  int r = 0, g = 1, b = 2, a = 3;
  bool has_alpha = true;
};

// The layout of `format`; nothing for formats these copies do not draw into.
std::optional<PixelLayout> layoutOf(const SDL_PixelFormat* format);

// A picture resampled to the size a copy draws it at, in the target's layout: of that
// width x height, only the pixels of `part` (a picture mostly off the target keeps only what
// can show).
struct ScaledPicture {
  int width = 0, height = 0;
  PixelRect part;
  std::vector<std::uint32_t> pixels;  // rows of `part`
};

// Pixels to copy from: rows of `width`, `stride` apart.
struct PixelSource {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
};

inline PixelSource sourceOf(const ScaledPicture& p) {
  const int w = p.part.x1 - p.part.x0;
  return {p.pixels.data(), w, p.part.y1 - p.part.y0, w};
}

// `box` of `image` as it stands, where a copy at its own size needs no scaled picture: the
// target keeps its channels in the image's own order. Nothing otherwise.
std::optional<PixelSource> ownPixels(const Image& image, const ImageCoverage& box,
                                     const PixelLayout& layout);

// `box` of `image` (texels, rows top down) over width x height pixels, of which only `part`
// is made; each pixel takes the texel SDL's nearest stretch gives it.
ScaledPicture scaleNearest(const Image& image, const ImageCoverage& box, int width, int height,
                           const PixelLayout& layout, const PixelRect& part);

enum class CopyBlend { kNone, kBlend, kAdd };

// A tint per byte of the target's pixel (alpha's included), as SDL modulates a copy.
struct Modulation {
  unsigned lane[4] = {255, 255, 255, 255};
  bool color = false, alpha = false;
};

// Draws rows of pixels over rows of the target, tinted as SDL's colour and alpha modulation
// would and blended with its generic blitter's arithmetic: blends four pixels at a time where
// the machine has SIMD (SSE2 on the desktop, SIMD128 in the browser) and the target keeps alpha
// in its top byte, the same pixels as one at a time (`simd` false).
class RowBlender {
 public:
  RowBlender(const PixelLayout& layout, Color4 tint, CopyBlend blend, bool simd = true);
  void draw(const std::uint32_t* source, std::uint32_t* target, int count) const;
  // Whether draw() copies the source as it is.
  bool plainCopy() const { return plain_copy_; }

  using Function = void (*)(const std::uint32_t*, std::uint32_t*, int, const PixelLayout&,
                            const Modulation&);

 private:
  PixelLayout layout_;
  Modulation modulation_;
  Function function_;
  bool plain_copy_;
};

// Draws `picture` with its top left at (x, y) into `target`, only within `clip`, tinted as
// SDL's colour and alpha modulation would.
void drawScaled(SDL_Surface* target, const PixelLayout& layout, const PixelSource& picture, int x,
                int y, const PixelRect& clip, Color4 tint, CopyBlend blend);

// `box` of `image` scaled to width x height pixels, its top left at (x, y) on the target.
struct SampledPicture {
  const Image* image = nullptr;
  ImageCoverage box;
  int width = 0, height = 0, x = 0, y = 0;
};

// What drawSampled reuses from one call to the next.
struct SampleRows {
  std::vector<int> columns;
  std::vector<std::uint32_t> row;
};

// Draws `picture` straight from its image's pixels, only within `clip`, tinted and blended
// as drawScaled draws: the same pixels as scaleNearest's picture drawn by drawScaled, with no
// scaled picture kept (each row is picked from the texels as it is drawn).
void drawSampled(SDL_Surface* target, const PixelLayout& layout, const SampledPicture& picture,
                 const PixelRect& clip, Color4 tint, CopyBlend blend, SampleRows& rows);

// What a black fill at `alpha` blended over `rect` does, as SDL's fill computes it.
void darken(SDL_Surface* target, const PixelLayout& layout, const PixelRect& rect,
            std::uint8_t alpha);

}  // namespace engine
