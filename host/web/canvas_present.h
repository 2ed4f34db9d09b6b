// Shows rectangles of the software renderer's window surface on the page's canvas, copying
// only their pixels (SDL's own way copies the whole surface every frame).
#pragma once

#include <SDL.h>

namespace cradle {

// An engine::SdlRenderer::Presenter; false for a surface it cannot read (SDL's way then).
bool presentOnCanvas(SDL_Surface* surface, const SDL_Rect* rects, int count);

}  // namespace cradle
