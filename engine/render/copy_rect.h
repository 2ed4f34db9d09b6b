// Where an upright picture lands as a copy: the whole pixels it covers. The software renderer
// draws exactly these, and a frame list compares them, so a move smaller than a pixel that
// changes no pixel is no change.
#pragma once

#include <optional>

#include "engine/image/image.h"
#include "engine/render/renderer.h"

namespace engine {

// The pixels whose centres lie inside [from, to): the rasterisers' rule for edges.
int firstPixel(float edge);

// Upright and unflipped: bottom edge level and below the top one (pixels run y down), left
// edge plumb and left of the right one.
bool upright(const ImageCorners& c);

// Where the part of the picture in `box` (texels, rows top down) lands, as the four corners
// of a smaller parallelogram, with its texture coordinates.
void trimCorners(const ImageCorners& c, int width, int height, const ImageCoverage& box,
                 ImageCorners& out, float uv[4][2]);

// The pixels a copy of `image`'s visible part at `corners` fills (empty when it covers no
// pixel centre); nothing when the picture is not upright or shows nothing.
std::optional<PixelRect> copyRect(const Image& image, const ImageCoverage& cover,
                                  const ImageCorners& corners);

}  // namespace engine
