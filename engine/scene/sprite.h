// A picture from an image file. Its content size is the image's pixel size; a missing
// image gives a 0x0 sprite that draws nothing.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace engine {

struct Image;

class Sprite : public Node {
 public:
  Sprite(Engine& engine, const std::string& file);
  NodeKind kind() const override { return NodeKind::kSprite; }
  std::string imageName() const override { return file_; }

  // Replaces the picture; the content size follows the new image.
  void setImage(const std::string& file);
  const Image* image() const { return image_; }
  void draw(Renderer& renderer, const Affine& to_pixels, int alpha) override;

 private:
  std::string file_;
  const Image* image_ = nullptr;
};

// Draws `image` over the content rectangle `size` (shared by sprites and menu items).
void drawImageQuad(Renderer& renderer, const Image* image, Size size, const Affine& to_pixels,
                   int alpha);

}  // namespace engine
