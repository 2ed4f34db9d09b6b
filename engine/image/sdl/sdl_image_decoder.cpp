#include "engine/image/sdl/sdl_image_decoder.h"

#include <SDL_image.h>

#include <climits>
#include <cstring>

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
  SDL_RWops* rw = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    error_ = "missing or unreadable";
    return std::nullopt;
  }
  return decode(rw);
}

std::optional<Image> SdlImageDecoder::decodeMemory(const std::uint8_t* data, std::size_t size) {
  if (!data || size == 0 || size > INT_MAX) {
    error_ = "no bytes to decode";
    return std::nullopt;
  }
  return decode(SDL_RWFromConstMem(data, static_cast<int>(size)));
}

std::optional<Image> SdlImageDecoder::decode(SDL_RWops* rw) {
  if (!rw) {
    error_ = SDL_GetError();
    return std::nullopt;
  }
  // A few hundred bytes can declare gigabytes of pixels: the header decides first.
  std::uint8_t header[kPngHeaderBytes];
  std::size_t got = SDL_RWread(rw, header, 1, sizeof header);
  error_ = checkPngHeader(header, got);
  std::optional<Image> image;
  if (error_.empty() && SDL_RWseek(rw, 0, RW_SEEK_SET) == 0) {
    image = takeSurface(IMG_LoadPNG_RW(rw));
    if (!image) error_ = std::string("PNG does not decode: ") + IMG_GetError();
  }
  SDL_RWclose(rw);
  return image;
}

std::optional<Image> SdlImageDecoder::fromSurface(SDL_Surface* surface) {
  // Conversion also turns palettes and colour keys into real alpha.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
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
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
