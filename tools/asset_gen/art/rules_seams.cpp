// Face overlays as the window shows them: the view scales the frame (0.78 at 600x800) and
// filters each texture with straight alpha, blending the colours of the texels around a
// pixel regardless of how much each one covers. A transparent texel that is black darkens
// the half-covered pixels beside paint, and paint that matches the face beneath it (a
// patch of skin on skin) shows only as the outline of its edges. Either draws a seam.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "rules.h"

namespace rules {

namespace {

// Filtered colour errors above this show as a line on the face; finer ones are the
// rounding of faint antialiased edges.
constexpr double kSeamLevels = 4;

struct Texel {
  int dx, dy;
};
// A pixel halfway between two texels, and one amid four: where filtering mixes most.
const std::vector<std::vector<Texel>> kFootprints = {
    {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

// How far the straight-alpha filtered overlay lands from the correct (coverage-weighted)
// one at the footprint anchored at (x, y), in colour levels. Both let the same share of
// the face through, so the face drops out of the difference.
double filterError(const Png& overlay, int x, int y, const std::vector<Texel>& footprint) {
  const double n = double(footprint.size());
  double alpha = 0, straight[3] = {0, 0, 0}, weighted[3] = {0, 0, 0};
  for (const Texel& t : footprint) {
    const uint8_t* o = overlay.at(x + t.dx, y + t.dy);
    alpha += o[3] / 255.0 / n;
    for (int k = 0; k < 3; ++k) {
      straight[k] += o[k] / n;
      weighted[k] += o[k] * (o[3] / 255.0) / n;
    }
  }
  double worst = 0;
  for (int k = 0; k < 3; ++k) {
    worst = std::max(worst, std::abs(straight[k] * alpha - weighted[k]));
  }
  return worst;
}

bool faceOpaqueAt(const Png& face, int x, int y, const std::vector<Texel>& footprint) {
  return std::all_of(footprint.begin(), footprint.end(),
                     [&](const Texel& t) { return face.alpha(x + t.dx, y + t.dy) == 255; });
}

double worstFilterError(const Png& face, const Png& overlay) {
  double worst = 0;
  for (int y = 0; y + 1 < overlay.h; ++y) {
    for (int x = 0; x + 1 < overlay.w; ++x) {
      for (const auto& footprint : kFootprints) {
        if (!faceOpaqueAt(face, x, y, footprint)) continue;
        worst = std::max(worst, filterError(overlay, x, y, footprint));
      }
    }
  }
  return worst;
}

// Opaque overlay pixels the eye cannot tell from the face under them.
int hiddenPaint(const Png& face, const Png& overlay) {
  int hidden = 0;
  for (int y = 0; y < overlay.h; ++y) {
    for (int x = 0; x < overlay.w; ++x) {
      const uint8_t* o = overlay.at(x, y);
      const uint8_t* f = face.at(x, y);
      if (o[3] != 255 || f[3] != 255) continue;
      hidden +=
          std::abs(o[0] - f[0]) <= 2 && std::abs(o[1] - f[1]) <= 2 && std::abs(o[2] - f[2]) <= 2;
    }
  }
  return hidden;
}

}  // namespace

void checkSeams() {
  for (const FaceSet& set : faceSets()) {
    const Png face = need(set.face);
    for (const std::string& name : set.overlays) {
      const Png overlay = need(name);
      if (!face.ok || !overlay.ok || face.w != overlay.w || face.h != overlay.h) continue;
      const double error = worstFilterError(face, overlay);
      if (error > kSeamLevels) {
        fail(name + " darkens the face where it is filtered (" + std::to_string(int(error)) +
             " levels): its transparent pixels must carry the colour of the paint beside them");
      }
      const int hidden = hiddenPaint(face, overlay);
      if (hidden > 0) {
        fail(name + " paints " + std::to_string(hidden) +
             " pixels in the face's own colour: " + "their edges show as a seam");
      }
    }
  }
}

}  // namespace rules
