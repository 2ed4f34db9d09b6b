// Care tools. A tool whose working end is tested by the game (a spoon's bowl, a tube's
// nozzle, a dryer's mouth) takes that point from the manifest, so the picture's working
// end sits where the game puts the tool tip.
#include <cmath>
#include <stdexcept>

#include "recipes.h"

namespace art {

namespace {

// The unnamed namespace keeps this constant apart from the kWhite in recipes_scenes.cpp, so the
// two can't clash when linked.
const Colour kWhite{1, 1, 1, 1};

// Gives degrees, the unit c.rotate() and c.arc() are called with here, counter-clockwise from +x
// because y points up. A point at the centre gives 0, as atan2(0, 0) does.
double angleTo(Pt p) {
  return std::atan2(p.y, p.x) * 180 / kPi;
}
// Distance from the canvas centre. Spoon, toothbrush and tube take their length from it, so moving
// the manifest's point outwards also makes the tool longer.
double lengthOf(Pt p) {
  return std::hypot(p.x, p.y);
}

// Spoon: bowl at "tip", handle running away from it through the centre.
void spoon(Canvas& c, const Params& p) {
  const Pt tip = p.pt("tip", {-50, 10});
  const Colour col = p.col("colour", "silver");
  c.save();
  c.translate(tip.x, tip.y);
  // The origin is now the tip, so the way back to the centre is the tip negated. For (-50, 10)
  // that is (50, -10), about -11 degrees, and +x then runs along the handle.
  c.rotate(angleTo({-tip.x, -tip.y}));
  // About 117 for the default tip, which is 51 from the centre. The handle covers 0.15 to 0.95 of
  // this, roughly 18 to 111, so it ends well past the centre and its near end lies under the bowl
  // painted after it.
  const double len = lengthOf(tip) * 2.3;
  c.outline(4);
  c.rrect(len * 0.55, 0, len * 0.8, 14, 7);
  c.paint(p.col("handle", "sky"));
  c.ellipse(0, 0, 30, 20);
  c.paint(col);
  if (p.has("food")) {
    c.ellipse(-2, 2, 22, 13);
    c.paint(p.col("food", "carrot"));
  } else {
    c.ellipse(-6, 5, 12, 6);
    c.fill(withAlpha(kWhite, 0.7));
  }
  c.restore();
}

// Works from back to front: the food's full ellipse, then the bowl over its lower part. Painting
// the bowl first would leave the food lying on its outside.
void foodBowl(Canvas& c, const Params& p) {
  const Colour bowl = p.col("colour", "sky");
  const double w = c.width() * 0.9, h = c.height() * 0.8;
  c.outline(5);
  c.ellipse(0, h * 0.2, w / 2, h * 0.2);
  c.paint(p.col("food", "carrot"));
  c.ellipse(-w * 0.15, h * 0.26, w * 0.12, h * 0.06);
  c.fill(lighter(p.col("food", "carrot"), 0.4));
  c.newPath();
  c.moveTo(-w / 2, h * 0.2);
  c.curveTo(-w / 2, -h * 0.45, w / 2, -h * 0.45, w / 2, h * 0.2);
  // The front edge dips to about 0.09h in the middle while the food reaches down to 0, so the bowl
  // hides the food's lower rim. The curve ends where the path began, which closes the shape.
  c.curveTo(w / 4, h * 0.05, -w / 4, h * 0.05, -w / 2, h * 0.2);
  c.paint(bowl);
  c.circle(0, -h * 0.12, h * 0.12);
  c.fill(withAlpha(kWhite, 0.8));
}

// Baby bottle along the axis from its base to "nipple" (the teat's tip), "length" long
// overall; "fill" is the milk level.
void milkBottle(Canvas& c, const Params& p) {
  const Pt nipple = p.pt("nipple", {0, 55});
  const double len = p.num("length", 125), milk = p.num("fill", 0.8);
  const Colour ring = p.col("cap", "rose");
  c.save();
  c.translate(nipple.x, nipple.y);
  // Turns the bottle so that +y points outwards through the teat. With the default (0, 55) the
  // angle is 90 and the turn is 0, leaving the bottle upright. All later y values are negative
  // distances back from the tip.
  c.rotate(angleTo(nipple) - 90);
  c.outline(4);
  // The body takes the last 66% of the length, from -len up to -0.34 len. Its base at -len is the
  // zero line for the milk, the marks and the bubbles.
  const double body_h = len * 0.66, body_w = len * 0.5, body_y = -len + body_h / 2;
  c.ellipse(0, -len * 0.1, len * 0.1, len * 0.12);
  c.paint(p.col("teat", "honey"));
  c.rrect(0, -len * 0.25, body_w * 1.04, len * 0.12, 6);
  c.paint(ring);
  c.rrect(0, body_y, body_w, body_h, body_w * 0.3);
  c.paint(withAlpha(kWhite, 0.95));
  // The milk is a plain rectangle rising from the base, 66 of the body's 82.5 units at the default
  // fill of 0.8. The clip rounds its lower corners to the body's and holds back a fill above 1. It
  // must be undone before the edge is stroked, or the stroke's outer half would be lost.
  c.save();
  c.rrect(0, body_y, body_w, body_h, body_w * 0.3);
  c.clipPath();
  c.rrect(0, -len + body_h * milk / 2, body_w, body_h * milk, 0);
  c.fill(p.col("milk", "milk"));
  c.restore();
  // Stroked after the milk, which would otherwise cover the inner half of the line.
  c.rrect(0, body_y, body_w, body_h, body_w * 0.3);
  c.stroke(darker(ring), 4);
  // Measuring marks at a quarter, half and three quarters of the body's height, whatever the milk
  // level.
  for (int k = 1; k <= 3; ++k) {
    const double y = -len + body_h * k / 4;
    c.poly({{body_w * 0.12, y}, {body_w * 0.38, y}}, false);
    c.stroke(darker(ring), 3);
  }
  // Both heights are fractions of the milk's own height, so the bubbles sink with the level.
  if (p.flag("bubbles")) {
    bubble(c, -body_w * 0.15, -len + body_h * milk * 0.5, 7, kWhite);
    bubble(c, body_w * 0.1, -len + body_h * milk * 0.75, 5, kWhite);
  }
  c.restore();
}

// The order makes the tissue seem to come out of the box: tissue, box, then the dark slot over the
// tissue's base. Only the box scales with the canvas; the tissue, slot and dots have fixed sizes
// and places.
void tissueBox(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "lilac");
  c.outline(5);
  c.newPath();
  c.moveTo(-14, 10);
  c.curveTo(-30, 34, 8, 40, 0, 48);
  c.curveTo(20, 40, 30, 26, 14, 10);
  c.closePath();
  c.paint(kWhite);
  c.rrect(0, -12, c.width() * 0.9, c.height() * 0.5, 12);
  c.paint(col);
  c.ellipse(0, 12, 30, 7);
  c.fill(darker(col, 0.6));
  c.circle(-30, -14, 10);
  c.fill(withAlpha(kWhite, 0.6));
  c.circle(28, -20, 7);
  c.fill(withAlpha(kWhite, 0.6));
}

void tissue(Canvas& c, const Params& p) {
  // These are half sizes, so the sheet spans about 84% of the canvas and leaves a margin for its
  // wavy edges and outline.
  const double w = c.width() * 0.42, h = c.height() * 0.42;
  c.outline(4);
  c.newPath();
  c.moveTo(-w, h * 0.8);
  c.curveTo(-w * 0.3, h * 1.05, w * 0.3, h * 0.7, w, h);
  c.curveTo(w * 0.9, 0, w * 1.05, -h * 0.5, w * 0.85, -h);
  c.curveTo(0, -h * 0.8, -w * 0.5, -h * 1.05, -w * 0.95, -h * 0.85);
  c.curveTo(-w * 0.8, 0, -w * 1.05, h * 0.3, -w, h * 0.8);
  // Thin paper: the stain it wipes shows through, so the child sees it going.
  c.paint(withAlpha(p.col("colour", "white"), 0.3));
  c.newPath();
  c.moveTo(-w * 0.5, h * 0.3);
  c.curveTo(-w * 0.1, h * 0.1, w * 0.2, h * 0.4, w * 0.5, h * 0.1);
  c.stroke(p.col("fold", "mist"), 4);
}

// Tube or squeeze bottle whose nozzle points at "nozzle".
void tube(Canvas& c, const Params& p) {
  const Pt nozzle = p.pt("nozzle", {-80, 55});
  const double len = lengthOf(nozzle);
  const Colour col = p.col("colour", "mint");
  const double w = p.num("width", len * 0.55);
  c.save();
  // There is no translate here, unlike in the spoon: the tube turns about the canvas centre and
  // the nozzle lands on +x at distance len. The default (-80, 55) gives about 145 degrees and a
  // len of 97.
  c.rotate(angleTo(nozzle));
  c.outline(5);
  // The cap runs from len - 25 to len + 1, so its mouth meets the nozzle point.
  c.rrect(len - 12, 0, 26, w * 0.34, 5);
  c.paint(p.col("cap", "white"));
  // The shoulder has a fixed length, from len - 50 to len - 26, while the tail scales with len. A
  // len below about 27 would put the shoulder behind the tail and fold the outline over itself.
  c.poly({{len - 26, w * 0.22},
          {len - 50, w * 0.5},
          {-len * 0.85, w * 0.5},
          {-len * 0.85, -w * 0.5},
          {len - 50, -w * 0.5},
          {len - 26, -w * 0.22}});
  c.paint(col);
  c.rrect(-len * 0.88, 0, 16, w * 1.05, 4);
  c.paint(darker(col, 0.85));
  c.rrect(-len * 0.15, 0, len * 0.75, w * 0.5, 10);
  c.fill(p.col("label", "white"));
  sparkle(c, -len * 0.15, 0, w * 0.18, p.col("mark", "rose"));
  c.restore();
}

// Front view, as it sits in the mouth: the shield with its ring hanging below.
void pacifier(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "sky");
  // The shorter side counts as 100 units, so the shape keeps its proportions on any canvas. The
  // outline width stays at 4 regardless.
  const double s = std::min(c.width(), c.height()) / 100;
  c.outline(4);
  c.newPath();
  // With y up, 180 to 360 degrees is the lower half circle. The same arc is stroked twice, 12 and
  // then 7 wide, which leaves a dark edge of 2.5 units on either side.
  c.arc(0, -20 * s, 22 * s, 180, 360);
  c.stroke(darker(col), 12 * s);
  c.newPath();
  c.arc(0, -20 * s, 22 * s, 180, 360);
  c.stroke(lighter(col, 0.3), 7 * s);
  c.ellipse(0, 4 * s, 44 * s, 24 * s);
  c.paint(col);
  c.ellipse(-12 * s, 6 * s, 7 * s, 6 * s);
  c.fill(withAlpha(kWhite, 0.7));
  c.ellipse(12 * s, 6 * s, 7 * s, 6 * s);
  c.fill(withAlpha(kWhite, 0.7));
  c.circle(0, 4 * s, 9 * s);
  c.paint(lighter(col, 0.4));
}

// Toothbrush: head at "tip", handle through the centre.
void toothbrush(Canvas& c, const Params& p) {
  const Pt tip = p.pt("tip", {-65, 10});
  c.save();
  c.translate(tip.x, tip.y);
  // As in spoon(), +x runs from the tip to the centre. The bristles stand on +y, so they face up
  // for a tip on the left, but a tip on the right turns the frame by about 180 degrees and they
  // face down.
  c.rotate(angleTo({-tip.x, -tip.y}));
  const double len = lengthOf(tip) * 2.2;
  c.outline(4);
  c.rrect(len * 0.5, 0, len * 0.85, 18, 9);
  c.paint(p.col("colour", "coral"));
  c.rrect(0, 0, 40, 16, 6);
  c.paint(p.col("colour", "coral"));
  c.rrect(0, 16, 36, 18, 4);
  c.paint(kWhite);
  for (int k = -1; k <= 1; ++k) {
    c.poly({{k * 11.0, 8}, {k * 11.0, 24}}, false);
    c.stroke(p.col("bristle", "sky"), 4);
  }
  c.restore();
}

// The bar's top is at 0.4h. The outer two bubbles overlap it and the middle one floats clear, and
// as their radii are fractions of h this holds at any size.
void soap(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "rose");
  const double w = c.width() * 0.7, h = c.height() * 0.45;
  c.outline(5);
  c.rrect(0, -h * 0.1, w, h, h * 0.45);
  c.paint(col);
  c.rrect(0, -h * 0.02, w * 0.7, h * 0.45, h * 0.2);
  c.fill(lighter(col, 0.35));
  bubble(c, -w * 0.35, h * 0.55, h * 0.28, kWhite);
  bubble(c, w * 0.05, h * 0.7, h * 0.2, kWhite);
  bubble(c, w * 0.35, h * 0.5, h * 0.15, kWhite);
}

// Hand shower: head at "head", facing down, handle running down-right.
void showerHead(Canvas& c, const Params& p) {
  const Pt head = p.pt("head", {0, 40});
  const Colour col = p.col("colour", "silver");
  c.outline(5);
  if (p.flag("fixed")) {  // wall shower: the pipe runs up out of the picture
    // Ending 10 units above the canvas lets the picture's edge cut the pipe off, so no pipe end
    // shows. The wide dark stroke under a narrower one leaves a rim 4 units wide on both sides.
    c.poly({{head.x, head.y}, {head.x, c.top() + 10}}, false);
    c.stroke(darker(col), 30);
    c.poly({{head.x, head.y}, {head.x, c.top() + 10}}, false);
    c.stroke(col, 22);
  } else {
    // The far end's x is measured from the head but its y from the canvas centre. Moving the head
    // sideways shifts the whole handle, while moving it up or down changes the slope.
    c.poly({{head.x + 10, head.y - 10}, {head.x + c.width() * 0.35, -c.height() * 0.4}}, false);
    c.stroke(darker(col), 30);
    c.poly({{head.x + 10, head.y - 10}, {head.x + c.width() * 0.35, -c.height() * 0.4}}, false);
    c.stroke(col, 22);
  }
  // Painted after the pipe or handle to hide its near end. The face below sits 6 units lower, so
  // the head seems to tilt its underside towards the viewer.
  c.ellipse(head.x, head.y, 44, 30);
  c.paint(col);
  c.ellipse(head.x, head.y - 6, 34, 14);
  c.paint(p.col("face", "sky"));
  for (int k = -2; k <= 2; ++k) {
    c.circle(head.x + k * 11, head.y - 6, 2.5);
    c.fill(darker(p.col("face", "sky"), 0.6));
  }
}

void towel(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "peach");
  const double w = c.width() * 0.85, h = c.height() * 0.75;
  c.outline(5);
  if (p.flag("folded")) {
    // Drawn from the top fold down. The folds are 0.32h high but only 0.28h apart, so each lower
    // one overlaps the one above it. The middle fold, k = 1, is lighter to set them apart.
    for (int k = 2; k >= 0; --k) {
      c.rrect(0, -h * 0.3 + k * h * 0.28, w, h * 0.32, 12);
      c.paint(k % 2 ? lighter(col, 0.3) : col);
    }
    return;
  }
  c.newPath();
  c.moveTo(-w / 2, h / 2);
  c.curveTo(-w / 4, h * 0.6, w / 4, h * 0.4, w / 2, h / 2);
  c.lineTo(w / 2, -h / 2);
  // The hem mirrors the top edge, so the towel is longer on its left half than on its right.
  c.curveTo(w / 4, -h * 0.4, -w / 4, -h * 0.6, -w / 2, -h / 2);
  c.closePath();
  c.paint(col);
  for (int side : {-1, 1}) {
    c.rrect(0, side * h * 0.32, w * 0.98, 12, 4);
    c.fill(p.col("stripe", "white"));
  }
}

void comb(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "lilac");
  const double w = c.width() * 0.85, h = c.height() * 0.6;
  c.outline(4);
  const int teeth = 9;
  for (int k = 0; k < teeth; ++k) {
    // Dividing by teeth - 1 puts the first tooth at -0.4w and the last at 0.2w, 0.075w apart. It
    // needs at least two teeth.
    const double x = -w * 0.4 + k * (w * 0.6 / (teeth - 1));
    c.rrect(x, -h * 0.1, 8, h * 0.6, 4);
    c.paint(col);
  }
  // Painted after the teeth, whose tops reach 0.2h and so stay tucked behind this bar, which
  // starts at 0.08h.
  c.rrect(-w * 0.1, h * 0.22, w * 0.75, h * 0.28, 10);
  c.paint(col);
  c.rrect(w * 0.32, h * 0.05, w * 0.36, h * 0.5, 14);
  c.paint(col);
}

// Canister vacuum: the body on wheels, a hose to the wand, the floor head at "nozzle".
void vacuum(Canvas& c, const Params& p) {
  const Pt nozzle = p.pt("nozzle", {-130, -100});
  const Colour col = p.col("colour", "coral");
  const Colour pipe = p.col("pipe", "silver");
  // The grip and body follow the canvas size and only the floor head follows the manifest, so a
  // different nozzle point just stretches or swings the wand.
  const Pt grip{c.width() * 0.12, c.height() * 0.36};
  const Pt body{c.width() * 0.25, -c.height() * 0.12};
  c.outline(5);
  c.newPath();
  // The hose starts inside the body and ends inside the grip. Both are painted later and hide its
  // ends.
  c.moveTo(body.x - 40, body.y + 30);
  c.curveTo(body.x - 60, body.y + 120, grip.x + 60, grip.y + 40, grip.x + 10, grip.y);
  c.stroke(darker(col, 0.6), 18);
  c.poly({grip, {nozzle.x + 26, nozzle.y + 18}}, false);
  c.stroke(darker(pipe, 0.7), 18);
  c.poly({grip, {nozzle.x + 26, nozzle.y + 18}}, false);
  c.stroke(pipe, 12);
  c.rrect(grip.x + 6, grip.y + 4, 40, 26, 12);
  c.paint(darker(col, 0.85));
  c.rrect(body.x, body.y, 130, 92, 40);
  c.paint(col);
  c.rrect(body.x + 6, body.y + 18, 70, 28, 14);
  c.fill(lighter(col, 0.45));
  for (int side : {-1, 1}) {
    c.circle(body.x + side * 42, body.y - 44, 17);
    c.paint(p.col("head", "slate"));
  }
  c.rrect(nozzle.x, nozzle.y, 110, 34, 14);
  c.paint(p.col("head", "slate"));
  c.rrect(nozzle.x, nozzle.y - 13, 100, 10, 4);
  c.fill(darker(p.col("head", "slate"), 0.6));
}

// Spray bottle; the trigger's nozzle is at "nozzle".
void sprayBottle(Canvas& c, const Params& p) {
  const Pt nozzle = p.pt("nozzle", {-30, 80});
  const Colour col = p.col("colour", "sky");
  const double w = c.width() * 0.55, h = c.height() * 0.55;
  c.outline(5);
  // The head, muzzle and trigger are placed from the nozzle and extend to its right, so the bottle
  // sprays left. The body stays centred on the canvas: the head is right above it when nozzle.x is
  // -38, and 8 units off with the default -30.
  c.rrect(nozzle.x + 38, nozzle.y - 10, 60, 34, 10);
  c.paint(p.col("trigger", "lemon"));
  c.rrect(nozzle.x + 6, nozzle.y - 2, 24, 14, 5);
  c.paint(p.col("trigger", "lemon"));
  c.rrect(nozzle.x + 54, nozzle.y - 40, 20, 34, 6);
  c.paint(p.col("trigger", "lemon"));
  c.rrect(0, -h * 0.25, w, h * 1.2, w * 0.3);
  c.paint(col);
  c.rrect(0, -h * 0.3, w * 0.6, h * 0.5, 10);
  c.fill(withAlpha(kWhite, 0.85));
  bubble(c, -w * 0.08, -h * 0.3, w * 0.12, p.col("colour", "sky"));
}

// Hair dryer whose mouth is at "nozzle".
void hairDryer(Canvas& c, const Params& p) {
  const Pt nozzle = p.pt("nozzle", {-75, -30});
  const Colour col = p.col("colour", "lilac");
  // Puts the motor on the other side of the centre from the mouth: (-75, -30) gives (18.75, 16.5).
  // The barrel is then drawn between the two points, so its length and direction follow the
  // nozzle.
  const Pt body{nozzle.x * -0.25, nozzle.y * -0.55};
  c.outline(5);
  c.save();
  c.translate(body.x, body.y);
  // The handle turns about the motor by a fixed angle, so it doesn't follow the barrel when the
  // nozzle moves. It is drawn first, and the barrel and motor cover its upper end.
  c.rotate(-35);
  c.rrect(16, -52, 34, 80, 12);
  c.paint(darker(col, 0.85));
  c.restore();
  c.poly({body, {nozzle.x, nozzle.y}}, false);
  c.stroke(darker(col), 48);
  c.poly({body, {nozzle.x, nozzle.y}}, false);
  c.stroke(col, 40);
  c.circle(body.x, body.y, 44);
  c.paint(col);
  c.circle(body.x, body.y, 22);
  c.paint(lighter(col, 0.4));
  // Three arcs of 60 degrees, starting at 0, 120 and 240, with equal gaps between them.
  for (int k = 0; k < 3; ++k) {
    c.newPath();
    c.arc(body.x, body.y, 14, k * 120, k * 120 + 60);
    c.stroke(darker(col, 0.7), 4);
  }
  c.circle(nozzle.x, nozzle.y, 24);
  c.paint(darker(col, 0.8));
}

void pictureFrame(Canvas& c, const Params& p) {
  const double w = c.width() * 0.92, h = c.height() * 0.9;
  c.outline(5);
  c.rrect(0, 0, w, h, 10);
  c.paint(p.col("colour", "honey"));
  c.rrect(0, 0, w * 0.78, h * 0.74, 4);
  c.paint(p.col("sky", "sky"));
  // The hills are centred below the picture's lower edge, at -0.37h, so only their tops should
  // show. Without the clip they would spill over the frame.
  c.save();
  c.rrect(0, 0, w * 0.78, h * 0.74, 4);
  c.clipPath();
  c.ellipse(-w * 0.2, -h * 0.45, w * 0.4, h * 0.3);
  c.fill(p.col("hill", "mint"));
  c.ellipse(w * 0.25, -h * 0.5, w * 0.45, h * 0.32);
  c.fill(darker(p.col("hill", "mint"), 0.9));
  c.circle(w * 0.2, h * 0.15, h * 0.12);
  c.fill(p.col("sun", "lemon"));
  c.restore();
}

// Toys, drawn in a 100-unit box scaled by s.
void bear(Canvas& c, const Params& p, Colour col, double s) {
  for (int side : {-1, 1}) {
    c.circle(side * 26 * s, 34 * s, 12 * s);
    c.paint(col);
  }
  c.ellipse(0, -22 * s, 28 * s, 26 * s);
  c.paint(col);
  c.circle(0, 14 * s, 28 * s);
  c.paint(col);
  c.ellipse(0, 6 * s, 12 * s, 9 * s);
  c.paint(lighter(col, 0.5));
  for (int side : {-1, 1}) {
    c.circle(side * 10 * s, 20 * s, 3.5 * s);
    c.fill(darker(col, 0.3));
  }
  c.circle(0, 9 * s, 3.5 * s);
  c.fill(darker(col, 0.3));
  c.ellipse(0, -24 * s, 14 * s, 12 * s);
  c.fill(p.col("belly", "cream"));
}

// Faces right. The beak comes after the head and overlaps it by 10 units, which keeps it attached.
void duck(Canvas& c, const Params& p, Colour col, double s) {
  c.ellipse(-4 * s, -16 * s, 40 * s, 26 * s);
  c.paint(col);
  c.circle(10 * s, 18 * s, 22 * s);
  c.paint(col);
  c.ellipse(34 * s, 14 * s, 12 * s, 6 * s);
  c.paint(p.col("beak", "carrot"));
  c.circle(14 * s, 24 * s, 4 * s);
  c.fill(darker(col, 0.3));
  c.ellipse(-14 * s, -12 * s, 18 * s, 10 * s);
  c.fill(darker(col, 0.9));
}

// The head is painted over the top of the handle, which reaches 11 units into it.
void rattle(Canvas& c, const Params& p, Colour col, double s) {
  c.rrect(0, -24 * s, 14 * s, 50 * s, 7 * s);
  c.paint(p.col("handle", "mint"));
  c.circle(0, 18 * s, 28 * s);
  c.paint(col);
  for (int k = 0; k < 3; ++k) {
    c.circle((-12 + k * 12) * s, 18 * s, 5 * s);
    c.fill(lighter(col, 0.5));
  }
  c.circle(0, -48 * s, 9 * s);
  c.paint(col);
}

void toy(Canvas& c, const Params& p) {
  const std::string kind = p.str("kind", "bear");
  const Colour col = p.col("colour", "honey");
  const double s = std::min(c.width(), c.height()) / 100;
  c.outline(4);
  if (kind == "bear") {
    bear(c, p, col, s);
  } else if (kind == "duck") {
    duck(c, p, col, s);
  } else if (kind == "rattle") {
    rattle(c, p, col, s);
  } else {
    // A misspelt kind stops the run with its name, while a missing one gives a bear.
    throw std::runtime_error("unknown toy " + kind);
  }
}

}  // namespace

// The recipes are local to this file, so this table is their way out: a new tool can't be reached
// until it has a line here.
void addToolRecipes(RecipeBook& book) {
  book["spoon"] = spoon;
  book["food_bowl"] = foodBowl;
  book["milk_bottle"] = milkBottle;
  book["tissue_box"] = tissueBox;
  book["tissue"] = tissue;
  book["tube"] = tube;
  book["pacifier"] = pacifier;
  book["toothbrush"] = toothbrush;
  book["soap"] = soap;
  book["shower_head"] = showerHead;
  book["towel"] = towel;
  book["comb"] = comb;
  book["vacuum"] = vacuum;
  book["spray_bottle"] = sprayBottle;
  book["hair_dryer"] = hairDryer;
  book["picture_frame"] = pictureFrame;
  book["toy"] = toy;
}

}  // namespace art
