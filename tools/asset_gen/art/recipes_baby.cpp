// The babies: head, the face overlays that share its canvas, and the bodies. A baby's
// layout (head radius, eye and mouth heights) comes from its shared manifest block, so
// the face and every overlay placed at the face's point agree.
#include <cmath>

#include "recipes.h"

namespace art {

namespace {

struct Face {
  Pt at;  // head centre within this canvas
  double r, eye_y, eye_dx, eye_r, brow_y, nose_y, mouth_y, mouth_w;
  Colour skin, hair, cheek, iris, lip;
};

Face faceOf(const Params& p) {
  return {p.pt("face_at", {0, 0}), p.num("R", 150),        p.num("eye_y", -30),
          p.num("eye_dx", 55),     p.num("eye_r", 20),     p.num("brow_y", 10),
          p.num("nose_y", -75),    p.num("mouth_y", -110), p.num("mouth_w", 56),
          p.col("skin", "skin"),   p.col("hair", "hair"),  p.col("cheek", "cheek"),
          p.col("iris", "iris"),   p.col("lip", "lip")};
}

void hairTuft(Canvas& c, const Face& f, const std::string& style) {
  const double top = f.at.y + f.r;
  if (style == "curls") {
    for (int i = -3; i <= 3; ++i) {
      const double a = (90 + i * 16) * kPi / 180;
      c.circle(f.at.x + std::cos(a) * f.r * 0.93, f.at.y + std::sin(a) * f.r * 0.93, f.r * 0.2);
      c.paint(f.hair);
    }
    return;
  }
  if (style == "bun") {
    c.circle(f.at.x, top + f.r * 0.05, f.r * 0.25);
    c.paint(f.hair);
  }
  // A single curl on the crown, drawn as two arcs.
  c.newPath();
  c.moveTo(f.at.x - f.r * 0.2, top - 8);
  c.curveTo(f.at.x - f.r * 0.15, top + f.r * 0.24, f.at.x + f.r * 0.32, top + f.r * 0.2,
            f.at.x + f.r * 0.15, top + f.r * 0.03);
  c.curveTo(f.at.x + f.r * 0.05, top - 2, f.at.x - f.r * 0.05, top + f.r * 0.12,
            f.at.x + f.r * 0.05, top + f.r * 0.15);
  c.stroke(f.hair, f.r * 0.07);
}

void face(Canvas& c, const Params& p) {
  const Face f = faceOf(p);
  c.outline(5);
  for (int side : {-1, 1}) {
    c.circle(f.at.x + side * f.r * 0.95, f.at.y + f.eye_y, f.r * 0.2);
    c.paint(f.skin);
    c.circle(f.at.x + side * f.r * 0.97, f.at.y + f.eye_y, f.r * 0.1);
    c.fill(darker(f.skin, 0.9));
  }
  c.ellipse(f.at.x, f.at.y, f.r, f.r * 0.98);
  c.paint(f.skin);
  // Hair cap over the top of the head, then the crown curl.
  c.save();
  c.ellipse(f.at.x, f.at.y, f.r, f.r * 0.98);
  c.clipPath();
  c.ellipse(f.at.x, f.at.y + f.r * 0.95, f.r * 1.05, f.r * 0.5);
  c.fill(f.hair);
  c.restore();
  hairTuft(c, f, p.str("hair_style", "tuft"));
  for (int side : {-1, 1}) {
    c.ellipse(f.at.x + side * f.eye_dx * 1.45, f.at.y + (f.eye_y + f.mouth_y) / 2 - 4, f.r * 0.17,
              f.r * 0.11);
    c.fill(withAlpha(f.cheek, 0.6));
  }
  c.ellipse(f.at.x, f.at.y + f.nose_y, f.r * 0.09, f.r * 0.065);
  c.fill(darker(f.skin, 0.88));
  c.ellipse(f.at.x - f.r * 0.025, f.at.y + f.nose_y + f.r * 0.02, f.r * 0.03, f.r * 0.02);
  c.fill(lighter(f.skin, 0.6));
}

// Blink frames 1 to 5, each shown 0.3 s: open, open, a soft shut blink, open, open. The
// animation shows every frame equally long, so the eyes are wide open four fifths of the
// time; a lid half down reads as a glare, and is never drawn.
double openness(int frame) {
  static constexpr double kOpen[] = {1.0, 1.0, 1.0, 0.0, 1.0, 1.0};
  return kOpen[std::clamp(frame, 0, 5)];
}

// A shut eye: a soft lash line curving down, as in a contented blink, with three lashes.
void shutEye(Canvas& c, const Face& f, double x, double y) {
  const Colour ink = darker(f.iris, 0.8);
  c.newPath();
  c.arc(x, y + f.eye_r * 0.3, f.eye_r, 200, 340);
  c.stroke(ink, 4);
  for (int k = -1; k <= 1; ++k) {
    const double a = (270 + k * 35) * kPi / 180;
    const double bx = x + std::cos(a) * f.eye_r, by = y + f.eye_r * 0.3 + std::sin(a) * f.eye_r;
    c.poly({{bx, by}, {bx + std::cos(a) * 8, by + std::sin(a) * 8}}, false);
    c.stroke(ink, 3);
  }
}

// Where the lid's edge crosses an eye that is open by `open` (0 shut, 1 wide).
double lidEdge(double y, double ry, double open) {
  return y + ry * (2 * open - 1);
}

// The part of the eye the lid leaves showing. The lid itself is the face's own skin, so the
// overlay leaves it out rather than painting skin over skin, whose edges would show.
void clipBelowLid(Canvas& c, double x, double y, double rx, double ry, double open) {
  const double edge = lidEdge(y, ry, open);
  c.newPath();
  c.moveTo(x - rx - 6, edge + 4);
  c.curveTo(x - rx * 0.4, edge - 6, x + rx * 0.4, edge - 6, x + rx + 6, edge + 4);
  c.lineTo(x + rx + 6, y - ry - 6);
  c.lineTo(x - rx - 6, y - ry - 6);
  c.closePath();
  c.clipPath();
}

void lidLine(Canvas& c, const Face& f, double x, double y, double rx, double ry, double open) {
  const double edge = lidEdge(y, ry, open);
  c.newPath();
  c.moveTo(x - rx - 2, edge + 3);
  c.curveTo(x - rx * 0.4, edge - 7, x + rx * 0.4, edge - 7, x + rx + 2, edge + 3);
  c.stroke(darker(f.iris, 0.8), 5);
}

// The open eye's lash line: a round arch over the top of the eye, level at both ends, so
// the eye looks up and out; a line that dips towards the nose reads as a frown.
void lashArc(Canvas& c, const Face& f, double x, double y, double rx, double ry) {
  c.save();
  c.scale(1, ry / rx);
  c.newPath();
  c.arc(x, y * rx / ry, rx + 1, 35, 145);
  c.restore();
  c.stroke(darker(f.iris, 0.8), 4.5);
}

void openEye(Canvas& c, const Face& f, double x, double y, double open) {
  const double rx = f.eye_r * 1.05, ry = f.eye_r * 1.2;
  c.save();
  if (open < 1) clipBelowLid(c, x, y, rx, ry, open);
  c.ellipse(x, y, rx, ry);
  c.fill({1, 1, 1, 1});
  c.save();
  c.ellipse(x, y, rx, ry);
  c.clipPath();
  c.circle(x, y - 2, f.eye_r * 0.85);
  c.fill(f.iris);
  c.circle(x, y - 2, f.eye_r * 0.45);
  c.fill(darker(f.iris, 0.45));
  c.circle(x - f.eye_r * 0.3, y + f.eye_r * 0.3, f.eye_r * 0.28);
  c.fill({1, 1, 1, 1});
  c.circle(x + f.eye_r * 0.3, y - f.eye_r * 0.35, f.eye_r * 0.13);
  c.fill({1, 1, 1, 1});
  c.restore();
  c.ellipse(x, y, rx, ry);
  c.stroke(darker(f.iris, 0.8), 3.5);
  c.restore();
  if (open < 1) {
    lidLine(c, f, x, y, rx, ry, open);
  } else {
    lashArc(c, f, x, y, rx, ry);
  }
}

void eyes(Canvas& c, const Params& p) {
  const Face f = faceOf(p);
  const double open = openness(p.integer("frame", 1));
  for (int side : {-1, 1}) {
    const double x = f.at.x + side * f.eye_dx, y = f.at.y + f.eye_y;
    if (open <= 0) {
      shutEye(c, f, x, y);
    } else {
      openEye(c, f, x, y, open);
    }
  }
}

void brows(Canvas& c, const Params& p) {
  const Face f = faceOf(p);
  const bool raised = p.integer("variant", 1) == 2;
  const double lift = raised ? 16 : 0;
  for (int side : {-1, 1}) {
    const double x = f.at.x + side * f.eye_dx, y = f.at.y + f.brow_y + lift;
    c.newPath();
    c.moveTo(x - f.eye_r * 1.1, y - 4);
    c.curveTo(x - f.eye_r * 0.4, y + (raised ? 20 : 7), x + f.eye_r * 0.4, y + (raised ? 20 : 7),
              x + f.eye_r * 1.1, y - (raised ? 8 : 4));
    c.stroke(darker(f.hair, 0.9), 6);
  }
}

void lips(Canvas& c, const Params& p) {
  const Face f = faceOf(p);
  const std::string shape = p.str("shape", "smile");
  const double x = f.at.x, y = f.at.y + f.mouth_y, w = f.mouth_w;
  const Colour dark = darker(f.lip, 0.55);
  if (shape == "smile") {
    c.newPath();
    c.moveTo(x - w / 2, y + 6);
    c.curveTo(x - w / 4, y - 10, x + w / 4, y - 10, x + w / 2, y + 6);
    c.curveTo(x + w / 4, y - 2, x - w / 4, y - 2, x - w / 2, y + 6);
    c.outline(3);
    c.paint(f.lip);
    return;
  }
  if (shape == "open" || shape == "suck") {
    const double rx = shape == "open" ? w * 0.3 : w * 0.2,
                 ry = shape == "open" ? w * 0.26 : w * 0.2;
    c.ellipse(x, y, rx + 5, ry + 5);
    c.fill(f.lip);
    c.ellipse(x, y, rx, ry);
    c.fill(dark);
    c.ellipse(x, y - ry * 0.5, rx * 0.6, ry * 0.35);
    c.fill(lighter(f.lip, 0.2));
    return;
  }
  // "wide": a big open grin that shows the teeth, for brushing.
  c.newPath();
  c.moveTo(x - w * 0.6, y + 8);
  c.curveTo(x - w * 0.4, y - 26, x + w * 0.4, y - 26, x + w * 0.6, y + 8);
  c.closePath();
  c.outline(4);
  c.paint(dark);
  c.rrect(x, y + 2, w * 0.8, 9, 3);
  c.fill({1, 1, 1, 1});
  c.ellipse(x, y - 10, w * 0.25, 5);
  c.fill(lighter(f.lip, 0.2));
}

// A baby's body: torso, arms to the hands, legs to the feet and the clean diaper. The
// hand and foot points are where gloves and socks go, so the manifest gives them.
void body(Canvas& c, const Params& p) {
  const Colour skin = p.col("skin", "skin");
  const Pt torso = p.pt("torso", {0, 20});
  const Pt torso_r = p.pt("torso_r", {95, 110});
  const auto hands = p.pts("hands");
  const auto feet = p.pts("feet");
  const auto shoulders = p.pts("shoulders");
  const auto hips = p.pts("hips");
  const double limb_w = p.num("limb_w", 40);
  c.outline(5);
  for (size_t i = 0; i < feet.size() && i < hips.size(); ++i) {
    limb(c, hips[i], feet[i], limb_w * 1.1, skin);
    c.ellipse(feet[i].x + (feet[i].x > 0 ? 6 : -6), feet[i].y - 4, limb_w * 0.7, limb_w * 0.5);
    c.paint(skin);
  }
  for (size_t i = 0; i < hands.size() && i < shoulders.size(); ++i) {
    limb(c, shoulders[i], hands[i], limb_w, skin);
  }
  c.ellipse(torso.x, torso.y, torso_r.x, torso_r.y);
  c.paint(skin);
  c.ellipse(torso.x, torso.y - torso_r.y * 0.25, 5, 4);  // belly button
  c.fill(darker(skin, 0.8));
  for (const Pt& h : hands) {
    c.circle(h.x, h.y, limb_w * 0.62);
    c.paint(skin);
  }
  if (p.has("diaper")) {
    const Pt d = p.pt("diaper", {0, -70});
    const Pt ds = p.pt("diaper_size", {190, 90});
    c.rrect(d.x, d.y, ds.x, ds.y, ds.y * 0.45);
    c.paint(p.col("diaper_col", "white"));
    c.rrect(d.x, d.y + ds.y * 0.3, ds.x * 0.95, ds.y * 0.22, ds.y * 0.1);
    c.fill(p.col("band_col", "sky"));
  }
}

// Title screen baby: head, body and a tub of bubbles in one picture.
void character(Canvas& c, const Params& p) {
  const Colour skin = p.col("skin", "skin");
  const Pt at = p.pt("face_at", {0, 30});
  c.outline(5);
  limb(c, {at.x - 80, at.y - 170}, {at.x - 170, at.y - 70}, 40, skin);
  limb(c, {at.x + 80, at.y - 170}, {at.x + 170, at.y - 70}, 40, skin);
  c.circle(at.x - 172, at.y - 66, 25);
  c.paint(skin);
  c.circle(at.x + 172, at.y - 66, 25);
  c.paint(skin);
  c.ellipse(at.x, at.y - 200, 110, 90);
  c.paint(skin);
  face(c, p);
  lips(c, p);
  const double tub_y = at.y - 255;
  c.rrect(0, tub_y, 460, 150, 60);
  c.paint(p.col("tub", "sky"));
  c.rrect(0, tub_y + 60, 470, 26, 13);
  c.paint(lighter(p.col("tub", "sky"), 0.4));
  const Colour foam = p.col("foam", "white");
  for (int i = 0; i < 9; ++i) {
    c.circle(-200 + i * 50, tub_y + 80 + (i % 2) * 14, 30 + (i % 3) * 6);
    c.paint(foam);
  }
}

}  // namespace

void addBabyRecipes(RecipeBook& book) {
  book["face"] = face;
  book["eyes"] = eyes;
  book["brows"] = brows;
  book["lips"] = lips;
  book["body"] = body;
  book["character"] = character;
}

}  // namespace art
