#include "host/web/canvas_pixels.h"

#include <algorithm>
#include <cmath>

namespace cradle {

CanvasPixels canvasPixels(double css_width, double css_height, double pixel_ratio,
                          double max_pixels) {
  // A ratio the browser cannot report (0, NaN) draws at CSS pixels, as a plain screen does.
  if (!(pixel_ratio > 0)) pixel_ratio = 1;
  double width = std::max(1.0, std::round(css_width * pixel_ratio));
  double height = std::max(1.0, std::round(css_height * pixel_ratio));
  if (max_pixels > 0 && width * height > max_pixels) {
    // Rounded down, so that the bound holds; the shape stays within a pixel.
    const double shrink = std::sqrt(max_pixels / (width * height));
    width = std::max(1.0, std::floor(width * shrink));
    height = std::max(1.0, std::floor(height * shrink));
  }
  return {int(width), int(height)};
}

}  // namespace cradle
