/*
 * Stacks an SdlRenderer on an SDL software renderer on an SDL surface. create() builds from the
 * surface up, freeing it if the SDL renderer cannot be made, and the destructor takes the stack
 * down from the top.
 */
#include "engine/render/sdl/software_canvas.h"

namespace engine {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  if (!sdl) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // std::make_unique could not reach the private constructor.
  return std::unique_ptr<SoftwareCanvas>(new SoftwareCanvas(surface, sdl));
}

SoftwareCanvas::SoftwareCanvas(SDL_Surface* surface, SDL_Renderer* sdl)
    : surface_(surface), sdl_(sdl), renderer_(std::make_unique<SdlRenderer>(sdl)) {
  renderer_->setSoftwareTarget(surface);
}

SoftwareCanvas::~SoftwareCanvas() {
  renderer_.reset();  // its textures belong to sdl_
  SDL_DestroyRenderer(sdl_);
  SDL_FreeSurface(surface_);
}

}  // namespace engine
