// A frame's changes as a few rectangles: apart where they lie far apart, one where they are
// near, never more than asked for, and always covering every pixel that changed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/draw_list.h"

namespace cradle::testing {
namespace {

using engine::DrawList;
using engine::PixelRect;

// Position and size, whereas PixelRect holds two corners: {10, 10, 40, 40} here is {10, 10, 50,
// 50} there.
struct Box {
  float x, y, w, h;
};

// Background and fill colour are fixed, so two frames of equal size differ only by their boxes.
DrawList frameOf(const std::vector<Box>& boxes, int width = 600, int height = 800) {
  DrawList list;
  list.setSize(width, height);
  list.beginFrame({0, 0, 0, 255});
  for (const Box& b : boxes) list.fillRect(b.x, b.y, b.w, b.h, {200, 100, 50, 255});
  return list;
}

// Uniting a region with r leaves it unchanged only if r lies wholly inside it. One region must
// hold all of r: a rectangle split between two regions counts as not covered.
bool covers(const std::vector<PixelRect>& regions, const PixelRect& r) {
  for (const PixelRect& region : regions) {
    if (engine::unite(region, r) == region) return true;
  }
  return false;
}

double areaOf(const std::vector<PixelRect>& regions) {
  double total = 0;
  for (const PixelRect& r : regions) total += double(r.x1 - r.x0) * (r.y1 - r.y0);
  return total;
}

TEST(ChangedRegionsTest, ChangesFarApartAreRedrawnApart) {
  // Each region must span the old and new place of its box: x from 10 to 12 with width 40 gives 10
  // to 52, and y from 700 to 705 gives 700 to 745.
  const DrawList shown = frameOf({{10, 10, 40, 40}, {500, 700, 40, 40}});
  const DrawList now = frameOf({{12, 10, 40, 40}, {500, 705, 40, 40}});
  const std::vector<PixelRect> regions = now.changedRegions(shown, 8);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_TRUE(covers(regions, {10, 10, 52, 50}));
  EXPECT_TRUE(covers(regions, {500, 700, 540, 745}));
  EXPECT_LT(areaOf(regions), 0.05 * 600 * 800);
  // The single box around them is most of the window.
  const PixelRect all = now.changedSince(shown);
  // At least 530 by 735, or 389550 pixels, against a threshold of 384000.
  EXPECT_GT(double(all.x1 - all.x0) * (all.y1 - all.y0), 0.8 * 600 * 800);
}

TEST(ChangedRegionsTest, ChangesNearEachOtherAreOne) {
  // Old and new places together span x 100 to 151 and 160 to 211, a gap of only 9 pixels.
  const DrawList shown = frameOf({{100, 100, 50, 50}, {160, 100, 50, 50}});
  const DrawList now = frameOf({{101, 100, 50, 50}, {161, 100, 50, 50}});
  const std::vector<PixelRect> regions = now.changedRegions(shown, 8);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_TRUE(covers(regions, {100, 100, 211, 150}));
}

TEST(ChangedRegionsTest, ManyScatteredChangesBecomeAtMostTheNumberAskedFor) {
  std::vector<Box> before, after;
  for (int i = 0; i < 20; ++i) {
    // The remainders scatter the boxes without repeating a place and keep them inside the 600 by
    // 800 frame, even after the shift by 3.
    const float x = float((i * 137) % 560), y = float((i * 211) % 760);
    before.push_back({x, y, 20, 20});
    after.push_back({x + 3, y, 20, 20});
  }
  const DrawList shown = frameOf(before), now = frameOf(after);
  for (std::size_t most : {1u, 3u, 8u}) {
    const std::vector<PixelRect> regions = now.changedRegions(shown, most);
    EXPECT_LE(regions.size(), most);
    EXPECT_GE(regions.size(), 1u);
    // Merging down to the limit may enlarge regions but must not lose a box. Coordinates are whole
    // numbers, so the casts to int are exact.
    for (const Box& b : after) {
      EXPECT_TRUE(covers(regions, {int(b.x), int(b.y), int(b.x + b.w), int(b.y + b.h)}))
          << most << " regions";
    }
  }
}

TEST(ChangedRegionsTest, TheSameFrameHasNoneAndAnotherSizeIsWhole) {
  const DrawList shown = frameOf({{10, 10, 40, 40}});
  EXPECT_TRUE(frameOf({{10, 10, 40, 40}}).changedRegions(shown, 8).empty());
  // The box is the same, so the size alone forces the full redraw, and the region takes the new
  // frame's size, not the shown one's.
  const std::vector<PixelRect> resized =
      frameOf({{10, 10, 40, 40}}, 300, 400).changedRegions(shown, 8);
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0], (PixelRect{0, 0, 300, 400}));
}

}  // namespace
}  // namespace cradle::testing
