// Test support: an image decoder that needs no files. A name like "box_40x20.png" decodes
// to a 40x20 opaque image; names without a size fail, as a missing file would.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "engine/image/image.h"

namespace cradle::testing {

class FakeImages : public engine::ImageDecoder {
 public:
  std::optional<engine::Image> decodeFile(const std::string& path) override {
    ++decodes;
    int w = 0, h = 0;
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto underscore = name.find_last_of('_');
    if (underscore == std::string::npos ||
        std::sscanf(name.c_str() + underscore + 1, "%dx%d", &w, &h) != 2) {
      return std::nullopt;
    }
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return image;
  }
  std::optional<engine::Image> decodeMemory(const std::uint8_t*, std::size_t) override {
    return std::nullopt;
  }
  int decodes = 0;
};

}  // namespace cradle::testing
