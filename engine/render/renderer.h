// What a drawing backend must provide. The scene graph hands it triangles already in
// window pixels (y down), so a backend only rasterises.
#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace engine {

struct Image;

struct Vertex {
  float x, y;  // window pixels, y down
  Color4 color;
  float u, v;  // texture coordinates 0..1
  constexpr bool operator==(const Vertex&) const = default;
};

using ImageCorners = Vec2[4];

// Pixels x0 <= x < x1, y0 <= y < y1 of a target (y down).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  constexpr bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding both (an empty one adds nothing), and the common part.
PixelRect unite(const PixelRect& a, const PixelRect& b);
PixelRect intersect(const PixelRect& a, const PixelRect& b);

enum class BlendMode { kNormal, kAdditive, kPremultiplied };

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size of the target in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void beginFrame(Color4 clear) = 0;
  // Whether the target keeps its pixels from one frame to the next, so that a frame may
  // redraw only what changed (a GPU's back buffer is undefined once presented).
  virtual bool keepsPixels() const { return false; }
  // A frame that redraws only `region`, everything clipped to it; the pixels elsewhere stay
  // as the last frame left them. Until endFrame.
  virtual void beginRegion(Color4 clear, const PixelRect& /*region*/) { beginFrame(clear); }
  // Textured triangles; `image` nullptr draws flat colour. `indices` groups of three.
  virtual void drawTriangles(const Image* image, const Vertex* vertices, int vertex_count,
                             const int* indices, int index_count, BlendMode blend) = 0;
  // The whole of `image` over a parallelogram with one tint; `corners` are where the picture's
  // bottom-left, bottom-right, top-right and top-left land. Backends copy upright ones.
  virtual void drawImage(const Image* image, const ImageCorners& corners, Color4 tint,
                         BlendMode blend) {
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i].x, corners[i].y, tint, uv[i][0], uv[i][1]};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(image, v, 4, kIndices, 6, blend);
  }
  virtual void fillRect(float x, float y, float w, float h, Color4 color) = 0;
  // Later drawing shows only inside `pixels` (y down); nullptr lifts the limit. A frame
  // starts without one.
  virtual void clipTo(const Rect* pixels) = 0;
  virtual void outlineRect(float x, float y, float w, float h, Color4 color) = 0;
  // Small debug text at a pixel position; backends without fonts may draw nothing.
  virtual void drawText(float x, float y, const std::string& text, Color4 color) = 0;
  virtual void endFrame() = 0;

  // Gets `image` ready to draw at `corners` (nullptr: as triangles), a texture made ahead of
  // its first frame on screen; backends without such work ignore it.
  virtual void prepare(const Image& /*image*/, const ImageCorners* /*corners*/) {}

  // Writes what was last drawn as a PNG; false on failure.
  virtual bool savePng(const std::string& path) = 0;
  // Reads one pixel of what was last drawn (for tests); false when out of range.
  virtual bool readPixel(int x, int y, Color4& out) = 0;
};

}  // namespace engine
