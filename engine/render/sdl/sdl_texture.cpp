#include "engine/render/sdl/sdl_texture.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/image/image.h"

namespace engine {

namespace {

// Draws a red-green texture over a two-pixel quad on a private surface: the right pixel shows
// green when texels map correctly.
bool softwareFillerSamplesShort() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sw = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  bool short_sampling = false;
  if (sw) {
    Image probe{"", 2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
    SDL_Texture* tex = makeTexture(sw, probe, false);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{0, 0}, white, {0, 0}},
                             {{2, 0}, white, {1, 0}},
                             {{0, 1}, white, {0, 1}},
                             {{2, 1}, white, {1, 1}}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    std::uint8_t px[8] = {};
    if (tex && SDL_RenderGeometry(sw, tex, v, 4, indices, 6) == 0 &&
        SDL_RenderReadPixels(sw, nullptr, SDL_PIXELFORMAT_RGBA32, px, 8) == 0) {
      short_sampling = px[4] == 255 && px[5] == 0;
    }
    if (tex) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(sw);
  }
  if (surface) SDL_FreeSurface(surface);
  return short_sampling;
}

std::vector<std::uint8_t> paddedPixels(const Image& image) {
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> out((row + 4) * static_cast<std::size_t>(image.height + 1));
  for (int y = 0; y <= image.height; ++y) {
    const std::uint8_t* src =
        image.rgba.data() + row * static_cast<std::size_t>(y < image.height ? y : y - 1);
    std::uint8_t* dst = out.data() + (row + 4) * static_cast<std::size_t>(y);
    std::memcpy(dst, src, row);
    std::memcpy(dst + row, src + row - 4, 4);
  }
  return out;
}

}  // namespace

bool needsEdgePadding(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
    return false;
  }
  static const bool short_sampling = softwareFillerSamplesShort();
  return short_sampling;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, const Image& image, bool pad) {
  const int w = image.width + (pad ? 1 : 0);
  const int h = image.height + (pad ? 1 : 0);
  SDL_Texture* tex =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) return nullptr;
  std::vector<std::uint8_t> padded = pad ? paddedPixels(image) : std::vector<std::uint8_t>{};
  const std::uint8_t* pixels = pad ? padded.data() : image.rgba.data();
  if (SDL_UpdateTexture(tex, nullptr, pixels, w * 4) != 0) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  // Sprites are scaled by the view, so filter rather than pick the nearest texel.
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return tex;
}

}  // namespace engine
