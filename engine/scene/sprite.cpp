/*
 * Looks a picture up by file name in the engine's image store, takes its pixel size as the node's
 * content size, and draws it as a quad whose corners come from the node's transform.
 */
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
  // White keeps the picture's own colours, so only alpha changes how it looks; alpha must be at
  // most 255, because the cast keeps just the low eight bits.
  const Color4 tint{255, 255, 255, static_cast<unsigned char>(alpha)};
  // Image rows run top to bottom while content space runs bottom to top.
  const ImageCorners corners = {to_pixels.apply({0, 0}), to_pixels.apply({size.width, 0}),
                                to_pixels.apply({size.width, size.height}),
                                to_pixels.apply({0, size.height})};
  renderer.drawImage(image, corners, tint, BlendMode::kNormal);
}

}  // namespace engine
