// Points, sizes, boxes and affine transforms. Units are points, y up.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned box by its corners. Tests are closed: edges count as inside.
struct Rect {
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;

  static constexpr Rect point(Vec2 p) { return {p.x, p.y, p.x, p.y}; }
  constexpr float width() const { return max_x - min_x; }
  constexpr float height() const { return max_y - min_y; }
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= min_x && p.x <= max_x && p.y >= min_y && p.y <= max_y;
  }
  // Written as overlaps rather than "not apart", so a box with NaN meets nothing.
  constexpr bool intersectsRect(const Rect& o) const {
    return o.max_x >= min_x && o.min_x <= max_x && o.max_y >= min_y && o.min_y <= max_y;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This transform applied after `inner`.
  constexpr Affine operator*(const Affine& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The axis-aligned box around the image of `r`.
  Rect applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.min_x, r.min_y}), apply({r.max_x, r.min_y}), apply({r.min_x, r.max_y}),
                 apply({r.max_x, r.max_y})};
    Rect out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Vec2& q : p) {
      out.min_x = std::min(out.min_x, q.x);
      out.min_y = std::min(out.min_y, q.y);
      out.max_x = std::max(out.max_x, q.x);
      out.max_y = std::max(out.max_y, q.y);
    }
    return out;
  }
};

struct Color4 {
  unsigned char r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4&) const = default;
};

}  // namespace engine
