// Progress a child can see: every picture a rubbing, wiping or rinsing step fades is still
// plainly there at a low opacity, composed as the game shows it at that moment: the scene
// behind it, and in front of it whatever else shows then (the water the spray brings, the
// tissue in the hand). A step counts to its end long after the eye stops seeing dirt, so a
// layer that vanishes early leaves the child rubbing at nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "rules.h"

namespace rules {

namespace {

// The opacity a fading layer must still show at, and how clearly (mean colour levels of
// change over its painted pixels, the largest channel of each).
constexpr int kLowOpacity = 32;
constexpr double kPlainLevels = 10;

struct Placed {
  std::string file;
  double x, y;  // design point of the centre, y up
  int opacity = 255;
};

struct FadingLayer {
  std::string what;           // the step, for the message
  Placed layer;               // shown at kLowOpacity
  std::vector<Placed> below;  // drawn first, background first
  std::vector<Placed> above;  // drawn over it
};

const Placed kL1[] = {{"L1_bg.png", 384, 512},          {"L1_body.png", 371.02, 449.10},
                      {"L1_face.png", 372.02, 706.68},  {"L1_cloth.png", 370.02, 488.04},
                      {"L1_eye_1.png", 372.02, 706.68}, {"L1_lips_01.png", 372.02, 706.68}};
const Placed kL2[] = {{"L2_bg.png", 384, 512},
                      {"L2_body.png", 390, 430},
                      {"L2_face.png", 390.99, 721.66},
                      {"L2_eye_1.png", 390.99, 721.66},
                      {"L2_lips_01.png", 390.99, 721.66}};
const Placed kL3[] = {{"L3_bg.png", 384, 512},         {"L3_bathtub_01.png", 384, 356},
                      {"L3_bathtub_02.png", 384, 356}, {"L2_body.png", 390, 360},
                      {"L2_face.png", 388, 653},       {"L2_eye_1.png", 388, 653},
                      {"L2_lips_01.png", 388, 653},    {"durty_hair.png", 389.99, 660.76}};
const Placed kL5[] = {{"L5_bg.png", 384, 512}};
const Placed kL6[] = {{"L6_bg.png", 384, 512},
                      {"L2_body.png", 383.00, 422.15},
                      {"L2_face.png", 381.00, 707.68},
                      {"sit_belt.png", 384, 424.14}};

template <size_t N>
std::vector<Placed> scene(const Placed (&base)[N], std::vector<Placed> more = {}) {
  std::vector<Placed> out(base, base + N);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

std::vector<FadingLayer> fadingLayers() {
  std::vector<Placed> l3_clean(std::begin(kL3), std::end(kL3) - 1);  // the hair combed
  return {
      {"level 1: the tissue on a food stain",
       {"L1_food_durty.png", 372.02, 587.88},
       scene(kL1),
       {{"L1_Tissue_Paper.png", 372.02, 588}}},
      {"level 2: the cream rubbed in", {"L2_body_crim.png", 390.98, 440.11}, scene(kL2), {}},
      {"level 3: the soap's foam rinsed off", {"L3_body_mask.png", 393.98, 445.11}, scene(kL3), {}},
      {"level 3: the hair cream's foam rinsed off",
       {"L3_hair_mask.png", 385, 713.67},
       scene(kL3),
       {}},
      {"level 3: the dirty hair combed", {"durty_hair.png", 389.99, 660.76}, l3_clean, {}},
      {"level 3: a drop dried by the towel", {"water.png", 339.07, 677.73}, scene(kL3), {}},
      {"level 5: a pane's dirt under the spray's water",
       {"L5_dirty_glass_01.png", 209.29, 891.38},
       scene(kL5, {{"L5_dirty_glass_01_01.png", 209.29, 891.38}}),
       {{"L5_water.png", 209.29, 891.38, 255 - kLowOpacity}}},
      {"level 5: a pane's water wiped by the towel",
       {"L5_water.png", 209.29, 891.38},
       scene(kL5, {{"L5_dirty_glass_01_01.png", 209.29, 891.38}}),
       {}},
      {"level 5: the table's dust dried", {"L5_dirty_table.png", 123.43, 310.33}, scene(kL5), {}},
      {"level 5: the floor vacuumed", {"L5_floor_dirty_01.png", 297.14, 345.27}, scene(kL5), {}},
      {"level 6: a spot of dust blown away", {"L6_dust_05.png", 373.02, 271.40}, scene(kL6), {}},
  };
}

// A 768x1024 straight-colour canvas, rows top to bottom.
struct Canvas {
  std::vector<double> rgb = std::vector<double>(768 * 1024 * 3, 0);

  void draw(const Png& png, const Placed& p) {
    const int left = int(std::lround(p.x - png.w / 2.0));
    const int top = int(std::lround((1024 - p.y) - png.h / 2.0));
    for (int y = 0; y < png.h; ++y) {
      for (int x = 0; x < png.w; ++x) {
        const int cx = left + x, cy = top + y;
        if (cx < 0 || cy < 0 || cx >= 768 || cy >= 1024) continue;
        const uint8_t* s = png.at(x, y);
        const double a = s[3] / 255.0 * p.opacity / 255.0;
        double* d = &rgb[(size_t(cy) * 768 + cx) * 3];
        for (int k = 0; k < 3; ++k) d[k] = d[k] * (1 - a) + s[k] * a;
      }
    }
  }
};

Canvas compose(const FadingLayer& f, int layer_opacity) {
  Canvas c;
  for (const Placed& p : f.below) c.draw(need(p.file), p);
  Placed layer = f.layer;
  layer.opacity = layer_opacity;
  c.draw(need(layer.file), layer);
  for (const Placed& p : f.above) c.draw(need(p.file), p);
  return c;
}

// Mean change the layer makes over its painted pixels, in colour levels.
double visibleLevels(const FadingLayer& f) {
  const Png layer = need(f.layer.file);
  if (!layer.ok) return 0;
  const Canvas with = compose(f, kLowOpacity), without = compose(f, 0);
  const int left = int(std::lround(f.layer.x - layer.w / 2.0));
  const int top = int(std::lround((1024 - f.layer.y) - layer.h / 2.0));
  double sum = 0;
  int painted = 0;
  for (int y = 0; y < layer.h; ++y) {
    for (int x = 0; x < layer.w; ++x) {
      const int cx = left + x, cy = top + y;
      if (layer.alpha(x, y) < 128 || cx < 0 || cy < 0 || cx >= 768 || cy >= 1024) continue;
      const size_t i = (size_t(cy) * 768 + cx) * 3;
      double most = 0;
      for (int k = 0; k < 3; ++k)
        most = std::max(most, std::abs(with.rgb[i + k] - without.rgb[i + k]));
      sum += most;
      ++painted;
    }
  }
  return painted == 0 ? 0 : sum / painted;
}

}  // namespace

void checkContrast() {
  for (const FadingLayer& f : fadingLayers()) {
    const double levels = visibleLevels(f);
    std::printf("  %5.1f levels at opacity %d: %s\n", levels, kLowOpacity, f.what.c_str());
    if (levels < kPlainLevels) {
      char what[240];
      std::snprintf(what, sizeof what, "%s: %s at opacity %d changes the picture by %.1f levels",
                    f.what.c_str(), f.layer.file.c_str(), kLowOpacity, levels);
      fail(std::string(what) + ", under " + std::to_string(int(kPlainLevels)) + ": not visible");
    }
  }
}

}  // namespace rules
