// The blended rows drawn four pixels at a time are the pixels drawn one at a time, for every
// source colour, source alpha and target value, untinted and under every tint, at every row
// length and offset (the last pixels of a row go one at a time).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/sdl/software_blit.h"

namespace engine {
namespace {

// Byte orders the window and the canvases draw in: ARGB8888 and ABGR8888 as little-endian
// bytes, and XRGB8888 (a spare top byte).
const PixelLayout kLayouts[] = {{2, 1, 0, 3, true}, {0, 1, 2, 3, true}, {2, 1, 0, 3, false}};

std::uint32_t pixel(unsigned b0, unsigned b1, unsigned b2, unsigned b3) {
  return (b0 & 0xFF) | (b1 & 0xFF) << 8 | (b2 & 0xFF) << 16 | (b3 & 0xFF) << 24;
}

// Draws `source` over `target` both ways; the index of the first pixel that differs, or -1.
long firstDifference(const std::vector<std::uint32_t>& source,
                     const std::vector<std::uint32_t>& target, const PixelLayout& layout,
                     Color4 tint) {
  std::vector<std::uint32_t> one = target, four = target;
  RowBlender(layout, tint, CopyBlend::kBlend, false)
      .draw(source.data(), one.data(), int(one.size()));
  RowBlender(layout, tint, CopyBlend::kBlend, true)
      .draw(source.data(), four.data(), int(four.size()));
  for (std::size_t i = 0; i < one.size(); ++i) {
    if (one[i] != four[i]) return long(i);
  }
  return -1;
}

TEST(SimdRowsTest, APlainBlendIsTheSameForEverySourceAlphaAndTarget) {
  std::vector<std::uint32_t> source(256 * 256), target(256 * 256);
  for (const PixelLayout& layout : kLayouts) {
    for (unsigned sa = 0; sa < 256; ++sa) {
      for (unsigned k = 0; k < source.size(); ++k) {
        const unsigned c = k & 0xFF, d = k >> 8;
        source[k] = pixel(c, c ^ 0x5A, 255 - c, sa);
        target[k] = pixel(d, 255 - d, d ^ 0xA5, d);
      }
      // Runs of one alpha reach the four-pixel path's skipped, copied and blended blocks.
      ASSERT_EQ(firstDifference(source, target, layout, {255, 255, 255, 255}), -1)
          << "alpha " << sa << " alpha byte " << layout.a;
    }
  }
}

TEST(SimdRowsTest, ATintedBlendIsTheSameUnderEveryTint) {
  std::vector<std::uint32_t> source(256 * 64), target(256 * 64);
  const unsigned alphas[] = {0, 1, 2, 64, 127, 128, 129, 200, 253, 254, 255};
  for (unsigned t = 0; t < 256; ++t) {
    const Color4 tints[] = {{std::uint8_t(t), std::uint8_t(255 - t), std::uint8_t(t / 2), 255},
                            {255, 255, 255, std::uint8_t(t)},
                            {std::uint8_t(t), 200, std::uint8_t(255 - t), std::uint8_t(t ^ 0x33)}};
    for (const Color4& tint : tints) {
      for (unsigned k = 0; k < source.size(); ++k) {
        const unsigned c = k & 0xFF, d = (k >> 8) * 4 + 1;
        source[k] = pixel(c, 255 - c, c * 3, alphas[(k / 3) % std::size(alphas)]);
        target[k] = pixel(d, 255 - d, d ^ 0x5A, d);
      }
      ASSERT_EQ(firstDifference(source, target, kLayouts[0], tint), -1) << "tint " << t;
    }
  }
}

TEST(SimdRowsTest, EveryRowLengthAndOffsetIsTheSame) {
  std::vector<std::uint32_t> source(40), target(40);
  for (unsigned k = 0; k < source.size(); ++k) {
    source[k] = pixel(k * 37, k * 11, k * 5, k % 3 == 0 ? 255 : k * 29);
    target[k] = pixel(k * 3, 200, k * 7, 255);
  }
  for (const Color4 tint : {Color4{255, 255, 255, 255}, Color4{90, 255, 30, 170}}) {
    for (int offset = 0; offset < 4; ++offset) {
      for (int n = 0; n + offset <= 40; ++n) {
        std::vector<std::uint32_t> one = target, four = target;
        RowBlender(kLayouts[0], tint, CopyBlend::kBlend, false)
            .draw(source.data() + offset, one.data() + offset, n);
        RowBlender(kLayouts[0], tint, CopyBlend::kBlend, true)
            .draw(source.data() + offset, four.data() + offset, n);
        ASSERT_EQ(one, four) << "offset " << offset << " length " << n;
      }
    }
  }
}

}  // namespace
}  // namespace engine
