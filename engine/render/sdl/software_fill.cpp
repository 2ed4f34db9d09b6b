#include "engine/render/sdl/software_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Corners are snapped to 1/16 pixel, so that whether a centre lies inside is decided exactly,
// in integers, the same for both triangles along an edge they share.
constexpr std::int64_t kSub = 16;
constexpr float kFarthest = 1e6f;

std::int64_t floorDiv(std::int64_t n, std::int64_t d) {  // d > 0
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

std::int64_t ceilDiv(std::int64_t n, std::int64_t d) {  // d > 0
  return -floorDiv(-n, d);
}

struct Corner {
  std::int64_t x, y;  // 1/16 pixels
  float u, v;         // texels
};

// The pixels of row `y` (x0 <= x < x1) whose centres lie on the inner side of edge a -> b.
void narrowToEdge(const Corner& a, const Corner& b, std::int64_t y, std::int64_t& x0,
                  std::int64_t& x1) {
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  const std::int64_t cy = y * kSub + kSub / 2;
  // Inside where dx * (cy - a.y) - dy * (cx - a.x) > 0; a centre exactly on the edge counts
  // for one direction of it only, so of two triangles sharing it exactly one takes it.
  const bool takes_edge = dy < 0 || (dy == 0 && dx > 0);
  const std::int64_t k = dx * (cy - a.y) + dy * a.x + (takes_edge ? 1 : 0);
  // Inside: k - dy * cx > 0, with cx = 16 x + 8.
  if (dy == 0) {
    if (k <= 0) x1 = x0;
  } else if (dy > 0) {
    x1 = std::min(x1, ceilDiv(k - dy * (kSub / 2), dy * kSub));
  } else {
    const std::int64_t m = -dy;
    x0 = std::max(x0, floorDiv(-k - m * (kSub / 2), m * kSub) + 1);
  }
}

struct Triangle {
  Corner c[3];
  // Texels at the centre of pixel (x, y): u = u0 + u_x * x + u_y * y, and v alike.
  double u_x, u_y, u0, v_x, v_y, v0;
};

bool makeTriangle(const SDL_Vertex* const v[3], const PixelSource& texture, Triangle& t) {
  for (int i = 0; i < 3; ++i) {
    t.c[i] = {std::llround(double(v[i]->position.x) * kSub),
              std::llround(double(v[i]->position.y) * kSub), v[i]->tex_coord.x * texture.width,
              v[i]->tex_coord.y * texture.height};
  }
  auto cross = [&] {
    return (t.c[1].x - t.c[0].x) * (t.c[2].y - t.c[0].y) -
           (t.c[1].y - t.c[0].y) * (t.c[2].x - t.c[0].x);
  };
  for (const Corner& c : t.c) {
    if (!std::isfinite(c.u) || !std::isfinite(c.v)) return false;
  }
  std::int64_t area = cross();
  if (area == 0) return false;
  if (area < 0) std::swap(t.c[1], t.c[2]), area = -area;
  // The plane of each texture coordinate over the snapped corners, in pixels.
  const double x1 = double(t.c[1].x - t.c[0].x) / kSub, y1 = double(t.c[1].y - t.c[0].y) / kSub;
  const double x2 = double(t.c[2].x - t.c[0].x) / kSub, y2 = double(t.c[2].y - t.c[0].y) / kSub;
  const double det = x1 * y2 - x2 * y1;
  auto plane = [&](float a0, float a1, float a2, double& ax, double& ay, double& a_origin) {
    const double d1 = double(a1) - a0, d2 = double(a2) - a0;
    ax = (d1 * y2 - d2 * y1) / det;
    ay = (d2 * x1 - d1 * x2) / det;
    const double px = double(t.c[0].x) / kSub - 0.5, py = double(t.c[0].y) / kSub - 0.5;
    a_origin = a0 - ax * px - ay * py;
  };
  plane(t.c[0].u, t.c[1].u, t.c[2].u, t.u_x, t.u_y, t.u0);
  plane(t.c[0].v, t.c[1].v, t.c[2].v, t.v_x, t.v_y, t.v0);
  return true;
}

void fillTriangle(SDL_Surface* target, const PixelSource& texture, const Triangle& t,
                  const PixelRect& clip, const RowBlender& blender,
                  std::vector<std::uint32_t>& row) {
  const auto [lo_y, hi_y] = std::minmax({t.c[0].y, t.c[1].y, t.c[2].y});
  const auto [lo_x, hi_x] = std::minmax({t.c[0].x, t.c[1].x, t.c[2].x});
  const std::int64_t y0 = std::max<std::int64_t>(clip.y0, floorDiv(lo_y, kSub));
  const std::int64_t y1 = std::min<std::int64_t>(clip.y1, ceilDiv(hi_y, kSub) + 1);
  const std::int64_t left = std::max<std::int64_t>(clip.x0, floorDiv(lo_x, kSub));
  const std::int64_t right = std::min<std::int64_t>(clip.x1, ceilDiv(hi_x, kSub) + 1);
  const float max_u = float(texture.width - 1), max_v = float(texture.height - 1);
  for (std::int64_t y = y0; y < y1; ++y) {
    std::int64_t x0 = left, x1 = right;
    for (int e = 0; e < 3 && x0 < x1; ++e) narrowToEdge(t.c[e], t.c[(e + 1) % 3], y, x0, x1);
    if (x0 >= x1) continue;
    const int n = int(x1 - x0);
    row.resize(std::size_t(n));
    const double u = t.u0 + t.u_x * double(x0) + t.u_y * double(y);
    const double v = t.v0 + t.v_x * double(x0) + t.v_y * double(y);
    const float du = float(t.u_x), dv = float(t.v_x);
    for (int i = 0; i < n; ++i) {
      const float tu = std::clamp(float(u) + du * float(i), 0.0f, max_u);
      const float tv = std::clamp(float(v) + dv * float(i), 0.0f, max_v);
      row[std::size_t(i)] = texture.pixels[std::size_t(tv) * texture.stride + std::size_t(tu)];
    }
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                               std::size_t(y) * target->pitch) +
              x0;
    blender.draw(row.data(), d, n);
  }
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

bool fillTriangles(SDL_Surface* target, const PixelLayout& layout, const PixelSource& texture,
                   const SDL_Vertex* vertices, int vertex_count, const int* indices,
                   int index_count, const PixelRect& clip, CopyBlend blend,
                   std::vector<std::uint32_t>& scratch) {
  const int count = indices ? index_count : vertex_count;
  if (count % 3 != 0 || texture.width <= 0 || texture.height <= 0) return false;
  auto at = [&](int i) { return indices ? indices[i] : i; };
  for (int i = 0; i < count; ++i) {
    if (at(i) < 0 || at(i) >= vertex_count) return false;
    const SDL_Vertex& v = vertices[at(i)];
    if (!(std::abs(v.position.x) < kFarthest && std::abs(v.position.y) < kFarthest)) return false;
    if (i % 3 != 0 && !sameColor(v.color, vertices[at(i - i % 3)].color)) return false;
  }
  const PixelRect r = intersect(clip, {0, 0, target->w, target->h});
  if (r.empty()) return true;
  for (int i = 0; i < count; i += 3) {
    const SDL_Vertex* v[3] = {&vertices[at(i)], &vertices[at(i + 1)], &vertices[at(i + 2)]};
    const SDL_Color c = v[0]->color;
    if (c.a == 0 && blend != CopyBlend::kNone) continue;
    Triangle t;
    if (!makeTriangle(v, texture, t)) continue;
    const RowBlender blender(layout, {c.r, c.g, c.b, c.a}, blend);
    fillTriangle(target, texture, t, r, blender, scratch);
  }
  return true;
}

}  // namespace engine
