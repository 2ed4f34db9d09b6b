/*
 * Turns a finished cairo drawing into straight-alpha pixels and moves such pixels to and from PNG
 * files. fromSurface first divides the alpha back out of the colours, then gives faint pixels the
 * colour of nearby paint while leaving their alpha alone. The second pass weights straight colours
 * by alpha, so it has to follow the first.
 */
#include "pixels.h"

#include <png.h>

namespace art {

namespace {

Pixels unpremultiplied(cairo_surface_t* surface) {
  // Drawing that cairo still holds back must reach the image memory before it is read directly.
  cairo_surface_flush(surface);
  Pixels p;
  p.w = cairo_image_surface_get_width(surface);
  p.h = cairo_image_surface_get_height(surface);
  p.rgba.resize(size_t(p.w) * p.h * 4);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < p.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < p.w; ++x) {
      const uint32_t px = row[x];
      const uint32_t a = px >> 24;
      uint8_t* out = p.rgba.data() + (size_t(y) * p.w + x) * 4;
      for (int k = 0; k < 3; ++k) {
        const uint32_t c = (px >> (16 - 8 * k)) & 0xff;
        // Adding a / 2 rounds to the nearest value: c = 50 at a = 100 gives (12750 + 50) / 100 =
        // 128. Zero alpha has no colour to recover and would divide by zero.
        out[k] = a == 0 ? 0 : uint8_t((c * 255 + a / 2) / a);
      }
      out[3] = uint8_t(a);
    }
  }
  return p;
}

// Below this coverage a pixel's colour is mostly rounding: cairo keeps it premultiplied.
constexpr uint32_t kFaint = 64;

// Transparent and faint pixels take the coverage-weighted colour of the pixels around
// them, so filtering between them and the paint beside them blends no black (nor the
// rounding of a faint pixel) in.
void bleedIntoEdges(Pixels& p) {
  // Reading from a copy keeps a pixel recoloured here from feeding its neighbours later in the
  // scan.
  const Pixels painted = p;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      if (painted.at(x, y)[3] >= kFaint) continue;
      uint32_t sum[3] = {0, 0, 0}, weight = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h) continue;
          const uint8_t* n = painted.at(nx, ny);
          for (int k = 0; k < 3; ++k) sum[k] += uint32_t(n[k]) * n[3];
          weight += n[3];
        }
      }
      // Nothing in the 3x3 block has any coverage, so the pixel stays transparent black.
      if (weight == 0) continue;
      uint8_t* out = p.rgba.data() + (size_t(y) * p.w + x) * 4;
      for (int k = 0; k < 3; ++k) out[k] = uint8_t((sum[k] + weight / 2) / weight);
    }
  }
}

}  // namespace

Pixels fromSurface(cairo_surface_t* surface) {
  Pixels p = unpremultiplied(surface);
  bleedIntoEdges(p);
  return p;
}

bool writePng(const Pixels& pixels, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(pixels.w);
  image.height = png_uint_32(pixels.h);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.rgba.data(), 0, nullptr) != 0;
}

bool readPng(const std::string& path, Pixels* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Asking for RGBA between the two read calls makes libpng convert whatever the file holds to
  // four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  out->w = int(image.width);
  out->h = int(image.height);
  out->rgba.assign(PNG_IMAGE_SIZE(image), 0);
  const bool ok = png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace art
