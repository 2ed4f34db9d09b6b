// Any bytes as an image: decoded within the size limit, or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/image/png_header.h"
#include "engine/image/sdl/sdl_image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::SdlImageDecoder decoder;
  auto image = decoder.decodeMemory(data, size);
  if (!image) {
    if (decoder.lastError().empty()) std::abort();
    return 0;
  }
  if (image->width < 1 || image->height < 1 || image->width > engine::kMaxImageSide ||
      image->height > engine::kMaxImageSide ||
      image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4) {
    std::abort();
  }
  return 0;
}
