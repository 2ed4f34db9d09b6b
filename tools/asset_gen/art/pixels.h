// Straight (not premultiplied) RGBA8 pictures as the game loads them, and the PNG files
// they are kept in. The game's textures are filtered with straight alpha, so a
// transparent texel's colour shows in the half-covered pixels beside it: the pack writes
// each transparent pixel that borders paint with that paint's colour, never black.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Pixels {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, straight alpha
  const uint8_t* at(int x, int y) const { return rgba.data() + (size_t(y) * w + x) * 4; }
};

// The drawing as straight RGBA, transparent pixels next to paint carrying its colour.
Pixels fromSurface(cairo_surface_t* surface);

bool writePng(const Pixels& pixels, const std::string& path);
bool readPng(const std::string& path, Pixels* out);

}  // namespace art
