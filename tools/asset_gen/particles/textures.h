// The small white sprites the effects tint: drawn with cairo, written as PNG.
#pragma once

#include <string>
#include <vector>

namespace particles {

struct TextureRecipe {
  std::string name;  // file name under particles/, without ".png"
  int size;          // square, in pixels
  void (*draw)(void* cairo, int size);
};

const std::vector<TextureRecipe>& textureTable();

// Draws `recipe` and writes it to `path`; false if cairo cannot write the file.
bool writeTexture(const TextureRecipe& recipe, const std::string& path);

}  // namespace particles
