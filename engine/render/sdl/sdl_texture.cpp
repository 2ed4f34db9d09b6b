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

// Copies the last column and row once more past the picture, so the filler's last texel is
// a copy rather than nothing; written in place, the picture itself is copied once.
bool updatePadding(SDL_Texture* tex, const Image& image) {
  const int row = image.width * 4;
  const std::uint8_t* last_column = image.rgba.data() + row - 4;
  const SDL_Rect column{image.width, 0, 1, image.height};
  if (SDL_UpdateTexture(tex, &column, last_column, row) != 0) return false;
  std::vector<std::uint8_t> last_row(image.rgba.end() - row, image.rgba.end());
  last_row.insert(last_row.end(), image.rgba.end() - 4, image.rgba.end());
  const SDL_Rect bottom{0, image.height, image.width + 1, 1};
  return SDL_UpdateTexture(tex, &bottom, last_row.data(), row + 4) == 0;
}

}  // namespace

bool isSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool needsEdgePadding(SDL_Renderer* renderer) {
  if (!isSoftwareRenderer(renderer)) return false;
  static const bool short_sampling = softwareFillerSamplesShort();
  return short_sampling;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, const Image& image, bool pad) {
  const int w = image.width + (pad ? 1 : 0);
  const int h = image.height + (pad ? 1 : 0);
  SDL_Texture* tex =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) return nullptr;
  const SDL_Rect picture{0, 0, image.width, image.height};
  if (SDL_UpdateTexture(tex, &picture, image.rgba.data(), image.width * 4) != 0 ||
      (pad && !updatePadding(tex, image))) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  // Sprites are scaled by the view. A GPU filters them. SDL's software stretcher filters
  // with SIMD on some machines and plain C on others (the browser), with other roundings,
  // so software pictures take the nearest texel, as the triangle filler does: the same
  // frame is then the same pixels everywhere.
  SDL_SetTextureScaleMode(
      tex, isSoftwareRenderer(renderer) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return tex;
}

}  // namespace engine
