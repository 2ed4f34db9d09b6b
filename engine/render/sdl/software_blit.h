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

// A picture resampled to the size a copy draws it at, in the target's layout: the whole
// width x height, or only `part` of it (a background far larger than the target keeps only
// what lies on the target).
struct ScaledPicture {
  int width = 0, height = 0;
  PixelRect part;                     // within 0..width, 0..height: the pixels held
  std::vector<std::uint32_t> pixels;  // rows of part's width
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

// `box` of `image` (texels, rows top down) over width x height pixels, of which `part` is
// made; each pixel takes the texel SDL's nearest stretch gives it.
ScaledPicture scaleNearest(const Image& image, const ImageCoverage& box, int width, int height,
                           const PixelRect& part, const PixelLayout& layout);

enum class CopyBlend { kNone, kBlend, kAdd };

// Draws `picture` with its top left at (x, y) into `target`, only within `clip`, tinted as
// SDL's colour and alpha modulation would.
void drawScaled(SDL_Surface* target, const PixelLayout& layout, const PixelSource& picture, int x,
                int y, const PixelRect& clip, Color4 tint, CopyBlend blend);

// What a black fill at `alpha` blended over `rect` does, as SDL's fill computes it.
void darken(SDL_Surface* target, const PixelLayout& layout, const PixelRect& rect,
            std::uint8_t alpha);

}  // namespace engine
