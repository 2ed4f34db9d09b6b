#include "engine/scene/sprite.h"

#include "engine/engine.h"
#include "engine/image/image.h"
#include "engine/render/renderer.h"

namespace engine {

Sprite::Sprite(Engine& engine, const std::string& file) : Node(engine) {
  setAnchor({0.5f, 0.5f});
  setImage(file);
}

void Sprite::setImage(const std::string& file) {
  file_ = file;
  image_ = engine().images().get(file);
  setContentSize(image_ ? Size{float(image_->width), float(image_->height)} : Size{});
}

void Sprite::draw(Renderer& renderer, const Affine& to_pixels, int alpha) {
  drawImageQuad(renderer, image_, contentSize(), to_pixels, alpha);
}

void drawImageQuad(Renderer& renderer, const Image* image, Size size, const Affine& to_pixels,
                   int alpha) {
  if (!image || alpha <= 0) return;
  const Color4 tint{255, 255, 255, static_cast<unsigned char>(alpha)};
  // Image rows run top to bottom while content space runs bottom to top.
  const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
  const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = to_pixels.apply(corners[i]);
    v[i] = {p.x, p.y, tint, uv[i][0], uv[i][1]};
  }
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  renderer.drawTriangles(image, v, 4, kIndices, 6, BlendMode::kNormal);
}

}  // namespace engine
