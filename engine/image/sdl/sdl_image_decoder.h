// PNG (and anything else SDL_image reads) to engine pixels. Needs no window or video
// subsystem, so the headless driver and tests decode the same way the game does.
#pragma once

#include <SDL.h>

#include "engine/image/image.h"

namespace engine {

class SdlImageDecoder : public ImageDecoder {
 public:
  SdlImageDecoder();

  // nullopt for a missing, truncated or non-image file.
  std::optional<Image> decodeFile(const std::string& path) override;
  std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size) override;

  // Copies any SDL surface into RGBA8 rows, top to bottom; nullopt if it cannot be converted.
  // Takes no ownership of `surface`.
  static std::optional<Image> fromSurface(SDL_Surface* surface);
};

}  // namespace engine
