// Which part of a picture shows: found once when a backend takes the image in, so opaque
// backgrounds skip blending and face-sized overlays draw only where they have pixels.
#pragma once

namespace engine {

struct Image;

struct ImageCoverage {
  // The smallest box of texels (rows top to bottom) holding every pixel with alpha > 0;
  // empty (w == 0) for an image that shows nothing.
  int x = 0, y = 0, w = 0, h = 0;
  bool opaque = false;  // every pixel has alpha 255
};

ImageCoverage findCoverage(const Image& image);

}  // namespace engine
