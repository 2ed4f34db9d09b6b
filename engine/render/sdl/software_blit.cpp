/*
 * Copies and darkens pixels straight in the memory of 32-bit SDL surfaces. layoutOf() finds which
 * byte holds each channel, and the drawing relies on that layout. Source pixels come from
 * scaleNearest(), which makes new ones, or from ownPixels(), which points into the image;
 * drawScaled() then clips them and hands each row to a function picked once for the blend and
 * tint, or copies it outright. Pixels are handled both as words and as bytes, which agree here
 * only on little-endian machines.
 */
#include "engine/render/sdl/software_blit.h"

#include <algorithm>

namespace engine {

namespace {

// The byte a mask covers, on a little-endian machine; -1 when it is no whole byte.
int byteOf(Uint32 mask) {
  // 0x0000FF00 gives 1; 0xF800, or the 0 of an absent channel, gives -1.
  for (int i = 0; i < 4; ++i) {
    if (mask == Uint32(0xFF) << (8 * i)) return i;
  }
  return -1;
}

unsigned mul255(unsigned a, unsigned b) {
  // Rounds down: 128 and 128 give 64. A factor of 255 changes nothing, so untinted channels can
  // skip the call.
  return a * b / 255;
}

struct Modulation {
  unsigned lane[4] = {255, 255, 255, 255};  // per byte of the pixel, alpha's included
  bool color = false, alpha = false;
};

Modulation modulation(const PixelLayout& l, Color4 tint) {
  Modulation m;
  m.lane[l.r] = tint.r, m.lane[l.g] = tint.g, m.lane[l.b] = tint.b, m.lane[l.a] = tint.a;
  m.color = tint.r != 255 || tint.g != 255 || tint.b != 255;
  m.alpha = tint.a != 255;
  return m;
}

// One pixel as SDL's generic blitter computes it: modulation, then the source premultiplied
// by its alpha for blending and adding, then the blend.
template <CopyBlend kBlend, bool kColor, bool kAlpha>
[[gnu::always_inline]] inline void blendPixel(const std::uint8_t* s, std::uint8_t* d,
                                              const PixelLayout& l, const Modulation& m) {
  unsigned sa = s[l.a];
  if (kAlpha) sa = mul255(sa, m.lane[l.a]);
  // A clear source leaves the target as it is when blended or added, but a plain copy must still
  // write it.
  if (kBlend != CopyBlend::kNone && sa == 0) return;
  const int lanes[3] = {l.r, l.g, l.b};
  for (int lane : lanes) {
    unsigned c = s[lane];
    if (kColor) c = mul255(c, m.lane[lane]);
    if (kBlend != CopyBlend::kNone && sa < 255) c = mul255(c, sa);
    std::uint8_t& out = d[lane];
    if (kBlend == CopyBlend::kNone) out = std::uint8_t(c);
    // Cannot pass 255, since c is at most sa here and the other term at most 255 - sa. A channel
    // of 200 at sa = 128 over 100 gives 100 + 49 = 149.
    if (kBlend == CopyBlend::kBlend) out = std::uint8_t(c + mul255(255 - sa, out));
    if (kBlend == CopyBlend::kAdd) out = std::uint8_t(std::min(255u, c + out));
  }
  if (kBlend == CopyBlend::kNone) d[l.a] = std::uint8_t(sa);
  if (kBlend == CopyBlend::kBlend) d[l.a] = std::uint8_t(sa + mul255(255 - sa, d[l.a]));
}

// Clear and opaque stretches of a blended, untinted sprite (most of one) eight pixels at a
// time: skipped, or copied as they are.
int skipOrCopyBlocks(const std::uint32_t* s, std::uint32_t* d, int n, int i, std::uint32_t alpha) {
  constexpr int kBlock = 8;
  for (; i + kBlock <= n; i += kBlock) {
    // `any` ends as 0 when the eight are clear; `all` keeps the full alpha mask only when the
    // eight are opaque. A mixed block ends the run and its index goes back to the caller.
    std::uint32_t any = 0, all = alpha;
    for (int k = 0; k < kBlock; ++k) any |= s[i + k] & alpha, all &= s[i + k];
    if (any == 0) continue;
    if ((all & alpha) != alpha) break;
    std::copy_n(s + i, kBlock, d + i);
  }
  return i;
}

template <CopyBlend kBlend, bool kColor, bool kAlpha>
void drawRow(const std::uint32_t* s, std::uint32_t* d, int n, const PixelLayout& l,
             const Modulation& m) {
  const int shift = 8 * l.a;
  constexpr bool kPlain = kBlend == CopyBlend::kBlend && !kColor && !kAlpha;
  for (int i = 0; i < n; ++i) {
    // A mixed block, or a tail shorter than eight, is drawn pixel by pixel, and blocks are tried
    // again at the next multiple of 8. With n = 20 and 16 opaque pixels first, i becomes 16 and
    // four are left. It can also reach n, where s[i] would lie past the row.
    if (kPlain && i % 8 == 0) {
      i = skipOrCopyBlocks(s, d, n, i, 0xFFu << shift);
      if (i >= n) break;
    }
    // The common case of a sprite: most texels clear or opaque.
    if (kBlend == CopyBlend::kBlend && !kColor && !kAlpha) {
      const unsigned sa = (s[i] >> shift) & 0xFF;
      if (sa == 0) continue;
      if (sa == 255) {
        d[i] = s[i];
        continue;
      }
    }
    blendPixel<kBlend, kColor, kAlpha>(reinterpret_cast<const std::uint8_t*>(s + i),
                                       reinterpret_cast<std::uint8_t*>(d + i), l, m);
  }
}

using RowFunction = void (*)(const std::uint32_t*, std::uint32_t*, int, const PixelLayout&,
                             const Modulation&);

template <CopyBlend kBlend>
RowFunction rowFor(bool color, bool alpha) {
  // Turns the flags into template arguments once per draw, so the pixel loop need not test them at
  // run time.
  if (color) return alpha ? drawRow<kBlend, true, true> : drawRow<kBlend, true, false>;
  return alpha ? drawRow<kBlend, false, true> : drawRow<kBlend, false, false>;
}

RowFunction rowFor(CopyBlend blend, bool color, bool alpha) {
  switch (blend) {
    case CopyBlend::kNone:
      return rowFor<CopyBlend::kNone>(color, alpha);
    case CopyBlend::kAdd:
      return rowFor<CopyBlend::kAdd>(color, alpha);
    case CopyBlend::kBlend:
      break;
  }
  return rowFor<CopyBlend::kBlend>(color, alpha);
}

}  // namespace

std::optional<PixelLayout> layoutOf(const SDL_PixelFormat* f) {
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN || !f || f->BytesPerPixel != 4) return std::nullopt;
  PixelLayout l{byteOf(f->Rmask), byteOf(f->Gmask), byteOf(f->Bmask), byteOf(f->Amask),
                f->Amask != 0};
  // The byte indices 0 to 3 add up to 6: with r = 2, g = 1, b = 0 the spare byte is 3.
  if (!l.has_alpha) l.a = 6 - l.r - l.g - l.b;  // the byte the other three leave
  if (l.r < 0 || l.g < 0 || l.b < 0 || l.a < 0 || l.a > 3) return std::nullopt;
  return l;
}

ScaledPicture scaleNearest(const Image& image, const ImageCoverage& box, int width, int height,
                           const PixelRect& part, const PixelLayout& l) {
  ScaledPicture out;
  const PixelRect keep = intersect(part, {0, 0, width, height});
  if (keep.empty() || box.w <= 0 || box.h <= 0) return out;
  out.width = width;
  out.height = height;
  out.part = keep;
  const int w = keep.x1 - keep.x0;
  out.pixels.resize(std::size_t(w) * (keep.y1 - keep.y0));
  // SDL's stepping: 16.16 fixed point, starting half a step in.
  const Uint32 step_x = (Uint32(box.w) << 16) / Uint32(width);
  const Uint32 step_y = (Uint32(box.h) << 16) / Uint32(height);
  std::vector<int> columns(static_cast<std::size_t>(w));
  // Three texels over six pixels step by 0.5 from 0.25 and give 0, 0, 1, 1, 2, 2. Counting starts
  // at 0 even when the part begins later, so the kept columns match those of the whole picture.
  for (Uint32 x = 0, pos = step_x / 2; x < Uint32(keep.x1); ++x, pos += step_x) {
    if (x >= Uint32(keep.x0)) columns[x - keep.x0] = box.x + int(pos >> 16);
  }
  const std::size_t row_bytes = std::size_t(image.width) * 4;
  Uint32 pos_y = step_y / 2;
  for (int y = 0; y < keep.y1; ++y, pos_y += step_y) {
    if (y < keep.y0) continue;
    const std::uint8_t* row = image.rgba.data() + std::size_t(box.y + int(pos_y >> 16)) * row_bytes;
    auto* dst = reinterpret_cast<std::uint8_t*>(out.pixels.data() + std::size_t(y - keep.y0) * w);
    for (int x = 0; x < w; ++x, dst += 4) {
      const std::uint8_t* t = row + std::size_t(columns[x]) * 4;
      // Alpha is stored even when the target has none, in its spare byte, because blending reads
      // it from there.
      dst[l.r] = t[0], dst[l.g] = t[1], dst[l.b] = t[2], dst[l.a] = t[3];
    }
  }
  return out;
}

std::optional<PixelSource> ownPixels(const Image& image, const ImageCoverage& box,
                                     const PixelLayout& l) {
  if (l.r != 0 || l.g != 1 || l.b != 2 || l.a != 3 || !l.has_alpha || box.w <= 0) {
    return std::nullopt;
  }
  const auto* first = reinterpret_cast<const std::uint32_t*>(image.rgba.data());
  // Borrows the image's memory, so the result is good only while those pixels stay in place. Rows
  // are a whole image width apart, not a box width.
  return PixelSource{first + std::size_t(box.y) * image.width + box.x, box.w, box.h, image.width};
}

void drawScaled(SDL_Surface* target, const PixelLayout& l, const PixelSource& picture, int x, int y,
                const PixelRect& clip, Color4 tint, CopyBlend blend) {
  const PixelRect full{0, 0, target->w, target->h};
  const PixelRect r =
      intersect(intersect(clip, full), {x, y, x + picture.width, y + picture.height});
  if (r.empty()) return;
  const Modulation m = modulation(l, tint);
  const RowFunction row_function = rowFor(blend, m.color, m.alpha);
  const bool plain_copy = !m.color && !m.alpha && blend == CopyBlend::kNone;
  const int n = r.x1 - r.x0;
  for (int row = r.y0; row < r.y1; ++row) {
    // The stride counts pixels, while the pitch below counts bytes. A picture at x = -3 clipped to
    // 0 starts at its column 3.
    const std::uint32_t* s = picture.pixels + std::size_t(row - y) * picture.stride + (r.x0 - x);
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                               std::size_t(row) * target->pitch) +
              r.x0;
    if (plain_copy) {
      std::copy_n(s, n, d);
    } else {
      row_function(s, d, n, l, m);
    }
  }
}

void darken(SDL_Surface* target, const PixelLayout& l, const PixelRect& rect, std::uint8_t alpha) {
  const PixelRect r = intersect(rect, {0, 0, target->w, target->h});
  if (r.empty()) return;
  const unsigned keep = 255u - alpha;
  std::uint8_t table[256];
  // One division per possible value replaces one per channel drawn. At alpha 128, keep is 127 and
  // 200 becomes 99; no entry exceeds keep, so adding alpha below stays within 255.
  for (unsigned c = 0; c < 256; ++c) table[c] = std::uint8_t(mul255(keep, c));
  for (int row = r.y0; row < r.y1; ++row) {
    std::uint8_t* p =
        static_cast<std::uint8_t*>(target->pixels) + std::size_t(row) * target->pitch + r.x0 * 4;
    for (int i = 0; i < r.x1 - r.x0; ++i, p += 4) {
      p[l.r] = table[p[l.r]], p[l.g] = table[p[l.g]], p[l.b] = table[p[l.b]];
      if (l.has_alpha) p[l.a] = std::uint8_t(table[p[l.a]] + alpha);
    }
  }
}

}  // namespace engine
