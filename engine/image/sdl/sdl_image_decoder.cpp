#include "engine/image/sdl/sdl_image_decoder.h"

#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/pack_file.h"
#include "engine/image/png_header.h"

namespace engine {

namespace {

// Frees the surface on every return path.
std::optional<Image> takeSurface(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  std::optional<Image> image = SdlImageDecoder::fromSurface(surface);
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace

SdlImageDecoder::SdlImageDecoder() {
  // Loads the PNG codec up front; IMG_Quit is left to process exit because other decoders
  // (and SDL_image's own PNG writer) share the library state.
  IMG_Init(IMG_INIT_PNG);
}

std::optional<Image> SdlImageDecoder::decodeFile(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = readPackFile(path, kMaxPngFileBytes, &error_);
  if (!bytes) return std::nullopt;
  return decodeMemory(bytes->data(), bytes->size());
}

std::optional<Image> SdlImageDecoder::decodeMemory(const std::uint8_t* data, std::size_t size) {
  if (!data || size == 0) {
    error_ = "no bytes to decode";
    return std::nullopt;
  }
  if (size > kMaxPngFileBytes) {
    error_ = "file larger than the limit of " + std::to_string(kMaxPngFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  // A few hundred bytes can declare gigabytes of pixels or a chunk past the end of the file:
  // the structure decides before any pixel is decoded.
  error_ = checkPng(data, size);
  if (!error_.empty()) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    error_ = SDL_GetError();
    return std::nullopt;
  }
  std::optional<Image> image = takeSurface(IMG_LoadPNG_RW(rw));
  SDL_RWclose(rw);
  if (!image) error_ = std::string("PNG does not decode: ") + IMG_GetError();
  return image;
}

std::optional<Image> SdlImageDecoder::fromSurface(SDL_Surface* surface) {
  // Conversion also turns palettes and colour keys into real alpha. A picture decoded as
  // RGBA already (most are) is copied as it is: a converted copy beside it would hold its
  // size once more while it decodes.
  const bool as_is = surface->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(surface);
  SDL_Surface* rgba =
      as_is ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return std::nullopt;
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Surface rows may be padded, so copy by pitch rather than in one block.
    std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y), src + y * rgba->pitch, row);
  }
  SDL_UnlockSurface(rgba);
  if (rgba != surface) SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
