// Things the baby wears. Each is drawn once for the scene and reused, scaled down, for
// its panel icon, so the icon and the worn picture are visibly the same object.
#include <cmath>

#include "recipes.h"

namespace art {

namespace {

void dots(Canvas& c, Colour col, double spacing, double r) {
  for (double y = c.bottom(); y < c.top(); y += spacing) {
    for (double x = c.left(); x < c.right(); x += spacing) {
      const double shift = std::fmod(std::abs(y - c.bottom()) / spacing, 2.0) < 1 ? 0 : spacing / 2;
      c.circle(x + shift, y, r);
      c.fill(col);
    }
  }
}

// Head band hugging the top of the head, with a bow. face_at is the head centre.
void hairBand(Canvas& c, const Params& p) {
  const Pt at = p.pt("face_at", {0, 0});
  const double r = p.num("R", 150) * 0.97;
  const Colour col = p.col("colour", "rose");
  c.newPath();
  c.arc(at.x, at.y, r, 22, 158);
  c.stroke(darker(col), 30);
  c.newPath();
  c.arc(at.x, at.y, r, 22, 158);
  c.stroke(col, 22);
  const double a = 125 * kPi / 180;
  const double bx = at.x + std::cos(a) * r, by = at.y + std::sin(a) * r;
  c.outline(4);
  for (int side : {-1, 1}) {
    c.poly({{bx, by}, {bx + side * 48, by + 30}, {bx + side * 52, by - 26}});
    c.paint(lighter(col, 0.2));
  }
  c.circle(bx, by, 14);
  c.paint(col);
}

// A shirt: main panel, two sleeves along the arms, a round neck and a print.
void shirt(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "mint");
  const Pt panel = p.pt("panel", {180, 170});
  const Pt centre = p.pt("centre", {0, -10});
  const Pt shoulder = p.pt("shoulder", {75, 45});
  const double angle = p.num("sleeve_angle", -60);
  c.outline(5);
  for (int side : {-1, 1}) {
    c.save();
    c.translate(side * shoulder.x, shoulder.y);
    c.scale(side, 1);
    c.rotate(angle);
    c.rrect(30, 0, 80, 56, 20);
    c.paint(col);
    c.restore();
  }
  c.rrect(centre.x, centre.y, panel.x, panel.y, 40);
  c.paint(col);
  c.save();
  c.rrect(centre.x, centre.y, panel.x, panel.y, 40);
  c.clipPath();
  dots(c, withAlpha(p.col("print", "white"), 0.7), 34, 6);
  c.restore();
  c.ellipse(centre.x, centre.y + panel.y / 2, 42, 24);
  c.fill(p.col("neck", "skin"));
  c.newPath();
  c.arc(centre.x, centre.y + panel.y / 2, 42, 180, 360);
  c.stroke(darker(col), 6);
  if (p.has("badge")) {
    c.circle(centre.x, centre.y - 5, 28);
    c.paint(p.col("badge", "lemon"));
    sparkle(c, centre.x, centre.y - 5, 20, {1, 1, 1, 1});
  }
}

// A round bib tied at the neck.
void bib(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "sky");
  c.outline(5);
  c.ellipse(0, -10, c.width() * 0.45, c.height() * 0.42);
  c.paint(col);
  c.ellipse(0, c.height() * 0.36, 46, 30);
  c.fill(p.col("neck", "skin"));
  c.newPath();
  c.arc(0, c.height() * 0.36, 46, 180, 360);
  c.stroke(darker(col), 6);
  c.ellipse(0, -20, 50, 34);
  c.paint(p.col("print", "lemon"));
  c.circle(30, 12, 18);
  c.paint(p.col("print", "lemon"));
  c.circle(36, 16, 4);
  c.fill(darker(col, 0.3));
}

void diaper(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "white");
  const double w = c.width() * 0.9, h = c.height() * 0.78;
  c.outline(5);
  c.newPath();
  c.moveTo(-w / 2, h / 2);
  c.lineTo(w / 2, h / 2);
  c.curveTo(w / 2, -h * 0.1, w * 0.2, -h / 2, 0, -h / 2);
  c.curveTo(-w * 0.2, -h / 2, -w / 2, -h * 0.1, -w / 2, h / 2);
  c.closePath();
  c.paint(col);
  c.rrect(0, h / 2 - 10, w, 22, 10);
  c.paint(p.col("band", "sky"));
  for (int side : {-1, 1}) {
    c.rrect(side * (w / 2 - 22), h / 2 - 10, 30, 26, 6);
    c.paint(p.col("tab", "lemon"));
  }
  if (p.flag("dirty")) {
    Rng rng(p.integer("seed", 3));
    for (int i = 0; i < 7; ++i) {
      c.ellipse(rng.range(-w * 0.35, w * 0.35), rng.range(-h * 0.3, h * 0.2), rng.range(12, 24),
                rng.range(8, 16));
      c.fill(withAlpha(p.col("dirt", "mud"), 0.75));
    }
    for (int k = 0; k < 3; ++k) {  // stink lines
      c.newPath();
      const double x = -30 + k * 30;
      c.moveTo(x, h / 2 + 4);
      c.curveTo(x - 10, h / 2 + 14, x + 10, h / 2 + 22, x, h / 2 + 32);
      c.stroke(withAlpha(p.col("dirt", "mud"), 0.6), 4);
    }
  }
}

// The outline of one sock, toes towards `dir`: a straight leg bending at the heel into a
// foot with a round toe, so it reads as a sock and not as a slipper.
void sockPath(Canvas& c, double dir) {
  auto x = [dir](double v) { return dir * v; };
  c.newPath();
  c.moveTo(x(-22), 42);
  c.lineTo(x(-22), -16);
  c.curveTo(x(-22), -38, x(-10), -42, x(4), -42);
  c.lineTo(x(22), -42);
  c.curveTo(x(40), -42, x(42), -16, x(24), -15);
  c.lineTo(x(14), -14);
  c.curveTo(x(10), -13, x(10), -9, x(10), -4);
  c.lineTo(x(10), 42);
  c.closePath();
}

void sock(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "lilac");
  const Colour trim = p.col("cuff", "white");
  const double dir = p.num("dir", 1);  // toes point outwards
  c.outline(4);
  sockPath(c, dir);
  c.paint(col);
  // Heel, toe, a stripe and a ribbed cuff, all inside the sock's outline.
  c.save();
  sockPath(c, dir);
  c.clipPath();
  c.circle(dir * -20, -38, 13);
  c.fill(darker(col, 0.82));
  c.circle(dir * 36, -30, 14);
  c.fill(darker(col, 0.82));
  c.rrect(dir * -6, 12, 40, 7, 0);
  c.fill(trim);
  c.rrect(dir * -6, 36, 40, 14, 0);
  c.fill(trim);
  for (int k = -2; k <= 2; ++k) {
    c.newPath();
    c.moveTo(dir * (-6 + k * 6), 30);
    c.lineTo(dir * (-6 + k * 6), 42);
    c.stroke(darker(trim, 0.85), 2);
  }
  c.restore();
  sockPath(c, dir);
  c.stroke(darker(col), 4);
}

void socksPair(Canvas& c, const Params& p) {
  for (int side : {-1, 1}) {
    c.save();
    c.translate(side * 34, 0);
    c.rotate(-side * 10);
    Params one(nlohmann::json{{"colour", p.str("colour", "lilac")}, {"dir", side}}, p.palette());
    sock(c, one);
    c.restore();
  }
}

// A mitten over the baby's hand.
void glove(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "peach");
  const double dir = p.num("dir", 1);
  c.outline(5);
  c.ellipse(0, 6, 28, 32);
  c.paint(col);
  c.save();
  c.translate(-dir * 26, -2);
  c.rotate(dir * 30);
  c.ellipse(0, 0, 11, 18);
  c.paint(col);
  c.restore();
  c.rrect(0, -30, 60, 18, 8);
  c.paint(p.col("cuff", "white"));
  sparkle(c, dir * 6, 10, 12, p.col("cuff", "white"));
}

// A knitted cap over the top of the head, with a pompom. face_at is the head centre.
void cap(Canvas& c, const Params& p) {
  const Pt at = p.pt("face_at", {0, 0});
  const double r = p.num("R", 160) * 1.03;
  const Colour col = p.col("colour", "sky");
  c.outline(5);
  c.newPath();
  c.arc(at.x, at.y, r, 12, 168);
  c.closePath();
  c.paint(col);
  c.save();
  c.newPath();
  c.arc(at.x, at.y, r, 12, 168);
  c.closePath();
  c.clipPath();
  for (int k = -4; k <= 4; ++k) {
    c.poly({{at.x + k * 36.0, at.y}, {at.x + k * 22.0, at.y + r}}, false);
    c.stroke(withAlpha(darker(col, 0.85), 0.6), 6);
  }
  c.restore();
  const double band_y = at.y + r * std::sin(12 * kPi / 180) + 8;
  c.rrect(at.x, band_y, r * 2 * std::cos(12 * kPi / 180) + 12, 34, 16);
  c.paint(p.col("band", "white"));
  c.circle(at.x, at.y + r + 8, 24);
  c.paint(p.col("band", "white"));
}

// The seat's harness: two shoulder straps meeting at a buckle and a lap strap.
void seatBelt(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "coral");
  const Pt s = p.pt("shoulder", {70, 120});
  const Pt b = p.pt("buckle", {0, -30});
  for (int side : {-1, 1}) {
    c.poly({{side * s.x, s.y}, {b.x + side * 10, b.y}}, false);
    c.stroke(darker(col), 36);
    c.poly({{side * s.x, s.y}, {b.x + side * 10, b.y}}, false);
    c.stroke(col, 28);
  }
  const double lap = p.num("lap_w", 240);
  c.rrect(b.x, b.y - 30, lap, 32, 14);
  c.paint(col);
  c.outline(4);
  c.rrect(b.x, b.y - 10, 56, 50, 12);
  c.paint(p.col("buckle_col", "lemon"));
  c.rrect(b.x, b.y - 10, 26, 20, 6);
  c.fill(darker(p.col("buckle_col", "lemon"), 0.8));
}

}  // namespace

void addWearRecipes(RecipeBook& book) {
  book["hair_band"] = hairBand;
  book["shirt"] = shirt;
  book["bib"] = bib;
  book["diaper"] = diaper;
  book["sock"] = sock;
  book["socks_pair"] = socksPair;
  book["glove"] = glove;
  book["cap"] = cap;
  book["seat_belt"] = seatBelt;
}

}  // namespace art
