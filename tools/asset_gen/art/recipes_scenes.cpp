// Full-screen backgrounds and the big scenery pieces (bathtub, table). Backgrounds are
// drawn in design points (the 768x1024 frame, origin bottom-left) and are fully opaque. Their
// canvas is larger than the frame, which sits at its centre: the room goes on around it
// (more wall above, more floor below, more room to the sides), for windows of other shapes.
#include <cmath>
#include <map>
#include <stdexcept>

#include "recipes.h"

namespace art {

namespace {

const Colour kWhite{1, 1, 1, 1};

// The whole canvas in design points, the frame's and the bleed's around it.
struct Extent {
  double x0, y0, x1, y1;
  double w() const { return x1 - x0; }
  double h() const { return y1 - y0; }
  double cx() const { return (x0 + x1) / 2; }
  double cy() const { return (y0 + y1) / 2; }
};

// Switch a full-screen canvas to design points: (0, 0) is the frame's bottom-left corner.
Extent toDesign(Canvas& c) {
  c.translate(-384, -512);
  return {384 + c.left(), 512 + c.bottom(), 384 + c.right(), 512 + c.top()};
}

// The first step of a pattern repeating every `step` from `origin` at or before `from`, so
// the bleed continues the frame's pattern without a seam.
double firstStep(double origin, double step, double from) {
  return origin + std::floor((from - origin) / step) * step;
}

void wallPattern(Canvas& c, const Params& p, double floor_y, const Extent& e) {
  const std::string pattern = p.str("pattern", "stripes");
  const Colour ink = p.col("wall2", "white");
  if (pattern == "stripes") {
    for (double x = firstStep(0, 64, e.x0 - 44); x < e.x1; x += 64) {
      c.rrect(x + 16, (e.y1 + floor_y) / 2, 28, e.y1 - floor_y, 0);
      c.fill(withAlpha(ink, 0.5));
    }
  } else if (pattern == "tiles") {
    for (double y = floor_y; y < e.y1; y += 64) {
      for (double x = firstStep(0, 64, e.x0 - 64); x < e.x1; x += 64) {
        c.rrect(x + 32, y + 32, 58, 58, 8);
        c.fill(withAlpha(ink, 0.45));
      }
    }
  } else {  // dots or hearts
    for (double y = floor_y + 40; y < e.y1 + 20; y += 80) {
      for (double x = firstStep(20 + std::fmod(y, 160) / 2, 80, e.x0 - 20); x < e.x1 + 20;
           x += 80) {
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

// One piece of furniture or decoration of a room, as the manifest places it.
struct Spot {
  double x, y, w, h;
  Colour col;
  const nlohmann::json& json;
  const Params& p;
  Colour named(const char* name) const { return p.palette().resolve(name); }
};

void rug(Canvas& c, const Spot& s) {
  c.ellipse(s.x, s.y, s.w / 2, s.h / 2);
  c.paint(s.col);
  c.ellipse(s.x, s.y, s.w / 2 - 22, s.h / 2 - 14);
  c.stroke(lighter(s.col, 0.5), 6);
}

// High chair cushion or baby seat behind the baby.
void seat(Canvas& c, const Spot& s) {
  c.rrect(s.x, s.y, s.w, s.h, s.w * 0.3);
  c.paint(s.col);
  c.rrect(s.x, s.y - s.h * 0.05, s.w * 0.8, s.h * 0.8, s.w * 0.25);
  c.fill(lighter(s.col, 0.35));
}

void mat(Canvas& c, const Spot& s) {
  c.rrect(s.x, s.y, s.w, s.h, 40);
  c.paint(s.col);
  c.rrect(s.x, s.y, s.w - 40, s.h - 40, 30);
  c.stroke(withAlpha(kWhite, 0.8), 6);
}

void shelf(Canvas& c, const Spot& s) {
  c.rrect(s.x, s.y, s.w, 20, 6);
  c.paint(s.col);
  c.circle(s.x - s.w * 0.25, s.y + 34, 24);
  c.paint(s.named("lemon"));
  c.rrect(s.x + s.w * 0.15, s.y + 40, 44, 60, 10);
  c.paint(s.named("rose"));
}

void sideTable(Canvas& c, const Spot& s) {
  c.rrect(s.x, s.y + s.h * 0.35, s.w, s.h * 0.18, 10);
  c.paint(s.col);
  for (int side : {-1, 1}) {
    c.rrect(s.x + side * s.w * 0.35, s.y - s.h * 0.1, 16, s.h * 0.75, 6);
    c.paint(darker(s.col, 0.9));
  }
}

// Where the picture frame hangs: a nail and a faint outline.
void nail(Canvas& c, const Spot& s) {
  c.rrect(s.x, s.y, s.w, s.h, 8);
  c.fill(withAlpha(kWhite, 0.35));
  c.rrect(s.x, s.y, s.w, s.h, 8);
  c.stroke(withAlpha(darker(s.col, 0.8), 0.5), 4);
  c.circle(s.x, s.y + s.h / 2 + 22, 7);
  c.paint(s.named("silver"));
}

// Towel rail with a towel.
void rack(Canvas& c, const Spot& s) {
  c.rrect(s.x, s.y, s.w, 14, 7);
  c.paint(s.named("silver"));
  c.rrect(s.x, s.y - 50, s.w * 0.5, 100, 10);
  c.paint(s.col);
}

void plant(Canvas& c, const Spot& s) {
  c.rrect(s.x, s.y - s.h * 0.3, s.w * 0.5, s.h * 0.4, 10);
  c.paint(s.named("terracotta"));
  for (int k = -2; k <= 2; ++k) {
    c.ellipse(s.x + k * s.w * 0.12, s.y + s.h * 0.1 + (2 - std::abs(k)) * s.h * 0.08, s.w * 0.12,
              s.h * 0.2);
    c.paint(s.col);
  }
}

void bubbles(Canvas& c, const Spot& s) {
  Rng rng(s.json.value("seed", 21));
  for (int i = 0; i < s.json.value("count", 12); ++i) {
    bubble(c, s.x + rng.range(-s.w / 2, s.w / 2), s.y + rng.range(-s.h / 2, s.h / 2),
           rng.range(10, 30), s.col);
  }
}

void cloud(Canvas& c, const Spot& s) {
  for (int k = -1; k <= 1; ++k) {
    c.circle(s.x + k * s.w * 0.3, s.y + (k == 0 ? s.h * 0.15 : 0), s.h * (k == 0 ? 0.5 : 0.38));
    c.fill(s.col);
  }
}

void stars(Canvas& c, const Spot& s) {
  Rng rng(s.json.value("seed", 23));
  for (int i = 0; i < s.json.value("count", 20); ++i) {
    sparkle(c, s.x + rng.range(-s.w / 2, s.w / 2), s.y + rng.range(-s.h / 2, s.h / 2),
            rng.range(8, 16), s.col);
  }
}

void windowSpot(Canvas& c, const Spot& s) {
  window(c, s.x, s.y, s.w, s.h, s.p);
}

void feature(Canvas& c, const nlohmann::json& f, const Params& p) {
  using Draw = void (*)(Canvas&, const Spot&);
  static const std::map<std::string, Draw> kinds = {
      {"window", windowSpot}, {"rug", rug},     {"seat", seat},
      {"mat", mat},           {"shelf", shelf}, {"side_table", sideTable},
      {"nail", nail},         {"rack", rack},   {"plant", plant},
      {"bubbles", bubbles},   {"cloud", cloud}, {"stars", stars}};
  const std::string kind = f.at("kind").get<std::string>();
  auto it = kinds.find(kind);
  if (it == kinds.end()) throw std::runtime_error("unknown feature " + kind);
  const Spot spot{f.at("at").at(0),
                  f.at("at").at(1),
                  f.value("w", 200.0),
                  f.value("h", 200.0),
                  p.palette().resolve(f.value("colour", std::string("white"))),
                  f,
                  p};
  c.outline(6);
  it->second(c, spot);
}

// A room: wall with a pattern, a floor with boards or tiles, then the listed features.
void room(Canvas& c, const Params& p) {
  const Extent e = toDesign(c);
  const double floor_y = p.num("floor_y", 330);
  c.rrect(e.cx(), e.cy(), e.w(), e.h(), 0);
  c.fill(p.col("wall", "blush"));
  wallPattern(c, p, floor_y, e);
  c.rrect(e.cx(), (floor_y + e.y0) / 2, e.w(), floor_y - e.y0, 0);
  c.fill(p.col("floor", "wood"));
  for (double y = floor_y - 60; y > e.y0; y -= 60) {
    c.poly({{e.x0, y}, {e.x1, y}}, false);
    c.stroke(darker(p.col("floor", "wood"), 0.9), 3);
  }
  c.rrect(e.cx(), floor_y, e.w(), 18, 0);
  c.fill(p.col("skirting", "white"));
  if (p.json().contains("features")) {
    for (const auto& f : p.json().at("features")) feature(c, f, p);
  }
}

void sky(Canvas& c, const Params& p) {
  const Extent e = toDesign(c);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1024);
  const Colour lo = p.col("low", "blush"), hi = p.col("high", "sky");
  cairo_pattern_add_color_stop_rgb(g, 0, lo.r, lo.g, lo.b);
  cairo_pattern_add_color_stop_rgb(g, 1, hi.r, hi.g, hi.b);
  cairo_rectangle(c.raw(), e.x0, e.y0, e.w(), e.h());
  cairo_set_source(c.raw(), g);  // beyond the frame the ends' colours go on
  cairo_fill(c.raw());
  cairo_pattern_destroy(g);
  const char* bands[] = {"rose", "peach", "lemon", "mint", "sky", "lilac"};
  for (int k = 0; k < 6; ++k) {
    c.newPath();
    c.arc(384, -200, 760 - k * 34, 0, 180);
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
    const double r = std::hypot(c.width(), c.height());  // the rays reach every corner
    c.poly({{0, 0}, {std::cos(a0) * r, std::sin(a0) * r}, {std::cos(a1) * r, std::sin(a1) * r}});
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

// Bathtub, in the four layers the bath scene stacks around the baby. All four share the
// rim ellipse (centre "rim", radii rx and ry) so they fit together.
struct Tub {
  Pt rim;
  double rx, ry;
  Colour col, foam;
  const Params& p;
};

void frontLip(Canvas& c, const Tub& t) {
  c.newPath();
  c.moveTo(t.rim.x - t.rx, t.rim.y);
  c.curveTo(t.rim.x - t.rx * 0.5, t.rim.y - t.ry * 1.3, t.rim.x + t.rx * 0.5, t.rim.y - t.ry * 1.3,
            t.rim.x + t.rx, t.rim.y);
}

void tubBack(Canvas& c, const Tub& t) {
  c.ellipse(t.rim.x, t.rim.y, t.rx, t.ry);
  c.paint(t.col);
  c.ellipse(t.rim.x, t.rim.y, t.rx - 22, t.ry - 12);
  c.fill(darker(t.col, 0.85));
}

void tubWater(Canvas& c, const Tub& t) {
  c.ellipse(t.rim.x, t.rim.y - 8, t.rx - 26, t.ry - 18);
  c.fill(withAlpha(t.p.col("water", "water"), 0.9));
  Rng rng(31);
  for (int i = 0; i < 14; ++i) {
    const double a = rng.range(10, 170) * kPi / 180;
    c.circle(t.rim.x + std::cos(a) * (t.rx - 40), t.rim.y + std::sin(a) * (t.ry - 20),
             rng.range(16, 26));
    c.paint(t.foam);
  }
}

void tubFront(Canvas& c, const Tub& t) {
  const double bottom = c.bottom() + 24;
  const Pt r = t.rim;
  frontLip(c, t);
  c.curveTo(r.x + t.rx, bottom + 40, r.x + t.rx * 0.8, bottom, r.x + t.rx * 0.6, bottom);
  c.lineTo(r.x - t.rx * 0.6, bottom);
  c.curveTo(r.x - t.rx * 0.8, bottom, r.x - t.rx, bottom + 40, r.x - t.rx, r.y);
  c.closePath();
  c.paint(t.col);
  for (int side : {-1, 1}) {
    c.ellipse(r.x + side * t.rx * 0.55, bottom - 2, 30, 22);
    c.paint(t.p.col("feet", "lemon"));
  }
  c.ellipse(r.x - t.rx * 0.45, r.y - t.ry * 1.6, 40, 18);
  c.fill(withAlpha(kWhite, 0.8));
}

// The front lip and bubbles spilling over it, left and right of the baby's tummy.
void tubRim(Canvas& c, const Tub& t) {
  frontLip(c, t);
  c.stroke(darker(t.col, 0.8), 26);
  frontLip(c, t);
  c.stroke(lighter(t.col, 0.5), 16);
  Rng rng(37);
  for (int i = 0; i < 10; ++i) {
    const double k = rng.range(0.05, 0.95), x = t.rim.x - t.rx + k * 2 * t.rx;
    const double y = t.rim.y - t.ry * 0.95 * std::sin(k * kPi);
    if (std::abs(x - t.rim.x) < t.rx * 0.3) continue;
    c.circle(x, y + 8, rng.range(14, 24));
    c.paint(t.foam);
  }
}

void bathtub(Canvas& c, const Params& p) {
  const Tub tub{p.pt("rim", {0, 44}),     p.num("rx", 300),       p.num("ry", 52),
                p.col("colour", "white"), p.col("foam", "white"), p};
  const std::string layer = p.str("layer", "front");
  c.outline(6);
  if (layer == "back") {
    tubBack(c, tub);
  } else if (layer == "water") {
    tubWater(c, tub);
  } else if (layer == "front") {
    tubFront(c, tub);
  } else {
    tubRim(c, tub);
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

void foldedCloth(Canvas& c, Colour col) {
  for (int k = 2; k >= 0; --k) {
    c.rrect(k * 6 - 6, -30 + k * 26, c.width() * 0.8, 34, 10);
    c.paint(col);
    for (int s = -3; s <= 3; ++s) {
      c.rrect(k * 6 - 6 + s * 14, -30 + k * 26, 6, 30, 2);
      c.fill(withAlpha(kWhite, 0.6));
    }
  }
}

// The drape over the table's front edge, with a scalloped hem.
void drape(Canvas& c, const std::vector<Pt>& top, double depth) {
  c.newPath();
  c.moveTo(top[3].x, top[3].y);
  c.lineTo(top[2].x, top[2].y);
  c.lineTo(top[2].x - 6, top[2].y - depth);
  const int scallops = 10;
  const double step = (top[2].x - top[3].x) / scallops;
  for (int k = 0; k < scallops; ++k) {
    const double x0 = top[2].x - k * step;
    c.curveTo(x0 - step * 0.2, top[2].y - depth - 26, x0 - step * 0.8, top[2].y - depth - 26,
              x0 - step, top[2].y - depth);
  }
  c.closePath();
}

// Folded for the panel, or laid on the table: the top (in the table's own frame, which
// sits at "table_at" in this picture) and the drape, with stripes on the top.
void tableCloth(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "rose");
  c.outline(5);
  if (p.flag("folded")) {
    foldedCloth(c, col);
    return;
  }
  const Pt offset = p.pt("table_at", {0, -25});
  c.save();
  c.translate(offset.x, offset.y);
  const auto top = tableTop(p, 24);
  c.poly(top);
  c.paint(col);
  drape(c, top, p.num("drape", 90));
  c.paint(col);
  c.save();
  c.poly(top);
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
