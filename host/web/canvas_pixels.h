// How many pixels the page's canvas draws: one per device pixel, so that a phone at pixel
// ratio 2 or 3 shows the picture sharp, within a bound where the frame's cost grows with its
// pixels (the software picture, which the page copies whole to the canvas every frame).
#pragma once

namespace cradle {

struct CanvasPixels {
  int width = 1, height = 1;
  bool operator==(const CanvasPixels&) const = default;
};

// The drawing buffer for a canvas of `css_width` x `css_height` CSS pixels at the device's
// `pixel_ratio`: CSS size x ratio, rounded; where that holds more than `max_pixels` (0: no
// bound), the largest buffer of the same shape within it. Never less than 1x1.
CanvasPixels canvasPixels(double css_width, double css_height, double pixel_ratio,
                          double max_pixels);

}  // namespace cradle
