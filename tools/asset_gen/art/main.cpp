// gen_art [--manifest FILE] OUTDIR: draws every image the manifest lists and writes it
// to OUTDIR under its exact name. The whole manifest is checked before anything is
// written, so a mistake never leaves half a pack behind.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "palette.h"
#include "params.h"
#include "pixels.h"
#include "recipes.h"

namespace {

using nlohmann::json;

struct Image {
  std::string name;
  int width = 0, height = 0;
  art::Recipe recipe = nullptr;
  json look;
};

// A look may name a shared block ("baby": "L1") whose keys it inherits, so the face and
// every overlay of one baby agree on where the eyes and mouth are.
json resolveLook(const json& entry, const json& shared) {
  json look = json::object();
  if (entry.contains("use")) {
    for (const auto& block : entry.at("use")) look.update(shared.at(block.get<std::string>()));
  }
  if (entry.contains("look")) look.update(entry.at("look"));
  return look;
}

std::vector<Image> readImages(const json& manifest) {
  std::vector<Image> images;
  std::set<std::string> seen;
  const json shared = manifest.value("shared", json::object());
  for (const auto& entry : manifest.at("images")) {
    Image img;
    img.name = entry.at("name").get<std::string>();
    if (!seen.insert(img.name).second) throw std::runtime_error("duplicate image " + img.name);
    img.width = entry.at("size").at(0).get<int>();
    img.height = entry.at("size").at(1).get<int>();
    if (img.width <= 0 || img.height <= 0) throw std::runtime_error(img.name + ": bad size");
    const auto recipe = entry.at("recipe").get<std::string>();
    const auto& book = art::recipeBook();
    auto it = book.find(recipe);
    if (it == book.end()) throw std::runtime_error(img.name + ": unknown recipe " + recipe);
    img.recipe = it->second;
    img.look = resolveLook(entry, shared);
    images.push_back(std::move(img));
  }
  return images;
}

art::Palette readPalette(const json& manifest) {
  art::Palette palette;
  for (const auto& [name, value] : manifest.at("palette").items()) {
    palette.set(name, value.get<std::string>());
  }
  return palette;
}

cairo_surface_t* render(const Image& img, const art::Palette& palette) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
  cairo_t* cr = cairo_create(surface);
  try {
    art::Params params(img.look, palette);
    // "ref" draws a picture made for another size; "view" [x, y, w, h] frames part of it.
    art::Pt ref = params.pt("ref", {double(img.width), double(img.height)});
    art::Pt centre{0, 0};
    if (params.has("view")) {
      const auto& v = params.json().at("view");
      centre = {v.at(0).get<double>(), v.at(1).get<double>()};
      ref = {v.at(2).get<double>(), v.at(3).get<double>()};
    }
    art::Canvas canvas(cr, img.width, img.height, ref.x, ref.y, centre.x, centre.y);
    img.recipe(canvas, params);
  } catch (const std::exception& e) {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    throw std::runtime_error(img.name + ": " + e.what());
  }
  cairo_destroy(cr);
  return surface;
}

void write(cairo_surface_t* surface, const std::filesystem::path& path) {
  if (!art::writePng(art::fromSurface(surface), path.string())) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifest_path = ART_DEFAULT_MANIFEST;
  std::string out_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--manifest" && i + 1 < argc) {
      manifest_path = argv[++i];
    } else {
      out_dir = arg;
    }
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: gen_art [--manifest FILE] OUTDIR\n");
    return 2;
  }
  try {
    std::ifstream in(manifest_path);
    if (!in) throw std::runtime_error("cannot read " + manifest_path);
    const json manifest = json::parse(in);
    const art::Palette palette = readPalette(manifest);
    const std::vector<Image> images = readImages(manifest);
    std::vector<cairo_surface_t*> drawn;
    for (const auto& img : images) drawn.push_back(render(img, palette));
    std::filesystem::create_directories(out_dir);
    for (size_t i = 0; i < images.size(); ++i) {
      write(drawn[i], std::filesystem::path(out_dir) / images[i].name);
      cairo_surface_destroy(drawn[i]);
    }
    std::printf("gen_art: wrote %zu images to %s\n", images.size(), out_dir.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_art: %s\n", e.what());
    return 1;
  }
  return 0;
}
