// art_rules_check ASSETS: checks the committed pack against the rules the game relies on
// (see docs/assets.md): opaque full-screen backgrounds, face overlays on their face's
// canvas, a blink that closes and opens, moving lips, small hit boxes, icon sizes, and
// fading pictures with enough in them to see the fade. Prints every broken rule.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Png {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // premultiplied ARGB
  bool ok = false;
};

std::string g_root;
int g_failures = 0;

Png load(const std::string& name) {
  Png png;
  cairo_surface_t* s = cairo_image_surface_create_from_png((g_root + "/" + name).c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    png.w = cairo_image_surface_get_width(s);
    png.h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < png.h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
      png.px.insert(png.px.end(), row, row + png.w);
    }
    png.ok = true;
  }
  cairo_surface_destroy(s);
  return png;
}

void fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  ++g_failures;
}

Png need(const std::string& name) {
  Png png = load(name);
  if (!png.ok) fail(name + " cannot be read");
  return png;
}

double coverage(const Png& png) {
  size_t seen = 0;
  for (uint32_t p : png.px) seen += (p >> 24) > 128;
  return png.px.empty() ? 0 : double(seen) / png.px.size();
}

void checkBackgrounds() {
  for (const char* name : {"mainscreen_bg.png", "levelscreen_bg.png", "L1_bg.png", "L2_bg.png",
                           "L3_bg.png", "L4_bg.png", "L5_bg.png", "L6_bg.png", "lc_bg.png"}) {
    const Png png = need(name);
    if (!png.ok) continue;
    if (png.w != 768 || png.h != 1024) fail(std::string(name) + " is not 768x1024");
    for (uint32_t p : png.px) {
      if ((p >> 24) != 255) {
        fail(std::string(name) + " is not opaque");
        break;
      }
    }
  }
  const Png panel = need("Panal.png");
  if (panel.ok && panel.w != 768) fail("Panal.png is not 768 wide");
}

// Overlays the game places at their face's point must share the face's canvas.
void checkOverlays() {
  struct Face {
    const char* face;
    std::vector<std::string> overlays;
  };
  const std::vector<Face> faces = {
      {"L1_face.png",
       {"L1_eye_1.png", "L1_eye_2.png", "L1_eye_3.png", "L1_eye_4.png", "L1_eye_5.png",
        "L1_eye_brow_01.png", "L1_eye_brow_02.png", "L1_lips_01.png", "L1_lips_02.png"}},
      {"L2_face.png",
       {"L2_eye_1.png", "L2_eye_2.png", "L2_eye_3.png", "L2_eye_4.png", "L2_eye_5.png",
        "L2_eye_brow_01.png", "L2_eye_brow_02.png", "L2_lips_01.png", "L2_lips_02.png",
        "L2_lips_04.png"}},
      {"L4_face.png",
       {"L4_eye_1.png", "L4_eye_2.png", "L4_eye_3.png", "L4_eye_4.png", "L4_eye_5.png",
        "L4_eye_brow_01.png", "L4_lips_01.png"}},
      {"mainscreen_charector.png",
       {"mainscreen_eye_1.png", "mainscreen_eye_2.png", "mainscreen_eye_3.png",
        "mainscreen_eye_4.png", "mainscreen_eye_5.png", "mainscreen_eyebrow.png"}},
  };
  for (const Face& f : faces) {
    const Png face = need(f.face);
    for (const std::string& name : f.overlays) {
      const Png o = need(name);
      if (face.ok && o.ok && (o.w != face.w || o.h != face.h)) {
        fail(name + " does not share the canvas of " + f.face);
      }
    }
  }
}

// Frames 1 to 5: open, closing, closed, opening, open; lips frames must differ.
void checkAnimations() {
  for (const std::string prefix : {"L1_eye_", "L2_eye_", "L4_eye_", "mainscreen_eye_"}) {
    std::vector<Png> f;
    for (int i = 1; i <= 5; ++i) f.push_back(need(prefix + std::to_string(i) + ".png"));
    if (f[0].px != f[4].px) fail(prefix + "1 and 5 are not the same open eyes");
    if (f[0].px == f[2].px) fail(prefix + "3 does not close the eyes");
    if (f[1].px == f[0].px || f[1].px == f[2].px) fail(prefix + "2 is not between open and shut");
  }
  const std::vector<std::vector<std::string>> lips = {
      {"L1_lips_01.png", "L1_lips_02.png"}, {"L2_lips_01.png", "L2_lips_02.png", "L2_lips_04.png"}};
  for (const auto& set : lips) {
    for (size_t i = 1; i < set.size(); ++i) {
      if (need(set[0]).px == need(set[i]).px) fail(set[i] + " does not move the lips");
    }
  }
}

void checkSizes() {
  const Png dot = need("pimple_dott.png");
  if (dot.ok && (dot.w > 16 || dot.h > 16)) fail("pimple_dott.png is not a small dot");
  const Png mouth = need("dot_lips.png");
  if (mouth.ok && (mouth.w < 40 || mouth.w > 70 || mouth.h > 40)) {
    fail("dot_lips.png is not about the size of a mouth");
  }
  for (const char* name :
       {"L1_hair_desk.png",       "L1_food_01_desk.png",     "L1_cloth_desk.png",
        "L1_food_02.png",         "L1_Tissue_desk.png",      "L1_milk_bottle_desk.png",
        "L2_diper_desk.png",      "L2_crim_desk.png",        "L2_Socks_desk.png",
        "L2_snot_crim_desk.png",  "L2_Pecifier_desk.png",    "L2_top_desk.png",
        "L2_toy_desk.png",        "L3_toothbrush_desk.png",  "L3_soap_desk.png",
        "L3_hair_crim_desk.png",  "L3_shower_desk.png",      "L3_towel_desk.png",
        "L3_comb_desk.png",       "L4_table_cloth_desk.png", "L4_cloth_desk.png",
        "L4_flower_pot_desk.png", "L4_bottle_desk.png",      "L4_bowl-_desk.png",
        "L4_plate_desk.png",      "L4_spoon_01_desk.png",    "L4_spoon_02_desk.png",
        "L5_vacuum_desk.png",     "L5_frame_desk.png",       "L5_sprey_desk.png",
        "L5_dryer_desk.png",      "L5_towel_desk.png",       "L6_Pecifier_desk.png",
        "L6_Toy_01_desk.png",     "L6_Toy_02_desk.png",      "L6_Glow_01_desk.png",
        "L6_Glow_02_desk.png",    "L6_cap_desk.png",         "L6_milk_bottle_desk.png",
        "L6_dryer_desk.png"}) {
    const Png icon = need(name);
    const int side = std::max(icon.w, icon.h);
    if (icon.ok && (side < 90 || side > 140)) fail(std::string(name) + " is not icon-sized");
  }
}

// What the child fades away must be plainly there to begin with.
void checkFading() {
  for (const char* name :
       {"L1_food_durty.png", "L2_durty.png", "L2_body_crim.png", "L3_body_mask.png",
        "L3_hair_mask.png", "durty_hair.png", "water.png", "L5_dirty_glass_01.png",
        "L5_dirty_glass_02.png", "L5_dirty_glass_03.png", "L5_water.png", "L5_dirty_table.png",
        "L5_floor_dirty_01.png", "L5_floor_dirty_02.png", "L5_floor_dirty_03.png", "L6_dust_01.png",
        "L6_dust_05.png", "L6_dust_09.png"}) {
    const Png png = need(name);
    if (png.ok && coverage(png) < 0.08) fail(std::string(name) + " has too little to see fade");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_rules_check ASSETS\n");
    return 2;
  }
  g_root = argv[1];
  checkBackgrounds();
  checkOverlays();
  checkAnimations();
  checkSizes();
  checkFading();
  if (g_failures == 0) std::printf("pack follows the rules\n");
  return g_failures == 0 ? 0 : 1;
}
