/*
 * Checks the whole index list first, then passes each triangle to a recursive splitter that drops
 * it, emits it or cuts it into quarters. Output goes straight into the caller's two vectors and
 * shares no vertices: each emitted triangle appends its own three, numbered in sequence.
 */
#include "engine/render/sdl/software_triangles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The filler keeps corners in half pixels, so its area is four times the pixel one; the
// product with a texel coordinate must stay below 2^31. A factor of two to spare.
constexpr double kProductLimit = 2147483648.0 / 4 / 2;
// Each level quarters the area, so twelve levels cope with up to 4^12, about 16.8 million, times
// the limit.
constexpr int kMaxDepth = 12;

struct Splitter {
  double limit;
  float target_w, target_h;
  std::vector<SDL_Vertex>& vertices;
  std::vector<int>& indices;

  static SDL_Vertex mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    // Rounds half up (0 and 1 give 1) and treats both ends alike, so neighbours get the same
    // midpoint whichever way they run along an edge.
    auto half = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {half(a.color.r, b.color.r), half(a.color.g, b.color.g), half(a.color.b, b.color.b),
             half(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
  }

  bool outside(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const {
    auto [x0, x1] = std::minmax({a.position.x, b.position.x, c.position.x});
    auto [y0, y1] = std::minmax({a.position.y, b.position.y, c.position.y});
    return x1 < 0 || y1 < 0 || x0 > target_w || y0 > target_h;
  }

  void add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
    // Tested before the size, and again for every piece, so far-off parts of a huge triangle are
    // not cut further.
    if (outside(a, b, c)) return;
    double cross = double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   double(b.position.y - a.position.y) * (c.position.x - a.position.x);
    // The sign depends on winding, hence the absolute value. Half of a 1024x768 window gives
    // 786432; with a 1024-texel texture the limit is 262144, so one cut leaves four pieces of
    // 196608.
    if (std::abs(cross) <= limit) {
      int first = int(vertices.size());
      vertices.insert(vertices.end(), {a, b, c});
      indices.insert(indices.end(), {first, first + 1, first + 2});
      return;
    }
    if (depth >= kMaxDepth) return;  // too big to draw right even after cutting: leave it out
    // Four halves-of-sides triangles share the midpoints exactly, so no seam opens.
    SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    add(a, ab, ca, depth + 1);
    add(ab, b, bc, depth + 1);
    add(ca, bc, c, depth + 1);
    add(ab, bc, ca, depth + 1);
  }
};

}  // namespace

double largestSafeDoubleArea(int texture_extent) {
  return kProductLimit / std::max(texture_extent, 1);
}

bool splitForSoftwareFiller(const SDL_Vertex* vertices, int vertex_count, const int* indices,
                            int index_count, int texture_extent, int target_w, int target_h,
                            std::vector<SDL_Vertex>& out_vertices, std::vector<int>& out_indices) {
  out_vertices.clear();
  out_indices.clear();
  const int count = indices ? index_count : vertex_count;
  if (count % 3 != 0) return false;
  auto at = [&](int i) { return indices ? indices[i] : i; };
  // Runs over every index before the first vertex is copied, so a false return leaves both outputs
  // empty.
  for (int i = 0; i < count; ++i) {
    if (at(i) < 0 || at(i) >= vertex_count) return false;
  }
  Splitter splitter{largestSafeDoubleArea(texture_extent), float(target_w), float(target_h),
                    out_vertices, out_indices};
  for (int i = 0; i < count; i += 3) {
    splitter.add(vertices[at(i)], vertices[at(i + 1)], vertices[at(i + 2)], 0);
  }
  return true;
}

}  // namespace engine
