// The browser canvas's drawing buffer: the device's pixels, the software picture's bound.
#include "host/web/canvas_pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace cradle {
namespace {

struct Case {
  double css_width, css_height, ratio, bound;
  CanvasPixels want;
};

TEST(CanvasPixels, DevicePixelsOrTheLargestOfTheSameShapeWithinTheBound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {390, 844, 1, 0, {390, 844}},
      {390, 844, 2, 0, {780, 1688}},
      {390, 844, 3, 0, {1170, 2532}},
      {412, 915, 2.625, 0, {1082, 2402}},      // Android's ratios are fractions: rounded
      {390.4, 844.6, 2, 0, {781, 1689}},       // and so are CSS sizes (100dvh)
      {1280, 720, 0.5, 0, {640, 360}},         // zoomed out: fewer than CSS pixels
      {390, 844, 3, 5e6, {1170, 2532}},        // within the bound: untouched
      {390, 844, 2, 780 * 1688, {780, 1688}},  // exactly at it
      {390, 844, 3, 2e6, {961, 2080}},         // over: shrunk to it, the shape kept
      {844, 390, 3, 2e6, {2080, 961}},         // turned
      {390, 844, 0, 0, {390, 844}},            // no ratio reported: CSS pixels
      {390, 844, nan, 0, {390, 844}},
      {0, 0, 2, 0, {1, 1}},  // a page not laid out yet
      {nan, 844, 2, 0, {1, 1688}},
      {390, 844, 3, 1, {1, 1}},
  };
  for (const Case& c : cases) {
    const CanvasPixels got = canvasPixels(c.css_width, c.css_height, c.ratio, c.bound);
    EXPECT_EQ(got, c.want) << c.css_width << "x" << c.css_height << " at " << c.ratio << " within "
                           << c.bound << ": " << got.width << "x" << got.height;
  }
}

TEST(CanvasPixels, TheBoundHoldsAndTheShapeStaysWithinAPixelAtEveryRatio) {
  constexpr double kBound = 2e6;
  for (double ratio = 1; ratio <= 4; ratio += 0.125) {
    for (const auto& [w, h] : {std::pair{390.0, 844.0}, {360.0, 800.0}, {820.0, 1180.0}}) {
      const CanvasPixels got = canvasPixels(w, h, ratio, kBound);
      EXPECT_LE(double(got.width) * got.height, kBound) << ratio;
      EXPECT_NEAR(got.width * h / w, got.height, 1.5) << w << "x" << h << " at " << ratio;
      // Never more than the device has.
      EXPECT_LE(got.width, std::round(w * ratio));
    }
  }
}

}  // namespace
}  // namespace cradle
