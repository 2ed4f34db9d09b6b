// gen_icon [--manifest FILE] OUTDIR: the application icon, the baby's face on a rose tile, as PNGs
// at the sizes desktops and browsers ask for (icon-N.png), a maskable one whose face keeps inside
// the central safe circle (icon-maskable-N.png), and a scalable SVG (icon.svg). Small sizes get a
// bolder face with no outlines or highlights, so it still reads at 16 px.
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "canvas.h"
#include "palette.h"
#include "pixels.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
constexpr int kMaskableSizes[] = {192, 512};

struct Look {
  art::Colour tile, tile_edge, skin, hair, cheek, ink, white;
};

Look readLook(const std::string& manifest_path) {
  std::ifstream in(manifest_path);
  if (!in) throw std::runtime_error("cannot read " + manifest_path);
  const nlohmann::json manifest = nlohmann::json::parse(in);
  art::Palette palette;
  for (const auto& [name, value] : manifest.at("palette").items()) {
    palette.set(name, value.get<std::string>());
  }
  auto c = [&](const char* name) { return palette.resolve(name); };
  return {c("rose"), c("blush"), c("skin"), c("hair"), c("cheek"), c("ink"), c("white")};
}

// In units of a 100x100 tile centred on the origin, y up. `bold` is the small-size face.
void drawFace(art::Canvas& c, const Look& k, bool bold) {
  const double r = bold ? 40 : 36;
  c.outline(bold ? 0 : 2.5);
  // Hair first, peeking out above the head, then the head over it.
  c.ellipse(0, r * 0.55, r * 0.78, r * 0.55);
  if (bold)
    c.fill(k.hair);
  else
    c.paint(k.hair);
  c.circle(0, -4, r);
  if (bold)
    c.fill(k.skin);
  else
    c.paint(k.skin);
  // The curl on the forehead.
  c.newPath();
  c.arc(3, r - 10, bold ? 8 : 7, 200, 520);
  c.stroke(k.hair, bold ? 6 : 4.5);
  // Eyes, cheeks, smile.
  const double eye_dx = r * (bold ? 0.42 : 0.38), eye_y = bold ? 0 : -2, eye_r = bold ? 9 : 5.6;
  for (double side : {-1.0, 1.0}) {
    c.ellipse(side * r * 0.66, -16, bold ? 6 : 7.5, 5);
    c.fill(art::withAlpha(k.cheek, bold ? 0.8 : 0.75));
    c.circle(side * eye_dx, eye_y, eye_r);
    c.fill(k.ink);
    if (!bold) {
      c.circle(side * eye_dx + 1.8, eye_y + 2, 1.9);
      c.fill(k.white);
    }
  }
  c.newPath();
  c.arcBack(0, bold ? -12 : -14, bold ? 14 : 11, -25, -155);
  c.stroke(k.ink, bold ? 7.5 : 3.5);
}

// The tile: a rounded square for desktops; the whole square for a maskable icon, which the
// launcher crops to its own shape, with the face scaled into the safe circle (80 %).
void drawIcon(cairo_t* cr, int size, const Look& k, bool maskable) {
  art::Canvas c(cr, size, size, 100, 100);
  const bool bold = size <= 32;
  if (maskable) {
    c.fillAll(k.tile);
    c.scale(0.72, 0.72);
  } else {
    c.rrect(0, 0, bold ? 100 : 94, bold ? 100 : 94, bold ? 18 : 22);
    c.fill(k.tile);
    if (!bold) {
      c.rrect(0, 0, 94, 94, 22);
      c.stroke(k.tile_edge, 2);
    }
  }
  drawFace(c, k, bold);
}

void writePng(int size, const Look& look, bool maskable, const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  drawIcon(cr, size, look, maskable);
  cairo_destroy(cr);
  const bool ok = art::writePng(art::fromSurface(surface), path.string());
  cairo_surface_destroy(surface);
  if (!ok) throw std::runtime_error("cannot write " + path.string());
}

void writeSvg(const Look& look, const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_svg_surface_create(path.string().c_str(), 512, 512);
  cairo_t* cr = cairo_create(surface);
  drawIcon(cr, 512, look, false);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  const bool given = argc == 4 && std::string(argv[1]) == "--manifest";
  const std::string manifest = given ? argv[2] : ART_DEFAULT_MANIFEST;
  if (argc != 2 && !given) {
    std::fprintf(stderr, "usage: gen_icon [--manifest FILE] OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[argc - 1];
  try {
    const Look look = readLook(manifest);
    std::filesystem::create_directories(out);
    for (int size : kSizes)
      writePng(size, look, false, out / ("icon-" + std::to_string(size) + ".png"));
    for (int size : kMaskableSizes) {
      writePng(size, look, true, out / ("icon-maskable-" + std::to_string(size) + ".png"));
    }
    writeSvg(look, out / "icon.svg");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_icon: %s\n", e.what());
    return 1;
  }
  std::printf("gen_icon: wrote the icons to %s\n", out.string().c_str());
  return 0;
}
