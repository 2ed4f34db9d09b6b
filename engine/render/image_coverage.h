// Which part of a picture shows (ImageCoverage), found from its pixels once per picture.
#pragma once

#include "engine/image/image.h"

namespace engine {

// Waits for the pixels; the answer is kept in the image until its pixels change.
ImageCoverage findCoverage(const Image& image);

}  // namespace engine
