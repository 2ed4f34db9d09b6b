// Full-screen backgrounds and the big scenery pieces (bathtub, table). Backgrounds are
// drawn in design points (768x1024, origin bottom-left) and are fully opaque.
#include <cmath>

#include "recipes.h"

namespace art {

namespace {

const Colour kWhite{1, 1, 1, 1};

// Switch a full-screen canvas to design points: (0, 0) is the bottom-left corner.
void toDesign(Canvas& c) {
  c.translate(-384, -512);
}

void wallPattern(Canvas& c, const Params& p, double floor_y) {
  const std::string pattern = p.str("pattern", "stripes");
  const Colour ink = p.col("wall2", "white");
  if (pattern == "stripes") {
    for (double x = 0; x < 768; x += 64) {
      c.rrect(x + 16, (1024 + floor_y) / 2, 28, 1024 - floor_y, 0);
      c.fill(withAlpha(ink, 0.5));
    }
  } else if (pattern == "tiles") {
    for (double y = floor_y; y < 1024; y += 64) {
      for (double x = 0; x < 768; x += 64) {
        c.rrect(x + 32, y + 32, 58, 58, 8);
        c.fill(withAlpha(ink, 0.45));
      }
    }
  } else {  // dots or hearts
    for (double y = floor_y + 40; y < 1024; y += 80) {
      for (double x = 20 + std::fmod(y, 160) / 2; x < 768; x += 80) {
        if (pattern == "hearts") {
          c.circle(x - 6, y + 4, 8);
          c.fill(withAlpha(ink, 0.6));
          c.circle(x + 6, y + 4, 8);
          c.fill(withAlpha(ink, 0.6));
          c.poly({{x - 13, y}, {x + 13, y}, {x, y - 14}});
          c.fill(withAlpha(ink, 0.6));
        } else {
          c.circle(x, y, 9);
          c.fill(withAlpha(ink, 0.55));
        }
      }
    }
  }
}

void window(Canvas& c, double x, double y, double w, double h, const Params& p) {
  c.outline(8);
  c.rrect(x, y, w + 24, h + 24, 14);
  c.paint(p.col("frame", "white"));
  c.rrect(x, y, w, h, 6);
  c.fill(p.col("sky", "sky"));
  c.save();
  c.rrect(x, y, w, h, 6);
  c.clipPath();
  c.ellipse(x - w * 0.2, y + h * 0.15, w * 0.22, h * 0.09);
  c.fill(kWhite);
  c.ellipse(x + w * 0.25, y - h * 0.15, w * 0.18, h * 0.07);
  c.fill(kWhite);
  c.circle(x + w * 0.3, y + h * 0.32, std::min(w, h) * 0.12);
  c.fill(p.col("sun", "lemon"));
  c.restore();
  c.poly({{x, y - h / 2}, {x, y + h / 2}}, false);
  c.stroke(p.col("frame", "white"), 10);
  c.poly({{x - w / 2, y}, {x + w / 2, y}}, false);
  c.stroke(p.col("frame", "white"), 10);
}

// The few pieces of furniture the rooms are built from, placed by the manifest.
void feature(Canvas& c, const nlohmann::json& f, const Params& p) {
  const std::string kind = f.at("kind").get<std::string>();
  const double x = f.at("at").at(0), y = f.at("at").at(1);
  const double w = f.value("w", 200.0), h = f.value("h", 200.0);
  const Colour col = p.palette().resolve(f.value("colour", std::string("white")));
  c.outline(6);
  if (kind == "window") {
    window(c, x, y, w, h, p);
  } else if (kind == "rug") {
    c.ellipse(x, y, w / 2, h / 2);
    c.paint(col);
    c.ellipse(x, y, w / 2 - 22, h / 2 - 14);
    c.stroke(lighter(col, 0.5), 6);
  } else if (kind == "seat") {  // high chair cushion or baby seat behind the baby
    c.rrect(x, y, w, h, w * 0.3);
    c.paint(col);
    c.rrect(x, y - h * 0.05, w * 0.8, h * 0.8, w * 0.25);
    c.fill(lighter(col, 0.35));
  } else if (kind == "mat") {
    c.rrect(x, y, w, h, 40);
    c.paint(col);
    c.rrect(x, y, w - 40, h - 40, 30);
    c.stroke(withAlpha(kWhite, 0.8), 6);
  } else if (kind == "shelf") {
    c.rrect(x, y, w, 20, 6);
    c.paint(col);
    c.circle(x - w * 0.25, y + 34, 24);
    c.paint(p.palette().resolve("lemon"));
    c.rrect(x + w * 0.15, y + 40, 44, 60, 10);
    c.paint(p.palette().resolve("rose"));
  } else if (kind == "side_table") {
    c.rrect(x, y + h * 0.35, w, h * 0.18, 10);
    c.paint(col);
    for (int side : {-1, 1}) {
      c.rrect(x + side * w * 0.35, y - h * 0.1, 16, h * 0.75, 6);
      c.paint(darker(col, 0.9));
    }
  } else if (kind == "nail") {  // where the picture frame hangs: a nail and a faint outline
    c.rrect(x, y, w, h, 8);
    c.fill(withAlpha(kWhite, 0.35));
    c.rrect(x, y, w, h, 8);
    c.stroke(withAlpha(darker(col, 0.8), 0.5), 4);
    c.circle(x, y + h / 2 + 22, 7);
    c.paint(p.palette().resolve("silver"));
  } else if (kind == "rack") {  // towel rail
    c.rrect(x, y, w, 14, 7);
    c.paint(p.palette().resolve("silver"));
    c.rrect(x, y - 50, w * 0.5, 100, 10);
    c.paint(col);
  } else if (kind == "plant") {
    c.rrect(x, y - h * 0.3, w * 0.5, h * 0.4, 10);
    c.paint(p.palette().resolve("terracotta"));
    for (int k = -2; k <= 2; ++k) {
      c.ellipse(x + k * w * 0.12, y + h * 0.1 + (2 - std::abs(k)) * h * 0.08, w * 0.12, h * 0.2);
      c.paint(col);
    }
  } else if (kind == "bubbles") {
    Rng rng(f.value("seed", 21));
    for (int i = 0; i < f.value("count", 12); ++i) {
      bubble(c, x + rng.range(-w / 2, w / 2), y + rng.range(-h / 2, h / 2), rng.range(10, 30), col);
    }
  } else if (kind == "cloud") {
    for (int k = -1; k <= 1; ++k) {
      c.circle(x + k * w * 0.3, y + (k == 0 ? h * 0.15 : 0), h * (k == 0 ? 0.5 : 0.38));
      c.fill(col);
    }
  } else if (kind == "stars") {
    Rng rng(f.value("seed", 23));
    for (int i = 0; i < f.value("count", 20); ++i) {
      sparkle(c, x + rng.range(-w / 2, w / 2), y + rng.range(-h / 2, h / 2), rng.range(8, 16), col);
    }
  } else {
    throw std::runtime_error("unknown feature " + kind);
  }
}

// A room: wall with a pattern, a floor with boards or tiles, then the listed features.
void room(Canvas& c, const Params& p) {
  toDesign(c);
  const double floor_y = p.num("floor_y", 330);
  c.rrect(384, 512, 768, 1024, 0);
  c.fill(p.col("wall", "blush"));
  wallPattern(c, p, floor_y);
  c.rrect(384, floor_y / 2, 768, floor_y, 0);
  c.fill(p.col("floor", "wood"));
  for (double y = floor_y - 60; y > 0; y -= 60) {
    c.poly({{0, y}, {768, y}}, false);
    c.stroke(darker(p.col("floor", "wood"), 0.9), 3);
  }
  c.rrect(384, floor_y, 768, 18, 0);
  c.fill(p.col("skirting", "white"));
  if (p.json().contains("features")) {
    for (const auto& f : p.json().at("features")) feature(c, f, p);
  }
}

void sky(Canvas& c, const Params& p) {
  toDesign(c);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1024);
  const Colour lo = p.col("low", "blush"), hi = p.col("high", "sky");
  cairo_pattern_add_color_stop_rgb(g, 0, lo.r, lo.g, lo.b);
  cairo_pattern_add_color_stop_rgb(g, 1, hi.r, hi.g, hi.b);
  cairo_rectangle(c.raw(), 0, 0, 768, 1024);
  cairo_set_source(c.raw(), g);
  cairo_fill(c.raw());
  cairo_pattern_destroy(g);
  const char* bands[] = {"rose", "peach", "lemon", "mint", "sky", "lilac"};
  for (int k = 0; k < 6; ++k) {
    c.newPath();
    c.arc(384, -200, 760 - k * 34, 20, 160);
    c.stroke(withAlpha(p.palette().resolve(bands[k]), 0.55), 34);
  }
  if (p.json().contains("features")) {
    for (const auto& f : p.json().at("features")) feature(c, f, p);
  }
}

// Rays behind the level-complete frame.
void sunburst(Canvas& c, const Params& p) {
  c.rrect(0, 0, c.width(), c.height(), 0);
  c.fill(p.col("colour", "lemon"));
  for (int k = 0; k < 24; k += 2) {
    const double a0 = k * 15 * kPi / 180, a1 = (k + 1) * 15 * kPi / 180;
    c.poly({{0, 0},
            {std::cos(a0) * 1400, std::sin(a0) * 1400},
            {std::cos(a1) * 1400, std::sin(a1) * 1400}});
    c.fill(withAlpha(p.col("ray", "white"), 0.45));
  }
  feature(c,
          {{"kind", "stars"},
           {"at", {0, 0}},
           {"w", 740},
           {"h", 1000},
           {"colour", "white"},
           {"count", 30}},
          p);
}

// Bathtub, in the four layers the bath scene stacks around the baby.
void bathtub(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "white");
  const Colour water = p.col("water", "water");
  const Pt rim = p.pt("rim", {0, 44});  // centre of the rim ellipse
  const double rx = p.num("rx", 300), ry = p.num("ry", 52);
  const std::string layer = p.str("layer", "front");
  c.outline(6);
  if (layer == "back") {
    c.ellipse(rim.x, rim.y, rx, ry);
    c.paint(col);
    c.ellipse(rim.x, rim.y, rx - 22, ry - 12);
    c.fill(darker(col, 0.85));
  } else if (layer == "water") {
    c.ellipse(rim.x, rim.y - 8, rx - 26, ry - 18);
    c.fill(withAlpha(water, 0.9));
    Rng rng(31);
    for (int i = 0; i < 14; ++i) {
      const double a = rng.range(10, 170) * kPi / 180;
      c.circle(rim.x + std::cos(a) * (rx - 40), rim.y + std::sin(a) * (ry - 20), rng.range(16, 26));
      c.paint(p.col("foam", "white"));
    }
  } else if (layer == "front") {
    const double bottom = c.bottom() + 24;
    c.newPath();
    c.moveTo(rim.x - rx, rim.y);
    c.curveTo(rim.x - rx * 0.5, rim.y - ry * 1.3, rim.x + rx * 0.5, rim.y - ry * 1.3, rim.x + rx,
              rim.y);
    c.curveTo(rim.x + rx, bottom + 40, rim.x + rx * 0.8, bottom, rim.x + rx * 0.6, bottom);
    c.lineTo(rim.x - rx * 0.6, bottom);
    c.curveTo(rim.x - rx * 0.8, bottom, rim.x - rx, bottom + 40, rim.x - rx, rim.y);
    c.closePath();
    c.paint(col);
    for (int side : {-1, 1}) {
      c.ellipse(rim.x + side * rx * 0.55, bottom - 2, 30, 22);
      c.paint(p.col("feet", "lemon"));
    }
    c.ellipse(rim.x - rx * 0.45, rim.y - ry * 1.6, 40, 18);
    c.fill(withAlpha(kWhite, 0.8));
  } else {  // "rim": the front lip and bubbles spilling over it
    c.newPath();
    c.moveTo(rim.x - rx, rim.y);
    c.curveTo(rim.x - rx * 0.5, rim.y - ry * 1.3, rim.x + rx * 0.5, rim.y - ry * 1.3, rim.x + rx,
              rim.y);
    c.stroke(darker(col, 0.8), 26);
    c.newPath();
    c.moveTo(rim.x - rx, rim.y);
    c.curveTo(rim.x - rx * 0.5, rim.y - ry * 1.3, rim.x + rx * 0.5, rim.y - ry * 1.3, rim.x + rx,
              rim.y);
    c.stroke(lighter(p.col("colour", "white"), 0.5), 16);
    Rng rng(37);
    for (int i = 0; i < 10; ++i) {
      const double t = rng.range(0.05, 0.95), x = rim.x - rx + t * 2 * rx;
      const double y = rim.y - ry * 0.95 * std::sin(t * kPi);
      if (std::abs(x - rim.x) < rx * 0.3) continue;  // keep the baby's tummy clear
      c.circle(x, y + 8, rng.range(14, 24));
      c.paint(p.col("foam", "white"));
    }
  }
}

// The dining table: a top in perspective, an apron and legs. Points are canvas units.
std::vector<Pt> tableTop(const Params& p, double grow) {
  const double back_y = p.num("back_y", 226), front_y = p.num("front_y", 56);
  const double back_w = p.num("back_w", 560) + grow, front_w = p.num("front_w", 690) + grow;
  return {{-back_w / 2, back_y + grow * 0.2},
          {back_w / 2, back_y + grow * 0.2},
          {front_w / 2, front_y - grow * 0.2},
          {-front_w / 2, front_y - grow * 0.2}};
}

void table(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "wood");
  const auto top = tableTop(p, 0);
  c.outline(6);
  for (int side : {-1, 1}) {
    c.rrect(side * 290, -120, 34, 330, 10);
    c.paint(darker(col, 0.85));
  }
  c.rrect(0, top[3].y - 24, top[2].x * 2, 48, 10);
  c.paint(darker(col, 0.9));
  c.poly(top);
  c.paint(col);
}

void tableCloth(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "rose");
  const bool folded = p.flag("folded");
  c.outline(5);
  if (folded) {
    for (int k = 2; k >= 0; --k) {
      c.rrect(k * 6 - 6, -30 + k * 26, c.width() * 0.8, 34, 10);
      c.paint(col);
      for (int s = -3; s <= 3; ++s) {
        c.rrect(k * 6 - 6 + s * 14, -30 + k * 26, 6, 30, 2);
        c.fill(withAlpha(kWhite, 0.6));
      }
    }
    return;
  }
  // Laid on the table: the top, then a scalloped drape over the front edge.
  const Pt offset = p.pt("table_at", {0, -25});
  c.save();
  c.translate(offset.x, offset.y);
  auto top = tableTop(p, 24);
  const double drape = p.num("drape", 90);
  std::vector<Pt> shape = top;
  c.poly(shape);
  c.paint(col);
  c.newPath();
  c.moveTo(top[3].x, top[3].y);
  c.lineTo(top[2].x, top[2].y);
  c.lineTo(top[2].x - 6, top[2].y - drape);
  const int scallops = 10;
  const double step = (top[2].x - top[3].x) / scallops;
  for (int k = 0; k < scallops; ++k) {
    const double x0 = top[2].x - k * step;
    c.curveTo(x0 - step * 0.2, top[2].y - drape - 26, x0 - step * 0.8, top[2].y - drape - 26,
              x0 - step, top[2].y - drape);
  }
  c.closePath();
  c.paint(col);
  c.save();
  c.poly(shape);
  c.clipPath();
  for (double x = -400; x < 400; x += 60) {
    c.poly({{x, -100}, {x + 20, 400}}, false);
    c.stroke(withAlpha(kWhite, 0.45), 22);
  }
  c.restore();
  c.restore();
}

}  // namespace

void addSceneRecipes(RecipeBook& book) {
  book["room"] = room;
  book["sky"] = sky;
  book["sunburst"] = sunburst;
  book["bathtub"] = bathtub;
  book["table"] = table;
  book["table_cloth"] = tableCloth;
}

}  // namespace art
