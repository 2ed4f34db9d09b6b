// art_rules_check ASSETS: checks the committed pack against the rules the game relies on
// (see docs/assets.md): opaque full-screen backgrounds, face overlays on their face's
// canvas, a blink that closes and opens, moving lips, icon sizes, fading pictures with
// enough in them to see the fade, drop zones a child's finger finds (rules_targets.cpp)
// and face overlays without seams (rules_seams.cpp). Prints every broken rule.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "rules.h"

namespace {

using rules::fail;
using rules::need;
using rules::Png;

double coverage(const Png& png) {
  size_t seen = 0;
  for (size_t i = 3; i < png.rgba.size(); i += 4) seen += png.rgba[i] > 128;
  return png.rgba.empty() ? 0 : double(seen) / (png.rgba.size() / 4);
}

// The frame with its bleed: wide enough for a 21:9 window and tall enough for a phone of
// about 9:20.5 around the 768x1024 frame, within the engine's 4 Mpx image limit.
constexpr int kBleedW = 2392, kBleedH = 1752;

bool opaqueRows(const Png& png, int from, int to) {
  for (size_t i = size_t(from) * png.w * 4 + 3; i < size_t(to) * png.w * 4; i += 4) {
    if (png.rgba[i] != 255) return false;
  }
  return true;
}

bool clearRows(const Png& png, int from, int to) {
  for (size_t i = size_t(from) * png.w * 4 + 3; i < size_t(to) * png.w * 4; i += 4) {
    if (png.rgba[i] != 0) return false;
  }
  return true;
}

void checkBackgrounds() {
  for (const char* name : {"mainscreen_bg.png", "levelscreen_bg.png", "L1_bg.png", "L2_bg.png",
                           "L3_bg.png", "L4_bg.png", "L5_bg.png", "L6_bg.png", "lc_bg.png"}) {
    const Png png = need(name);
    if (!png.ok) continue;
    if (png.w != kBleedW || png.h != kBleedH) {
      fail(std::string(name) + " is not " + std::to_string(kBleedW) + "x" +
           std::to_string(kBleedH) + " (the frame and its bleed)");
    } else if (!opaqueRows(png, 0, png.h)) {
      fail(std::string(name) + " is not opaque");
    }
  }
  // Centred at y 85: the bar's 170 in the frame, clear above, and opaque down to the bottom
  // edge of the tallest window and out to both sides of the widest.
  const Png panel = need("Panal.png");
  const int below = (kBleedH - 1024) / 2;
  if (!panel.ok) return;
  if (panel.w != kBleedW || panel.h != 170 + 2 * below) {
    fail("Panal.png is not " + std::to_string(kBleedW) + "x" + std::to_string(170 + 2 * below));
  } else if (!opaqueRows(panel, below + 30, panel.h)) {
    fail("Panal.png's bar does not reach the window's sides and bottom edge");
  } else if (!clearRows(panel, 0, below)) {
    fail("Panal.png paints above the bar, over the scene");
  }
}

// Overlays the game places at their face's point must share the face's canvas.
void checkOverlays() {
  for (const rules::FaceSet& f : rules::faceSets()) {
    const Png face = need(f.face);
    for (const std::string& name : f.overlays) {
      const Png o = need(name);
      if (face.ok && o.ok && (o.w != face.w || o.h != face.h)) {
        fail(name + " does not share the canvas of " + f.face);
      }
    }
  }
}

double paintedPixels(const Png& png) {
  return coverage(png) * png.w * png.h;
}

// The row (from the top) where the lash line over one eye begins in column `x`: the highest
// dark, opaque pixel between rows `top` and `bottom`; -1 where the column has none.
int lashRow(const Png& png, int x, int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    const uint8_t* p = png.at(x, y);
    if (p[3] > 160 && std::max({p[0], p[1], p[2]}) < 110) return y;
  }
  return -1;
}

// An open eye's lash line must be a round arch, level or lifted at the nose: one that dips
// towards the nose reads as a frown. Each half of the canvas holds one eye; its inner end is
// the one nearer the middle.
void checkLashLine(const std::string& name, const Png& png) {
  for (int side : {0, 1}) {
    const int x0 = side == 0 ? 0 : png.w / 2, x1 = side == 0 ? png.w / 2 : png.w;
    std::vector<std::pair<int, int>> line;  // column, row
    for (int x = x0; x < x1; ++x) {
      const int row = lashRow(png, x, 0, png.h);
      if (row >= 0) line.emplace_back(x, row);
    }
    if (line.size() < 10) {
      fail(name + " shows no open eye on its " + (side == 0 ? "left" : "right"));
      continue;
    }
    auto meanRow = [&](double from, double to) {
      const std::size_t a = std::size_t(from * double(line.size()));
      const std::size_t b = std::max(a + 1, std::size_t(to * double(line.size())));
      double sum = 0;
      for (std::size_t i = a; i < b; ++i) sum += line[i].second;
      return sum / double(b - a);
    };
    const double left = meanRow(0.05, 0.2), middle = meanRow(0.4, 0.6), right = meanRow(0.8, 0.95);
    const double inner = side == 0 ? right : left, outer = side == 0 ? left : right;
    if (inner > outer + 2) fail(name + "'s lash line dips towards the nose: a frown");
    if (middle > std::min(inner, outer) - 4) fail(name + "'s lash line is no round arch");
  }
}

// Frames 1 to 5 each show 0.3 s, over and over. The eyes are wide open at least four
// fifths of the time: four frames are the open eyes, and the one that is not shuts them in a
// soft blink. A lid half down for a frame reads as a glare, two of them as a sleepy baby.
void checkBlink(const std::string& prefix) {
  std::vector<Png> f;
  for (int i = 1; i <= 5; ++i) f.push_back(need(prefix + std::to_string(i) + ".png"));
  if (f[0].rgba != f[4].rgba) fail(prefix + "1 and 5 are not the same open eyes");
  int open_frames = 0;
  const double open = paintedPixels(f[0]);
  for (int i = 0; i < 5; ++i) {
    if (f[i].rgba == f[0].rgba) {
      ++open_frames;
    } else if (paintedPixels(f[i]) > 0.5 * open) {
      fail(prefix + std::to_string(i + 1) + " is neither the open eyes nor shut: a glare");
    }
  }
  if (open_frames < 4) {
    fail(prefix + "1 to 5 show the eyes open " + std::to_string(open_frames) +
         " frames of 5, less than four fifths of the time: sleepy");
  }
  if (open_frames == 5) fail(prefix + "1 to 5 never blink");
  checkLashLine(prefix + "1", f[0]);
}

// Lips frames must differ.
void checkAnimations() {
  for (const std::string prefix : {"L1_eye_", "L2_eye_", "L4_eye_", "mainscreen_eye_"}) {
    checkBlink(prefix);
  }
  const std::vector<std::vector<std::string>> lips = {
      {"L1_lips_01.png", "L1_lips_02.png"}, {"L2_lips_01.png", "L2_lips_02.png", "L2_lips_04.png"}};
  for (const auto& set : lips) {
    for (size_t i = 1; i < set.size(); ++i) {
      if (need(set[0]).rgba == need(set[i]).rgba) fail(set[i] + " does not move the lips");
    }
  }
}

void checkIconSizes() {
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

// A node that shows one picture after another (dirty and clean, two frames of a drink)
// keeps its box only if they share one size: otherwise a swap moves its hit box and the
// picture jumps.
void checkStateSizes() {
  const std::vector<std::vector<std::string>> states = {
      {"L4_bottle.png", "L4_bottle_black.png"},
      {"L4_bowl-.png", "L4_bowl_black.png"},
      {"L4_plate.png", "L4_plate_black.png"},
      {"L4_flower_pot.png", "L4_flower_pot_black.png"},
      {"L4_spoon_01.png", "L4_spoon_01_black.png"},
      {"L4_spoon_02.png", "L4_spoon_02_black.png"},
      {"L1_milk_bottle_01.png", "L1_milk_bottle_02.png"},
  };
  for (const auto& set : states) {
    const Png first = need(set[0]);
    for (size_t i = 1; i < set.size(); ++i) {
      const Png other = need(set[i]);
      if (first.ok && other.ok && (first.w != other.w || first.h != other.h))
        fail(set[i] + " is not the size of " + set[0] + ", which it takes turns with");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: art_rules_check ASSETS [LEVELS]\n");
    return 2;
  }
  rules::setRoot(argv[1]);
  if (argc == 3) rules::setLevelsFolder(argv[2]);
  checkBackgrounds();
  checkOverlays();
  checkAnimations();
  checkIconSizes();
  checkFading();
  checkStateSizes();
  rules::checkHitBoxes();
  rules::checkSeams();
  rules::checkContrast();
  if (rules::failures() == 0) std::printf("pack follows the rules\n");
  return rules::failures() == 0 ? 0 : 1;
}
