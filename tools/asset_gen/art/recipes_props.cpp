// Dirt, foam, water and the things on the table. Everything that the game fades out
// (stains, foam, drops, dust) is drawn strong enough to be seen at full opacity.
#include <cmath>

#include "recipes.h"

namespace art {

namespace {

// Glints and eye whites use this fixed white, so the manifest's palette does not change them.
const Colour kWhite{1, 1, 1, 1};

// Brown spots painted only where the picture already is, so dirt never spills outside.
void grime(Canvas& c, const Params& p) {
  // Call this last in a recipe: it tints what is already drawn, and anything painted later would
  // lie clean on top of the dirt.
  if (!p.flag("dirty")) return;
  Rng rng(p.integer("seed", 7));
  c.save();
  // ATOP leaves the picture's own alpha unchanged, so even the film over the whole canvas below
  // keeps the silhouette. The restore at the end puts the normal operator back for later drawing.
  cairo_set_operator(c.raw(), CAIRO_OPERATOR_ATOP);
  c.rrect(0, 0, c.width(), c.height(), 0);
  c.fill(withAlpha(p.col("dirt", "mud"), 0.35));
  for (int i = 0; i < 14; ++i) {
    c.ellipse(rng.range(c.left(), c.right()), rng.range(c.bottom(), c.top()), rng.range(6, 16),
              rng.range(5, 12));
    c.fill(withAlpha(darker(p.col("dirt", "mud"), 0.8), 0.8));
  }
  c.restore();
}

// Irregular blotch made of overlapping circles.
void blotch(Canvas& c, Rng& rng, double cx, double cy, double rx, double ry, Colour col, int n) {
  // Centres lie within 0.6 of the radii and circles reach at most 0.5 of the smaller one, so the
  // blotch stays within 1.1 times rx and ry. A caller passing 0.42 of the canvas width therefore
  // reaches 0.462, just inside the half width of 0.5.
  for (int i = 0; i < n; ++i) {
    const double a = rng.range(0, 2 * kPi), d = rng.range(0, 0.6);
    c.circle(cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d,
             rng.range(0.3, 0.5) * std::min(rx, ry));
    c.fill(col);
  }
}

// Layers one blotch of overlapping circles, five darker specks and, if the manifest gives a second
// colour, a smaller patch of it. All of them draw from one generator in turn, so changing "count"
// also moves the specks and the second patch.
void stain(Canvas& c, const Params& p) {
  Rng rng(p.integer("seed", 1));
  const Colour col = p.col("colour", "carrot");
  const double rx = c.width() * 0.42, ry = c.height() * 0.4;
  // Darker than the food itself, so a stain faded to an eighth still shows on the skin.
  blotch(c, rng, 0, 0, rx, ry, darker(col, 0.7), p.integer("count", 14));
  for (int i = 0; i < 5; ++i) {
    c.circle(rng.range(-rx, rx), rng.range(-ry, ry), rng.range(3, 7));
    c.fill(darker(col, 0.6));
  }
  // The second patch has 0.4 of the main radii and sits right of and a little below the centre, on
  // top of the first colour.
  if (p.has("second"))
    blotch(c, rng, rx * 0.4, -ry * 0.2, rx * 0.4, ry * 0.4, p.col("second", "pea"), 6);
}

void cream(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "white");
  Rng rng(p.integer("seed", 5));
  const double rx = c.width() * 0.4, ry = c.height() * 0.38;
  c.outline(4);  // cream is pale on pale skin: its outlines carry it when it is thin
  for (int i = 0; i < 16; ++i) {
    const double a = rng.range(0, 2 * kPi), d = rng.range(0, 0.75);
    const double x = std::cos(a) * rx * d, y = std::sin(a) * ry * d, r = rng.range(14, 24);
    c.circle(x, y, r);
    c.paint(col);
    c.newPath();
    // The arc runs from 100 to 250 degrees, the left side of the dollop, and suggests a swirl.
    c.arc(x, y, r * 0.55, 100, 250);
    c.stroke(darker(p.col("swirl", "mist"), 0.7), 4);
  }
}

// Foam: bubbles along the top of the head ("face_at" given) or over a patch of body.
void foam(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "white");
  const Colour tint = p.col("tint", "sky");
  Rng rng(p.integer("seed", 9));
  c.outline(4);  // white on pale skin: the bubbles' outlines show the foam thinning
  if (p.has("face_at")) {
    const Pt at = p.pt("face_at", {0, 0});
    const double r = p.num("R", 160);
    for (int i = 0; i < 26; ++i) {
      // Angles from 15 to 165 degrees keep the foam on the upper part of the head, and distances
      // from 0.72 to 1.02 of its radius make a band along the edge rather than covering the face.
      const double a = rng.range(15, 165) * kPi / 180, d = rng.range(0.72, 1.02);
      const double x = at.x + std::cos(a) * r * d, y = at.y + std::sin(a) * r * d;
      c.circle(x, y, rng.range(20, 34));
      c.paint(col);
    }
  } else {
    const double rx = c.width() * 0.4, ry = c.height() * 0.36;
    for (int i = 0; i < 18; ++i) {
      const double a = rng.range(0, 2 * kPi), d = rng.range(0, 0.8);
      c.circle(std::cos(a) * rx * d, std::sin(a) * ry * d, rng.range(16, 28));
      c.paint(col);
    }
  }
  // The tinted bubbles come after the foam in both cases, so they float on top of it. They are
  // spread over the canvas, not over the foam's own shape.
  for (int i = 0; i < 8; ++i) {
    bubble(c, rng.range(c.left() * 0.8, c.right() * 0.8),
           rng.range(c.bottom() * 0.6, c.top() * 0.8), rng.range(5, 10), tint);
  }
}

void waterDrop(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "water");
  const double h = c.height() * 0.45, w = c.width() * 0.4;
  c.outline(3);
  c.newPath();
  // The outline starts at the tip, swells down the right side to (w, -0.4 h), takes the lower half
  // circle clockwise and mirrors the first curve back up. The arc has to end at (-w, -0.4 h),
  // where the last curve begins.
  c.moveTo(0, h);
  c.curveTo(w * 0.4, h * 0.2, w, -h * 0.1, w, -h * 0.4);
  c.arcBack(0, -h * 0.4, w, 0, -180);
  c.curveTo(-w, -h * 0.1, -w * 0.4, h * 0.2, 0, h);
  c.paint(col);
  c.ellipse(-w * 0.35, -h * 0.35, w * 0.2, h * 0.2);
  c.fill(withAlpha(kWhite, 0.85));
}

// Runny nose, hanging from the top edge of its canvas.
void snot(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "slime");
  const double w = c.width() * 0.4, top = c.top();
  c.outline(3);
  c.newPath();
  c.moveTo(-w, top);
  c.curveTo(-w, top - c.height() * 0.5, -w * 0.9, c.bottom() + w * 1.2, 0, c.bottom() + 2);
  c.curveTo(w * 0.9, c.bottom() + w * 1.2, w, top - c.height() * 0.5, w, top);
  // Closing the path draws a straight line along the canvas's top edge, which makes the drop look
  // cut off flush there.
  c.closePath();
  c.paint(withAlpha(col, 0.92));
  c.ellipse(-w * 0.3, c.bottom() + w * 1.3, w * 0.25, w * 0.4);
  c.fill(withAlpha(kWhite, 0.7));
}

// Messy, dusty hair over the top of the head.
void dirtyHair(Canvas& c, const Params& p) {
  // "face_at" and "R" are keys the face recipe reads too; the mess sits on the head only when both
  // pictures get matching values.
  const Pt at = p.pt("face_at", {0, 0});
  const double r = p.num("R", 160);
  const Colour hair = p.col("hair", "hair");
  const Colour mud = p.col("dirt", "mud");
  Rng rng(p.integer("seed", 11));
  // Tousled, greasy tufts over the hair, then strands sticking out and mud.
  for (int i = 0; i < 14; ++i) {
    // The tufts step evenly from 20 to 156.5 degrees and only their distance and size are random,
    // so they cover the crown without large gaps.
    const double a = (20 + i * 10.5) * kPi / 180, d = rng.range(0.8, 0.98);
    c.circle(at.x + std::cos(a) * r * d, at.y + std::sin(a) * r * d, rng.range(22, 32));
    c.fill(darker(hair, 0.6));
  }
  for (int i = 0; i < 16; ++i) {
    const double a = rng.range(25, 155) * kPi / 180;
    const double x = at.x + std::cos(a) * r * 0.9, y = at.y + std::sin(a) * r * 0.9;
    c.newPath();
    c.moveTo(x, y);
    // Strands are rooted at 0.9 of the head radius and end 25 to 55 units higher, so they stick up
    // wherever they start.
    c.curveTo(x + rng.range(-30, 30), y + rng.range(10, 40), x + rng.range(-40, 40),
              y + rng.range(20, 50), x + rng.range(-30, 30), y + rng.range(25, 55));
    c.stroke(darker(hair, 0.65), 7);
  }
  // Mud goes on last, over both tufts and strands, and reaches further in towards the face, down
  // to 0.6 of the radius.
  for (int i = 0; i < 22; ++i) {
    const double a = rng.range(30, 150) * kPi / 180, d = rng.range(0.6, 0.95);
    c.ellipse(at.x + std::cos(a) * r * d, at.y + std::sin(a) * r * d, rng.range(10, 20),
              rng.range(7, 13));
    c.fill(mud);
  }
}

// Grime or water on a glass pane that fills the canvas.
void glassDirt(Canvas& c, const Params& p) {
  // The kinds "dirt" and "smear" are matched by name; any other value falls through to the water
  // drawing.
  const std::string kind = p.str("kind", "dirt");
  Rng rng(p.integer("seed", 13));
  const double w = c.width() * 0.46, h = c.height() * 0.46;
  if (kind == "dirt") {
    for (int i = 0; i < 10; ++i) {
      c.ellipse(rng.range(-w * 0.7, w * 0.7), rng.range(-h * 0.7, h * 0.7), rng.range(14, 28),
                rng.range(10, 22));
      c.fill(darker(p.col("colour", "mud"), 0.75));
    }
  } else if (kind == "smear") {
    for (int i = 0; i < 5; ++i) {
      // Five wavy streaks at equal steps: -0.7 h, -0.35 h, 0, 0.35 h and 0.7 h.
      const double y = -h * 0.7 + i * h * 0.35;
      c.newPath();
      c.moveTo(-w * 0.8, y);
      c.curveTo(-w * 0.3, y + 18, w * 0.3, y - 18, w * 0.8, y + 6);
      c.stroke(withAlpha(p.col("colour", "fog"), 0.7), 10);
    }
  } else {  // water
    // A light film: the dirt it rinses must still show through it.
    c.rrect(0, 0, w * 1.9, h * 1.9, 10);
    c.fill(withAlpha(p.col("colour", "water"), 0.18));
    for (int i = 0; i < 9; ++i) {
      const double x = rng.range(-w * 0.8, w * 0.8), y = rng.range(-h * 0.6, h * 0.8);
      c.ellipse(x, y, 6, 9);
      c.fill(withAlpha(darker(p.col("colour", "water"), 0.8), 0.9));
      // A glint up and to the left of the centre of each drop.
      c.ellipse(x - 2, y + 3, 2, 3);
      c.fill(kWhite);
    }
  }
}

void floorDirt(Canvas& c, const Params& p) {
  Rng rng(p.integer("seed", 17));
  const Colour col = darker(p.col("colour", "mud"), 0.8);
  blotch(c, rng, 0, 0, c.width() * 0.42, c.height() * 0.38, col, 12);
  for (int i = 0; i < 6; ++i) {
    // The loose specks range over 0.9 of the half width, beyond the main blotch's core, and break
    // up its edge.
    c.circle(rng.range(c.left() * 0.9, c.right() * 0.9), rng.range(c.bottom() * 0.8, c.top() * 0.8),
             rng.range(4, 8));
    c.fill(darker(col, 0.8));
  }
}

// A fluffy grey dust bunny.
void dustSpot(Canvas& c, const Params& p) {
  Rng rng(p.integer("seed", 19));
  const Colour col = p.col("colour", "dust");
  const double rx = c.width() * 0.36, ry = c.height() * 0.32;
  for (int i = 0; i < 12; ++i) {
    const double a = rng.range(0, 2 * kPi);
    // Twelve circles centred on an ellipse at 0.6 of the radii give the scalloped, fluffy rim.
    c.circle(std::cos(a) * rx * 0.6, std::sin(a) * ry * 0.6, rng.range(0.4, 0.6) * ry);
    c.paint(col);
  }
  // A plain disc over the middle hides the seams where the rim's circles overlap, and leaves a
  // smooth ground for the eyes.
  c.circle(0, 0, ry * 0.8);
  c.fill(col);
  for (int side : {-1, 1}) {
    c.circle(side * rx * 0.3, ry * 0.1, ry * 0.16);
    c.fill(kWhite);
    // The pupil sits slightly lower than the white around it, so the eyes look down.
    c.circle(side * rx * 0.3, ry * 0.05, ry * 0.08);
    c.fill(darker(col, 0.3));
  }
}

void flowerPot(Canvas& c, const Params& p) {
  const double w = c.width(), h = c.height();
  c.outline(4);
  // The pot is painted back to front: stems, then flowers over the stem tips, then the pot, whose
  // rim covers the point where the stems meet.
  for (int k = -1; k <= 1; ++k) {
    c.poly({{0, -h * 0.05}, {k * w * 0.25, h * 0.28}}, false);
    c.stroke(p.col("stem", "leaf"), 6);
  }
  const Colour petals[] = {p.col("flower", "rose"), p.col("flower2", "lemon"),
                           p.col("flower", "rose")};
  for (int k = -1; k <= 1; ++k) {
    // The middle flower stands at 0.38 h and the outer two at 0.3 h, all just above the stem ends
    // at 0.28 h.
    const double fx = k * w * 0.25, fy = h * 0.3 + (k == 0 ? h * 0.08 : 0);
    for (int i = 0; i < 5; ++i) {
      const double a = i * 72 * kPi / 180;
      // Five petals of radius 9 lie 72 degrees apart at distance 11. Neighbouring centres are
      // about 13 apart, so the petals overlap without gaps.
      c.circle(fx + std::cos(a) * 11, fy + std::sin(a) * 11, 9);
      c.paint(petals[k + 1]);
    }
    c.circle(fx, fy, 7);
    c.fill(p.col("centre", "honey"));
  }
  c.poly({{-w * 0.34, -h * 0.05},
          {w * 0.34, -h * 0.05},
          {w * 0.25, -h * 0.47},
          {-w * 0.25, -h * 0.47}});
  c.paint(p.col("pot", "terracotta"));
  c.rrect(0, -h * 0.06, w * 0.76, h * 0.1, 6);
  c.paint(darker(p.col("pot", "terracotta"), 0.9));
  grime(c, p);
}

void carafe(Canvas& c, const Params& p) {
  const double w = c.width(), h = c.height();
  c.outline(4);
  // The cap reaches down to 0.3 h and the glass up to 0.32 h, so the glass, painted second, covers
  // the cap's lower edge and the two join.
  c.rrect(0, h * 0.38, w * 0.3, h * 0.16, 5);
  c.paint(p.col("cap", "sky"));
  c.rrect(0, -h * 0.08, w * 0.78, h * 0.8, w * 0.3);
  c.paint(withAlpha(p.col("glass", "ice"), 0.95));
  // The juice spans -0.45 h to 0.05 h inside glass that spans -0.48 h to 0.32 h, which leaves a
  // thin wall around it and an empty upper part.
  c.rrect(0, -h * 0.2, w * 0.66, h * 0.5, w * 0.25);
  c.fill(p.col("juice", "carrot"));
  c.rrect(-w * 0.2, h * 0.05, w * 0.1, h * 0.35, 4);
  c.fill(withAlpha(kWhite, 0.7));
  grime(c, p);
}

void bowl(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "mint");
  const double w = c.width() * 0.9, h = c.height() * 0.8;
  c.outline(4);
  // The dark ellipse is the inside of the bowl and has to come first, because the front wall
  // covers its lower edge.
  c.ellipse(0, h * 0.22, w / 2, h * 0.2);
  c.paint(darker(col, 0.85));
  c.newPath();
  c.moveTo(-w / 2, h * 0.22);
  c.curveTo(-w / 2, -h * 0.55, w / 2, -h * 0.55, w / 2, h * 0.22);
  // The near lip dips to about 0.09 h in the middle, a quarter of 0.22 h plus three quarters of
  // 0.05 h. The dark inside shows above it.
  c.curveTo(w / 4, h * 0.05, -w / 4, h * 0.05, -w / 2, h * 0.22);
  c.paint(col);
  c.ellipse(0, -h * 0.15, w * 0.22, h * 0.08);
  c.fill(withAlpha(kWhite, 0.75));
  grime(c, p);
}

void plate(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "white");
  c.outline(4);
  c.ellipse(0, 0, c.width() * 0.46, c.height() * 0.42);
  c.paint(col);
  c.ellipse(0, 0, c.width() * 0.3, c.height() * 0.26);
  c.paint(lighter(p.col("rim", "sky"), 0.5));
  // The outer ellipse is traced again at the end so that the coloured rim lies over the plate's
  // own edge.
  c.ellipse(0, 0, c.width() * 0.46, c.height() * 0.42);
  c.stroke(p.col("rim", "sky"), 5);
  grime(c, p);
}

// Table spoon or fork lying on the table, tilted.
void cutlery(Canvas& c, const Params& p) {
  const double len = c.width() * 0.85;
  // The piece is laid out along the x axis with its handle to the right, and the rotation tilts it
  // as a whole.
  c.save();
  c.rotate(p.num("angle", 30));
  c.outline(4);
  c.rrect(len * 0.15, 0, len * 0.6, 12, 6);
  c.paint(p.col("handle", "coral"));
  if (p.str("kind", "spoon") == "fork") {
    for (int k = -1; k <= 1; ++k) {
      // Prongs 5 units thick at -8, 0 and 8 leave gaps of 3. Their right ends at -0.23 len run
      // under the neck, which starts at -0.26 len.
      c.rrect(-len * 0.33, k * 8.0, len * 0.2, 5, 2);
      c.paint(p.col("colour", "silver"));
    }
    c.rrect(-len * 0.2, 0, len * 0.12, 24, 6);
    c.paint(p.col("colour", "silver"));
  } else {
    c.ellipse(-len * 0.3, 0, len * 0.18, len * 0.11);
    c.paint(p.col("colour", "silver"));
  }
  // The tilt is undone before the grime, whose film must cover the upright canvas; a turned
  // rectangle would miss its corners.
  c.restore();
  grime(c, p);
}

// The bin the dirty diaper falls into: the back half, or the front with its opening.
void trashBin(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "mint");
  const double w = c.width() * 0.8, h = c.height() * 0.8;
  c.outline(5);
  // Both parts use the same width and rim height, so the two pictures line up when they share a
  // canvas size and position. Any value other than "back" draws the front.
  if (p.str("part", "front") == "back") {
    c.ellipse(0, h * 0.38, w / 2 + 8, h * 0.12);
    c.paint(darker(col, 0.7));
    return;
  }
  c.newPath();
  c.moveTo(-w / 2 - 8, h * 0.38);
  // The front edge sags from 0.38 h at the sides to about 0.275 h in the middle, which leaves the
  // opening visible above it.
  c.curveTo(-w / 2, h * 0.24, w / 2, h * 0.24, w / 2 + 8, h * 0.38);
  c.lineTo(w * 0.42, -h / 2);
  c.lineTo(-w * 0.42, -h / 2);
  c.closePath();
  c.paint(col);
  for (int k = -1; k <= 1; ++k) {
    c.poly({{k * w * 0.22, h * 0.2}, {k * w * 0.18, -h * 0.38}}, false);
    c.stroke(darker(col, 0.85), 6);
  }
  c.newPath();
  c.arc(0, h * 0.38, w / 2 + 8, 180, 360);
  c.stroke(darker(col, 0.75), 8);
}

}  // namespace

// The keys are the names the manifest uses, so renaming one breaks the images that ask for it.
// Assignment replaces an entry already in the book, so a name shared with an earlier group would
// silently take over its recipe.
void addPropRecipes(RecipeBook& book) {
  book["stain"] = stain;
  book["cream"] = cream;
  book["foam"] = foam;
  book["water_drop"] = waterDrop;
  book["snot"] = snot;
  book["dirty_hair"] = dirtyHair;
  book["glass_dirt"] = glassDirt;
  book["floor_dirt"] = floorDirt;
  book["dust_spot"] = dustSpot;
  book["flower_pot"] = flowerPot;
  book["carafe"] = carafe;
  book["bowl"] = bowl;
  book["plate"] = plate;
  book["cutlery"] = cutlery;
  book["trash_bin"] = trashBin;
}

}  // namespace art
