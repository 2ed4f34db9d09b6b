/*
 * Finds the box of pixels with nonzero alpha and whether every pixel is fully opaque, scanning
 * once and caching the answer in the image, keyed by its pixel pointer.
 */
#include "engine/render/image_coverage.h"

#include <algorithm>
#include <cstdint>

#include "engine/image/image.h"

namespace engine {

namespace {

ImageCoverage scan(const Image& image) {
  ImageCoverage c;
  // Widened before multiplying, so large dimensions don't overflow int.
  const std::size_t need = std::size_t(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < need) return c;
  int min_x = image.width, min_y = image.height, max_x = -1, max_y = -1;
  bool opaque = true;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.rgba.data() + std::size_t(y) * image.width * 4;
    int first = -1, last = -1;
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t a = row[x * 4 + 3];
      // Tested before the skip below, so a fully transparent pixel also clears the flag.
      opaque = opaque && a == 255;
      if (a == 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    min_x = std::min(min_x, first);
    max_x = std::max(max_x, last);
    min_y = std::min(min_y, y);
    max_y = y;
  }
  c.opaque = opaque;
  // Both ends are inclusive: columns 2 to 5 give x 2, width 4. With nothing visible max_x stays -1
  // and the box keeps its defaults.
  if (max_x >= 0) c = {min_x, min_y, max_x - min_x + 1, max_y - min_y + 1, opaque};
  return c;
}

}  // namespace

ImageCoverage findCoverage(const Image& image) {
  waitForPixels(image);
  // Pixels let go leave their coverage behind.
  if (!image.coverage || (image.coverage_of != image.rgba.data() && !image.pixels_let_go)) {
    image.coverage = scan(image);
    image.coverage_of = image.rgba.data();
  }
  return *image.coverage;
}

}  // namespace engine
