// An off-screen picture drawn by SDL's software renderer: screenshots without a display.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/sdl/sdl_renderer.h"

namespace engine {

class SoftwareCanvas {
 public:
  // nullptr when the surface or renderer cannot be made (or the size is not positive).
  static std::unique_ptr<SoftwareCanvas> create(int width, int height);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  Renderer& renderer() { return *renderer_; }
  SdlRenderer& sdlRenderer() { return *renderer_; }

 private:
  SoftwareCanvas(SDL_Surface* surface, SDL_Renderer* sdl);

  SDL_Surface* surface_;
  SDL_Renderer* sdl_;
  std::unique_ptr<SdlRenderer> renderer_;  // destroyed before the SDL renderer it draws on
};

}  // namespace engine
