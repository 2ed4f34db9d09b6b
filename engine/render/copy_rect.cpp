/*
 * Works out which whole pixels an upright picture fills. The picture's corners are first cut down
 * to its visible box, then tested for being upright, and their edges are rounded by the
 * pixel-centre rule. Corners run bottom left, bottom right, top right, top left.
 */
#include "engine/render/copy_rect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Corners within this of each other count as level: transforms of upright sprites leave
// float noise far below a pixel.
constexpr float kLevel = 1e-3f;

bool near(float a, float b) {
  return std::fabs(a - b) <= kLevel;
}

}  // namespace

// An empty rectangle adds nothing, so a union can be built up from an empty start without its
// coordinates stretching the result.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Rectangles that do not meet give ends in reverse order, so test the result with empty() before
// using its size.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Serves both ends of a span: edges 2.5 and 4.5 give 2 and 4, so pixels 2 and 3 are filled and
// neighbours sharing an edge never fill a pixel twice.
int firstPixel(float edge) {
  return static_cast<int>(std::ceil(edge - 0.5f));
}

bool upright(const ImageCorners& c) {
  return near(c[0].y, c[1].y) && near(c[2].y, c[3].y) && near(c[0].x, c[3].x) &&
         near(c[1].x, c[2].x) && c[1].x > c[0].x && c[0].y > c[3].y;
}

void trimCorners(const ImageCorners& c, int width, int height, const ImageCoverage& box,
                 ImageCorners& out, float uv[4][2]) {
  const float s0 = float(box.x) / float(width), s1 = float(box.x + box.w) / float(width);
  // Rows run top to bottom, the corners bottom to top.
  const float t0 = 1 - float(box.y + box.h) / float(height);
  // With height 100 and a box of rows 10 to 40, t runs from 0.6 to 0.9, and v = 1 - t gives back
  // 0.4 to 0.1.
  const float t1 = 1 - float(box.y) / float(height);
  auto at = [&](float s, float t) { return c[0] + (c[1] - c[0]) * s + (c[3] - c[0]) * t; };
  const float st[4][2] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
  for (int i = 0; i < 4; ++i) {
    out[i] = at(st[i][0], st[i][1]);
    uv[i][0] = st[i][0];
    uv[i][1] = 1 - st[i][1];
  }
}

std::optional<PixelRect> copyRect(const Image& image, const ImageCoverage& cover,
                                  const ImageCorners& corners) {
  // The size test must come before trimCorners, which divides by width and height.
  if (cover.w == 0 || image.width <= 0 || image.height <= 0) return std::nullopt;
  ImageCorners trimmed;
  float uv[4][2];
  trimCorners(corners, image.width, image.height, cover, trimmed, uv);
  if (!upright(trimmed)) return std::nullopt;
  PixelRect r{firstPixel(trimmed[0].x), firstPixel(trimmed[3].y), firstPixel(trimmed[1].x),
              firstPixel(trimmed[0].y)};
  return r;
}

}  // namespace engine
