// Test support: how far two pictures of the same size are apart, for checks that allow the
// edge differences of one sampling against another (a pixel's worth of shift at an edge) but
// not a wrong, shifted or missing picture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace cradle::testing {

struct PictureDiff {
  double mean = 0;       // mean of the largest channel difference, pixel against pixel
  double far_share = 0;  // share of pixels off by more than kFar from the range of colours
                         // the reference shows within one pixel of theirs
  static constexpr int kFar = 48;
};

inline int colorDistance(engine::Color4 a, engine::Color4 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Reads a width x height picture into rows of pixels.
inline std::vector<engine::Color4> pixelsOf(int width, int height,
                                            const std::function<engine::Color4(int, int)>& at) {
  std::vector<engine::Color4> out;
  out.reserve(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out.push_back(at(x, y));
  }
  return out;
}

// Whether each channel of `c` lies within what the reference shows around (x, y), give or
// take kFar: what a blend of neighbouring texels or a one-pixel shift can give.
template <class Ref>
bool withinNeighbourhood(engine::Color4 c, int x, int y, const Ref& ref) {
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const engine::Color4 r = ref(x + dx, y + dy);
      const int v[3] = {r.r, r.g, r.b};
      for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], v[i]), hi[i] = std::max(hi[i], v[i]);
    }
  }
  const int got[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    if (got[i] < lo[i] - PictureDiff::kFar || got[i] > hi[i] + PictureDiff::kFar) return false;
  }
  return true;
}

// What `renderer` last drew, all of it.
inline std::vector<engine::Color4> pixelsOf(engine::Renderer& renderer) {
  return pixelsOf(renderer.width(), renderer.height(), [&](int x, int y) {
    engine::Color4 p{};
    renderer.readPixel(x, y, p);
    return p;
  });
}

inline PictureDiff diffPictures(int width, int height, const std::vector<engine::Color4>& got,
                                const std::vector<engine::Color4>& want) {
  double sum = 0;
  long far = 0;
  auto ref = [&](int x, int y) {
    return want[std::size_t(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const engine::Color4 g = got[std::size_t(y) * width + x];
      const int d = colorDistance(g, ref(x, y));
      sum += d;
      if (d <= PictureDiff::kFar) continue;
      far += !withinNeighbourhood(g, x, y, ref);
    }
  }
  const double n = double(width) * height;
  return {sum / n, double(far) / n};
}

// The same picture within sampling: a few units apart on average, and hardly a pixel that a
// blend of neighbours or a one-pixel shift does not explain.
inline ::testing::AssertionResult samePicture(const PictureDiff& d, double mean = 3,
                                              double far_share = 0.001) {
  if (d.mean <= mean && d.far_share <= far_share) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "mean difference " << d.mean << ", " << d.far_share * 100
         << "% of pixels off by more than " << PictureDiff::kFar << " from their neighbourhood";
}

}  // namespace cradle::testing
