// PNG to engine pixels through SDL_image. Needs no window or video subsystem, so the headless
// driver and tests decode the same way the game does. The header's size is checked against
// the image limit before a pixel is decoded.
#pragma once

#include <SDL.h>

#include "engine/image/image.h"

namespace engine {

class SdlImageDecoder : public ImageDecoder {
 public:
  SdlImageDecoder();

  // nullopt for a missing, truncated, over-limit or non-PNG file; lastError() says which.
  std::optional<Image> decodeFile(const std::string& path) override;
  std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size) override;
  std::string lastError() const override { return error_; }

  // Copies any SDL surface into RGBA8 rows, top to bottom; nullopt if it cannot be converted.
  // Takes no ownership of `surface`.
  static std::optional<Image> fromSurface(SDL_Surface* surface);

 private:
  std::string error_;
};

}  // namespace engine
