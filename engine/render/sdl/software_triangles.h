// Keeps textured triangles inside what SDL's software filler can take.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// SDL 2.26's software filler multiplies a triangle's area (in half pixels) by a texel
// coordinate in 32-bit integers; past that the texture lookup runs wild and the draw crashes
// or shows a garbled triangle (a full-window background at 1024x768 is enough). This copies the
// triangles into `out_vertices` / `out_indices`, cutting each one that is too big for a texture
// of `texture_extent` texels (its larger side) into four until all are small enough, and drops
// those wholly outside the `target_w` x `target_h` target. False when an index is out of range
// or the count is not a multiple of three (nothing is drawn then, as SDL would).
bool splitForSoftwareFiller(const SDL_Vertex* vertices, int vertex_count, const int* indices,
                            int index_count, int texture_extent, int target_w, int target_h,
                            std::vector<SDL_Vertex>& out_vertices, std::vector<int>& out_indices);

// Twice the area of the largest triangle the filler draws correctly for that texture extent,
// with a margin for the rounding of corners to half pixels.
double largestSafeDoubleArea(int texture_extent);

}  // namespace engine
