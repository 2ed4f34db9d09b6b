#include "engine/render/sdl/software_blit.h"

#include <algorithm>

#include "engine/render/sdl/pixel_lanes.h"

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

// Two pixels in 16-bit lanes (alpha in the fourth lane of each), blended over two of the
// target's as blendPixel blends: the modulated alpha `sa`; the colours modulated, then times
// sa; then each lane plus (255 - sa) times the target's. Clear texels come out as the target
// was and opaque ones as themselves, so no pixel needs a branch.
template <typename V>
inline V blendPair(V source, V target, V modulation) {
  using namespace lanes;
  const V s = div255(mul16(source, modulation));
  const V sa = broadcastLane3(s);
  // The alpha lane is kept as it is (times 255), the colours times sa.
  const V by = select(pixelTwice(0, 0, 0, 0xFFFF), splat16(255), sa);
  const V kept = mul16(sub16(splat16(255), sa), target);
  return add16(div255(mul16(s, by)), div255(kept));
}

// A blended row, tinted or not, four pixels at a time, for targets with alpha (or the spare
// byte) in the top byte; the pixels past the last four as blendPixel draws them. Untinted,
// four clear texels are skipped and four opaque ones copied.
template <bool kColor, bool kAlpha>
void blendRowInLanes(const std::uint32_t* s, std::uint32_t* d, int n, const PixelLayout& l,
                     const Modulation& m) {
  int i = 0;
  if constexpr (lanes::kPixelLanes) {
    using namespace lanes;
    constexpr bool kPlain = !kColor && !kAlpha;
    const V alpha = splat32(0xFF000000u);
    const V modulation = pixelTwice(std::uint16_t(m.lane[0]), std::uint16_t(m.lane[1]),
                                    std::uint16_t(m.lane[2]), std::uint16_t(m.lane[3]));
    for (; i + 4 <= n; i += 4) {
      const V source = load(s + i);
      if (kPlain) {
        const V a = bitAnd(source, alpha);
        if (allZero(a)) continue;
        if (allEqual32(a, alpha)) {
          store(d + i, source);
          continue;
        }
      }
      const V target = load(d + i);
      const V low = blendPair(widenLow(source), widenLow(target), modulation);
      const V high = blendPair(widenHigh(source), widenHigh(target), modulation);
      store(d + i, narrow(low, high));
    }
  }
  for (; i < n; ++i) {
    blendPixel<CopyBlend::kBlend, kColor, kAlpha>(reinterpret_cast<const std::uint8_t*>(s + i),
                                                  reinterpret_cast<std::uint8_t*>(d + i), l, m);
  }
}

using RowFunction = RowBlender::Function;

template <CopyBlend kBlend>
RowFunction rowFor(bool color, bool alpha) {
  // Turns the flags into template arguments once per draw, so the pixel loop need not test them at
  // run time.
  if (color) return alpha ? drawRow<kBlend, true, true> : drawRow<kBlend, true, false>;
  return alpha ? drawRow<kBlend, false, true> : drawRow<kBlend, false, false>;
}

RowFunction rowFor(CopyBlend blend, bool color, bool alpha, const PixelLayout& l, bool simd) {
  if (lanes::kPixelLanes && simd && blend == CopyBlend::kBlend && l.a == 3) {
    if (color) return alpha ? blendRowInLanes<true, true> : blendRowInLanes<true, false>;
    return alpha ? blendRowInLanes<false, true> : blendRowInLanes<false, false>;
  }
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

namespace {

// SDL's nearest stretch: 16.16 fixed point, starting half a step in; the texel (of `from`) that
// pixel `i` of `to` takes.
Uint32 nearestStep(int from, int to) {
  return (Uint32(from) << 16) / Uint32(to);
}
int nearestTexel(Uint32 step, int i) {
  return int((step / 2 + Uint32(i) * step) >> 16);
}

bool rgbaOrder(const PixelLayout& l) {
  return l.r == 0 && l.g == 1 && l.b == 2 && l.a == 3;
}

// A texel of an image (RGBA bytes) in the target's layout.
std::uint32_t inLayout(std::uint32_t texel, const PixelLayout& l) {
  return (texel & 0xFF) << (8 * l.r) | ((texel >> 8) & 0xFF) << (8 * l.g) |
         ((texel >> 16) & 0xFF) << (8 * l.b) | (texel >> 24) << (8 * l.a);
}

// Row `source_row` of `box` picked from texel by texel: pixel x of `out` takes column
// `columns[x]` of the box.
void pickRow(const Image& image, const ImageCoverage& box, int source_row,
             const std::vector<int>& columns, const PixelLayout& l, std::uint32_t* out) {
  const auto* texels = reinterpret_cast<const std::uint32_t*>(image.rgba.data()) +
                       std::size_t(box.y + source_row) * image.width + box.x;
  const std::size_t n = columns.size();
  for (std::size_t x = 0; x < n; ++x) out[x] = texels[columns[x]];
  if (!rgbaOrder(l)) {
    for (std::size_t x = 0; x < n; ++x) out[x] = inLayout(out[x], l);
  }
}

}  // namespace

ScaledPicture scaleNearest(const Image& image, const ImageCoverage& box, int width, int height,
                           const PixelLayout& l, const PixelRect& wanted) {
  ScaledPicture out;
  const PixelRect part = intersect(wanted, {0, 0, width, height});
  out.width = width;
  out.height = height;
  if (part.empty() || box.w <= 0 || box.h <= 0) return out;
  out.part = part;
  const int w = part.x1 - part.x0;
  out.pixels.resize(std::size_t(w) * (part.y1 - part.y0));
  const Uint32 step_x = nearestStep(box.w, width), step_y = nearestStep(box.h, height);
  std::vector<int> columns(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) columns[std::size_t(x)] = nearestTexel(step_x, part.x0 + x);
  // A row that repeats the one before (a picture magnified) is copied whole.
  const std::uint32_t* previous = nullptr;
  int previous_row = -1;
  for (int y = part.y0; y < part.y1; ++y) {
    const int source_row = nearestTexel(step_y, y);
    std::uint32_t* dst = out.pixels.data() + std::size_t(y - part.y0) * w;
    if (source_row == previous_row) {
      std::copy_n(previous, w, dst);
      continue;
    }
    pickRow(image, box, source_row, columns, l, dst);
    previous = dst;
    previous_row = source_row;
  }
  return out;
}

void drawSampled(SDL_Surface* target, const PixelLayout& l, const SampledPicture& picture,
                 const PixelRect& clip, Color4 tint, CopyBlend blend, SampleRows& rows) {
  const ImageCoverage& box = picture.box;
  const PixelRect at{picture.x, picture.y, picture.x + picture.width, picture.y + picture.height};
  const PixelRect r = intersect(intersect(clip, {0, 0, target->w, target->h}), at);
  if (r.empty() || box.w <= 0 || box.h <= 0) return;
  const Uint32 step_x = nearestStep(box.w, picture.width);
  const Uint32 step_y = nearestStep(box.h, picture.height);
  const int n = r.x1 - r.x0;
  rows.columns.resize(std::size_t(n));
  for (int x = 0; x < n; ++x) {
    rows.columns[std::size_t(x)] = nearestTexel(step_x, r.x0 - picture.x + x);
  }
  rows.row.resize(std::size_t(n));
  const RowBlender blender(l, tint, blend);
  // A plain copy picks its texels straight into the target, and a row that repeats the one
  // above it (a picture magnified) is copied from there.
  const bool plain = blender.plainCopy();
  const std::uint32_t* previous = nullptr;
  int previous_row = -1;
  for (int y = r.y0; y < r.y1; ++y) {
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                               std::size_t(y) * target->pitch) +
              r.x0;
    const int source_row = nearestTexel(step_y, y - picture.y);
    if (plain) {
      if (source_row == previous_row) {
        std::copy_n(previous, n, d);
      } else {
        pickRow(*picture.image, box, source_row, rows.columns, l, d);
      }
      previous = d;
    } else {
      if (source_row != previous_row) {
        pickRow(*picture.image, box, source_row, rows.columns, l, rows.row.data());
      }
      blender.draw(rows.row.data(), d, n);
    }
    previous_row = source_row;
  }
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

RowBlender::RowBlender(const PixelLayout& l, Color4 tint, CopyBlend blend, bool simd)
    : layout_(l), modulation_(modulation(l, tint)) {
  function_ = rowFor(blend, modulation_.color, modulation_.alpha, l, simd);
  plain_copy_ = !modulation_.color && !modulation_.alpha && blend == CopyBlend::kNone;
}

void RowBlender::draw(const std::uint32_t* s, std::uint32_t* d, int n) const {
  if (plain_copy_) {
    std::copy_n(s, n, d);
  } else {
    function_(s, d, n, layout_, modulation_);
  }
}

void drawScaled(SDL_Surface* target, const PixelLayout& l, const PixelSource& picture, int x, int y,
                const PixelRect& clip, Color4 tint, CopyBlend blend) {
  const PixelRect full{0, 0, target->w, target->h};
  const PixelRect r =
      intersect(intersect(clip, full), {x, y, x + picture.width, y + picture.height});
  if (r.empty()) return;
  const RowBlender blender(l, tint, blend);
  const int n = r.x1 - r.x0;
  for (int row = r.y0; row < r.y1; ++row) {
    const std::uint32_t* s = picture.pixels + std::size_t(row - y) * picture.stride + (r.x0 - x);
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                               std::size_t(row) * target->pitch) +
              r.x0;
    blender.draw(s, d, n);
  }
}

void darken(SDL_Surface* target, const PixelLayout& l, const PixelRect& rect, std::uint8_t alpha) {
  const PixelRect r = intersect(rect, {0, 0, target->w, target->h});
  if (r.empty()) return;
  // Each channel times 255 - alpha, divided by 255 as SDL rounds it (down), in 16-bit lanes:
  // x / 255 == ((x + 1) * 257) >> 16 for every x up to 255 * 255. The alpha channel, where
  // there is one, ends at its share kept plus the veil's alpha; a spare byte stays as it was.
  const std::uint32_t keep = 255u - alpha;
  const std::uint32_t alpha_add = l.has_alpha ? std::uint32_t(alpha) << (8 * l.a) : 0;
  const std::uint32_t spare = l.has_alpha ? 0 : 0xFFu << (8 * l.a);
  auto scale = [keep](std::uint32_t pair) {  // two channels in the low bytes of 16-bit lanes
    const std::uint32_t x = pair * keep + 0x00010001u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  };
  const int n = r.x1 - r.x0;
  for (int row = r.y0; row < r.y1; ++row) {
    auto* p = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                               std::size_t(row) * target->pitch) +
              r.x0;
    int i = 0;
    if constexpr (lanes::kPixelLanes) {
      // Four pixels at a time, the same arithmetic.
      using namespace lanes;
      const V k = splat16(std::uint16_t(keep));
      const V keep_mask = splat32(spare), add = splat32(alpha_add);
      for (; i + 4 <= n; i += 4) {
        const V c = load(p + i);
        const V out = narrow(div255(mul16(widenLow(c), k)), div255(mul16(widenHigh(c), k)));
        store(p + i, add32(select(keep_mask, c, out), add));
      }
    }
    for (; i < n; ++i) {
      const std::uint32_t c = p[i];
      const std::uint32_t out = scale(c & 0x00FF00FFu) | scale((c >> 8) & 0x00FF00FFu) << 8;
      p[i] = ((out & ~spare) | (c & spare)) + alpha_add;
    }
  }
}

}  // namespace engine
