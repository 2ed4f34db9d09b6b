// The software renderer's textured triangles (turned sprites, particles), drawn here rather
// than by SDL's filler: whole spans of each row found at once, each pixel taking the nearest
// texel to its centre, blended a row at a time with the arithmetic the copies use (that of
// SDL's generic blitter), so a frame is the same pixels on every machine and in the browser.
// SDL's filler tests and interpolates every pixel of a triangle's bounding box and was most
// of the time of frames full of particles.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sdl/software_blit.h"

namespace engine {

// Draws `index_count / 3` triangles (`indices` in threes; without indices, the vertices in
// threes) of `texture`, each tinted by its vertices' colour, into `target` within `clip`.
// A pixel is drawn when its centre lies inside a triangle; a centre on an edge two triangles
// share belongs to one of them only, so a quad's diagonal is not blended twice. Texture
// coordinates 0..1 span the whole texture. False, with nothing drawn, where it cannot: an
// index out of range or a count not a multiple of three (SDL draws nothing then either), a
// triangle whose corners differ in colour, or a corner beyond a million pixels.
bool fillTriangles(SDL_Surface* target, const PixelLayout& layout, const PixelSource& texture,
                   const SDL_Vertex* vertices, int vertex_count, const int* indices,
                   int index_count, const PixelRect& clip, CopyBlend blend,
                   std::vector<std::uint32_t>& scratch);

}  // namespace engine
