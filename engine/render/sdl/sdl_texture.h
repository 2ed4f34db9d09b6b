// Turning engine images into SDL textures.
#pragma once

#include <SDL.h>

namespace engine {

struct Image;

// Whether `renderer` is SDL's software renderer (shots, headless runs, machines without GL).
bool isSoftwareRenderer(SDL_Renderer* renderer);

// SDL's software triangle filler spreads texture coordinates 0..1 over texels 0..w-1, so the
// last column and row never show and a small image slides by up to a texel. True when this
// renderer is software and the SDL in use still does that (tried once per process).
bool needsEdgePadding(SDL_Renderer* renderer);

// A static RGBA texture of `image`; with `pad`, one copy of the last column and row is added so
// that the software filler lands every texel where it belongs. nullptr on failure.
SDL_Texture* makeTexture(SDL_Renderer* renderer, const Image& image, bool pad);

}  // namespace engine
