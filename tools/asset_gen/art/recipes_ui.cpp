// Buttons, panel, checklist card, title and the invisible hit boxes.
#include <cmath>
#include <map>
#include <stdexcept>

#include "recipes.h"

namespace art {

namespace {

const Colour kWhite{1, 1, 1, 1};

// Hit boxes are never seen in the game; only their size matters.
void hitbox(Canvas& c, const Params& p) {
  // Radii are half the canvas, so the ellipse touches all four edges and the picture's visible
  // extent equals the requested size.
  c.ellipse(0, 0, c.width() / 2, c.height() / 2);
  c.fill(p.col("colour", "rose"));
}

// The badge on a panel tool that is not allowed yet: a small round padlock on a white disc,
// so it reads on any icon.
void padlock(Canvas& c, const Params& p) {
  const double s = std::min(c.width(), c.height());
  const Colour col = p.col("colour", "lilac");
  c.outline(3);
  c.circle(0, 0, s / 2 - 2);
  c.paint({1, 1, 1, 1});
  c.newPath();
  c.arc(0, s * 0.06, s * 0.17, 0, 180);
  c.stroke(darker(col, 0.7), s * 0.08);
  c.rrect(0, -s * 0.1, s * 0.5, s * 0.36, s * 0.08);
  c.paint(col);
  c.circle(0, -s * 0.08, s * 0.06);
  c.fill(darker(col, 0.55));
}

// Button glyphs, drawn white on the button at size s.
void gear(Canvas& c, double s, Colour ink, Colour hole) {
  // Eight teeth, 45 degrees apart. The save and restore pair undoes each turn; without it the
  // angles would add up. A tooth spans 0.24s to 0.44s from the centre, so the disc of radius 0.32s
  // drawn next covers its inner end.
  for (int k = 0; k < 8; ++k) {
    c.save();
    c.rotate(k * 45);
    c.rrect(0, s * 0.34, s * 0.17, s * 0.2, 2);
    c.fill(ink);
    c.restore();
  }
  c.circle(0, 0, s * 0.32);
  c.fill(ink);
  // The hole is painted, not cut out, so `hole` has to match whatever lies behind the glyph.
  c.circle(0, 0, s * 0.13);
  c.fill(hole);
}

void house(Canvas& c, double s, Colour ink, Colour) {
  c.poly({{-s * 0.45, 0}, {0, s * 0.42}, {s * 0.45, 0}});
  c.fill(ink);
  // The walls reach up to 0.025s, just past the roof's base at 0, so no gap shows between the two
  // shapes.
  c.rrect(0, -s * 0.2, s * 0.6, s * 0.45, 4);
  c.fill(ink);
  c.rrect(0, -s * 0.28, s * 0.18, s * 0.28, 3);
  c.fill(kWhite);
}

void note(Canvas& c, double s, Colour ink, Colour) {
  c.ellipse(-s * 0.16, -s * 0.28, s * 0.16, s * 0.12);
  c.fill(ink);
  c.rrect(-s * 0.03, s * 0.05, s * 0.08, s * 0.66, 2);
  c.fill(ink);
  c.poly({{-s * 0.03, s * 0.38}, {s * 0.3, s * 0.2}, {s * 0.3, s * 0.05}, {-s * 0.03, s * 0.2}});
  c.fill(ink);
}

void noteOff(Canvas& c, double s, Colour ink, Colour hole) {
  note(c, s, ink, hole);
  // The same diagonal is stroked twice: white at 0.2s, then red at 0.1s, which leaves a white rim
  // of 0.05s on each side to part the bar from the note.
  c.poly({{-s * 0.42, -s * 0.42}, {s * 0.42, s * 0.42}}, false);
  c.stroke(kWhite, s * 0.2);
  c.poly({{-s * 0.42, -s * 0.42}, {s * 0.42, s * 0.42}}, false);
  c.stroke({0.85, 0.2, 0.25, 1}, s * 0.1);
}

void refresh(Canvas& c, double s, Colour ink, Colour) {
  c.newPath();
  // The ring runs from 40 to 320 degrees and leaves an 80-degree gap on the right. The arrowhead
  // sits on the 40-degree end, at about (0.23s, 0.19s), so a change to that angle must be made
  // here and in `a`.
  c.arc(0, 0, s * 0.3, 40, 320);
  c.stroke(ink, s * 0.13);
  const double a = 40 * kPi / 180;
  const double x = std::cos(a) * s * 0.3, y = std::sin(a) * s * 0.3;
  c.poly(
      {{x - s * 0.16, y + s * 0.02}, {x + s * 0.16, y + s * 0.06}, {x + s * 0.02, y - s * 0.18}});
  c.fill(ink);
}

void cross(Canvas& c, double s, Colour ink, Colour) {
  for (int side : {-1, 1}) {
    c.poly({{-s * 0.28, side * s * 0.28}, {s * 0.28, -side * s * 0.28}}, false);
    c.stroke(ink, s * 0.15);
  }
}

void tick(Canvas& c, double s, Colour ink, Colour) {
  c.poly({{-s * 0.32, 0}, {-s * 0.08, -s * 0.24}, {s * 0.34, s * 0.26}}, false);
  c.stroke(ink, s * 0.16);
}

// `d` is 1 or -1 and mirrors the x coordinates: with 1 the tip is at 0.26s on the right, with -1
// at the same distance on the left.
void pointer(Canvas& c, double s, Colour ink, double d) {
  c.poly({{-d * s * 0.2, s * 0.34}, {d * s * 0.26, 0}, {-d * s * 0.2, -s * 0.34}});
  c.fill(ink);
}

void next(Canvas& c, double s, Colour ink, Colour) {
  pointer(c, s, ink, 1);
}
void prev(Canvas& c, double s, Colour ink, Colour) {
  pointer(c, s, ink, -1);
}

// A padlock, its shackle shut or lifted open to one side.
void padlock(Canvas& c, double s, Colour ink, Colour hole, bool open) {
  const double lift = open ? s * 0.14 : 0;
  c.newPath();
  c.arc(open ? -s * 0.2 : 0, s * 0.06 + lift, s * 0.2, 0, 180);
  c.stroke(ink, s * 0.1);
  if (open) {
    c.poly({{-s * 0.4, s * 0.06 + lift}, {-s * 0.4, s * 0.0}}, false);
    c.stroke(ink, s * 0.1);
  } else {
    for (int side : {-1, 1}) {
      c.poly({{side * s * 0.2, s * 0.06}, {side * s * 0.2, -s * 0.02}}, false);
      c.stroke(ink, s * 0.1);
    }
  }
  c.rrect(0, -s * 0.2, s * 0.56, s * 0.42, s * 0.08);
  c.fill(ink);
  c.circle(0, -s * 0.16, s * 0.06);
  c.fill(hole);
  c.rrect(0, -s * 0.25, s * 0.05, s * 0.12, 1);
  c.fill(hole);
}

void lockShut(Canvas& c, double s, Colour ink, Colour hole) {
  padlock(c, s, ink, hole, false);
}
void lockOpen(Canvas& c, double s, Colour ink, Colour hole) {
  padlock(c, s, ink, hole, true);
}

void glyph(Canvas& c, const std::string& name, double s, Colour ink, Colour hole = kWhite) {
  using Draw = void (*)(Canvas&, double, Colour, Colour);
  static const std::map<std::string, Draw> glyphs = {
      {"gear", gear},       {"home", house},    {"note", note},      {"note_off", noteOff},
      {"refresh", refresh}, {"close", cross},   {"tick", tick},      {"next", next},
      {"prev", prev},       {"lock", lockShut}, {"unlock", lockOpen}};
  auto it = glyphs.find(name);
  if (it == glyphs.end()) throw std::runtime_error("unknown glyph " + name);
  c.outline(0.1);
  it->second(c, s, ink, hole);
}

void roundButton(Canvas& c, const Params& p) {
  // The smaller side decides, so the button stays round on an oblong canvas. At 128x128, r is 60:
  // the dark disc reaches down to -62 and the coloured one to -54, which leaves a lip 8 high at
  // the bottom.
  const double r = std::min(c.width(), c.height()) / 2 - 4;
  const Colour col = p.col("colour", "sky");
  c.outline(6);
  c.circle(0, -4, r - 2);
  c.fill(darker(col, 0.75));
  c.circle(0, 2, r - 4);
  c.paint(col);
  c.circle(0, 2, r - 14);
  c.fill(lighter(col, 0.25));
  c.ellipse(-r * 0.3, r * 0.45, r * 0.3, r * 0.14);
  c.fill(withAlpha(kWhite, 0.6));
  // The last argument repeats the colour of the inner disc, so the gear's painted hole looks like
  // an opening.
  glyph(c, p.str("glyph", "gear"), r * 1.3, p.col("ink", "white"), lighter(col, 0.25));
}

// The ring that fills round a button while a grown-up holds it: "step" of "steps" filled,
// clockwise from the top, over a faint whole ring.
void holdRing(Canvas& c, const Params& p) {
  const double r = std::min(c.width(), c.height()) / 2 - 9;
  const double steps = p.num("steps", 12), step = p.num("step", 1);
  c.outline(0);
  c.newPath();
  c.arc(0, 0, r, 0, 360);
  c.stroke(withAlpha(kWhite, 0.45), 14);
  c.newPath();
  c.arcBack(0, 0, r, 90, 90 - 360 * step / steps);
  c.stroke(darker(p.col("colour", "leaf"), 0.6), 16);
  c.newPath();
  c.arcBack(0, 0, r, 90, 90 - 360 * step / steps);
  c.stroke(p.col("colour", "leaf"), 10);
}

// Panel arrows: a tall rounded tab.
void arrowButton(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "coral");
  c.outline(6);
  c.rrect(0, 0, c.width() - 8, c.height() - 8, 22);
  c.paint(col);
  c.rrect(0, 6, c.width() - 24, c.height() - 30, 16);
  c.fill(lighter(col, 0.25));
  glyph(c, p.str("glyph", "next"), c.width() * 0.9, p.col("ink", "white"));
}

// The bar under the tools. "frame" is its part inside the 768x1024 frame, at the canvas's
// centre; around it the bar runs on to the canvas's sides and bottom edge, and above it the
// canvas stays clear, so that the game can keep placing the bar by its centre.
void panel(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "lilac");
  const Pt frame = p.pt("frame", {c.width(), c.height()});
  // The bar overshoots the canvas by 10 on each side and 20 at the bottom, so its rounded lower
  // corners leave no clear pixels: a canvas corner is 26 across and 16 down from the arc's centre,
  // about 30.5 away and within the radius of 36.
  const double top = frame.y / 2 - 15, bottom = c.bottom() - 20;
  c.outline(6);
  c.rrect(0, (top + bottom) / 2, c.width() + 20, top - bottom, 36);
  c.paint(col);
  c.rrect(0, -6, frame.x - 140, frame.y - 50, 26);
  c.fill(lighter(col, 0.45));
  // The dots keep their places relative to the frame however wide the canvas is: the row is
  // anchored 90 inside the frame's left edge and stepped back in 40s to the first dot at or beyond
  // the canvas's left edge. With a frame 768 wide on a canvas 2392 wide, the anchor is -294,
  // floor(-22.55) gives -23 steps, and the row starts at -1214.
  for (double x = -frame.x / 2 + 90 + std::floor((c.left() + frame.x / 2 - 90) / 40) * 40;
       x < c.right(); x += 40) {
    c.circle(x, frame.y / 2 - 22, 5);
    c.fill(withAlpha(kWhite, 0.8));
  }
}

void card(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "cream");
  c.outline(8);
  c.rrect(0, -6, c.width() - 20, c.height() - 24, 40);
  c.fill(withAlpha(darker(col, 0.5), 0.35));
  c.rrect(0, 4, c.width() - 24, c.height() - 24, 40);
  c.paint(col);
  // notesText centres its title at this same height, so the band and the title must move together.
  c.rrect(0, c.height() / 2 - 80, c.width() - 70, 90, 30);
  c.paint(p.col("band", "rose"));
  // Each separator is a y in canvas coordinates, measured from the centre. Without the key no
  // lines are drawn.
  for (const auto& row : p.json().value("separators", nlohmann::json::array())) {
    const double y = row.get<double>();
    c.poly({{c.left() + 50, y}, {c.right() - 50, y}}, false);
    c.stroke(withAlpha(p.col("line", "sky"), 0.5), 3);
  }
}

// The task list on the card: a title, and a label and an empty box at each tick cell. Right
// to left, the card is mirrored: the first task at the top right, each box on its label's left
// (the game mirrors the ticks to match).
void notesText(Canvas& c, const Params& p) {
  const Colour ink = p.col("ink", "ink");
  c.text(
      p.str("title", "Tasks"), {0, c.height() / 2 - 80}, {c.width() - 100, 84},
      {.size = 44, .fill = kWhite, .outline_width = 6, .outline = darker(p.col("band", "rose"))});
  for (const auto& cell : p.json().at("cells")) {
    const double mirror = c.rtl() ? -1 : 1;
    const double x = mirror * (cell.at("at").at(0).get<double>() - 384),
                 y = cell.at("at").at(1).get<double>() - 512;
    c.outline(4);
    c.rrect(x, y, 62, 62, 14);
    c.paint(kWhite);
    // Before the tick box, 160 wide, and as high as a row leaves between the card's lines.
    c.text(cell.at("text").get<std::string>(), {x - mirror * 118, y}, {160, 116},
           {.size = 24, .floor = 24, .fill = ink});
  }
}

void clipboard(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "honey");
  c.outline(5);
  c.rrect(0, -4, c.width() * 0.78, c.height() * 0.86, 14);
  c.paint(col);
  c.rrect(0, -10, c.width() * 0.6, c.height() * 0.66, 6);
  c.paint(kWhite);
  c.rrect(0, c.height() * 0.36, c.width() * 0.36, c.height() * 0.14, 8);
  c.paint(p.col("clip", "silver"));
  for (int k = 0; k < 3; ++k) {
    // The rows sit at 0.15, -0.03 and -0.21 of the height, all on the white sheet. The tick's -8
    // and +10 are fixed, so its slant does not scale with the canvas.
    const double y = c.height() * 0.15 - k * c.height() * 0.18;
    c.poly({{-c.width() * 0.2, y}, {-c.width() * 0.12, y - 8}, {-c.width() * 0.02, y + 10}}, false);
    c.stroke(p.col("tick", "leaf"), 5);
    c.poly({{c.width() * 0.04, y}, {c.width() * 0.22, y}}, false);
    c.stroke(p.col("line", "sky"), 5);
  }
}

void levelButton(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "sky");
  const double r = std::min(c.width(), c.height()) / 2 - 6;
  c.outline(8);
  c.circle(0, -6, r - 2);
  c.fill(darker(col, 0.7));
  c.circle(0, 0, r - 4);
  c.paint(col);
  c.circle(0, 0, r - 22);
  c.fill(lighter(col, 0.35));
  c.text(std::to_string(p.integer("number", 1)), {0, 6}, {r * 1.5, r * 1.2},
         {.size = r * 0.95,
          .fill = kWhite,
          .outline_width = 10,
          .outline = darker(col, 0.6),
          .common_face = true});
  c.text(p.str("caption", ""), {0, -r * 0.55}, {r * 1.44, r * 0.5},
         {.size = r * 0.22, .fill = darker(col, 0.45)});
  sparkle(c, r * 0.62, r * 0.6, r * 0.2, p.col("star", "lemon"));
}

void title(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "rose");
  c.outline(8);
  const double plate_h = c.height() - 40, plate_y = -10;
  c.rrect(0, plate_y, c.width() - 30, plate_h, 50);
  c.paint(p.col("plate", "white"));
  // The name and the line under it share the plate inside its rim, with room for accents
  // above and descenders below, so that no word's fill crosses the rim.
  const double inside_top = plate_y + plate_h / 2 - 6, inside_bottom = plate_y - plate_h / 2 + 6;
  const double split = inside_bottom + c.height() * 0.24;
  c.text(
      p.str("text", "Cradle"), {0, (inside_top + split) / 2}, {c.width() - 100, inside_top - split},
      {.size = c.height() * 0.31, .fill = col, .outline_width = 14, .outline = darker(col, 0.6)});
  c.text(p.str("subtitle", "baby care"), {0, (split + inside_bottom) / 2},
         {c.width() - 120, split - inside_bottom},
         {.size = c.height() * 0.12, .fill = darker(p.col("sub", "sky"), 0.6)});
  sparkle(c, c.left() + 40, c.top() - 30, 22, p.col("star", "lemon"));
  sparkle(c, c.right() - 40, c.bottom() + 40, 18, p.col("star", "lemon"));
}

void textButton(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "leaf");
  c.outline(8);
  c.rrect(0, -6, c.width() - 16, c.height() - 20, (c.height() - 20) / 2);
  c.fill(darker(col, 0.7));
  c.rrect(0, 2, c.width() - 16, c.height() - 20, (c.height() - 20) / 2);
  c.paint(col);
  c.rrect(0, c.height() * 0.18, c.width() - 60, c.height() * 0.18, 10);
  c.fill(withAlpha(kWhite, 0.35));
  c.text(
      p.str("text", "PLAY"), {0, 2}, {c.width() - 56, c.height() * 0.72},
      {.size = c.height() * 0.45, .fill = kWhite, .outline_width = 8, .outline = darker(col, 0.6)});
}

// Pointing hand; the finger points left, towards where the tool should go.
void hand(Canvas& c, const Params& p) {
  const Colour skin = p.col("skin", "skin");
  // Heights scale with the canvas height through `s`, while most lengths scale with its width.
  const double s = c.height() / 100;
  c.outline(5);
  // The radius of 11s is half the finger's thickness, which rounds the tip. The finger runs from
  // -0.49 to 0.13 of the width and the palm starts at -0.07, so the palm, drawn later, hides the
  // finger's inner end.
  c.rrect(-c.width() * 0.18, 12 * s, c.width() * 0.62, 22 * s, 11 * s);
  c.paint(skin);
  c.rrect(c.width() * 0.18, -4 * s, c.width() * 0.5, 60 * s, 22 * s);
  c.paint(skin);
  for (int k = 0; k < 3; ++k) {
    c.poly({{c.width() * 0.02, -(k * 14 + 10) * s}, {c.width() * 0.16, -(k * 14 + 10) * s}}, false);
    c.stroke(darker(skin, 0.8), 4);
  }
  c.rrect(c.width() * 0.43, -4 * s, 26 * s, 70 * s, 10 * s);
  c.paint(p.col("sleeve", "sky"));
}

void lcFrame(Canvas& c, const Params& p) {
  const Colour col = p.col("colour", "rose");
  c.outline(10);
  c.rrect(0, 0, c.width() - 30, c.height() - 80, 50);
  c.paint(p.col("paper", "cream"));
  c.rrect(0, c.height() / 2 - 90, c.width() - 10, 110, 40);
  c.paint(col);
  c.text(p.str("text", "Well done!"), {0, c.height() / 2 - 88}, {c.width() - 70, 100},
         {.size = 54, .fill = kWhite, .outline_width = 8, .outline = darker(col, 0.6)});
  for (int k = -1; k <= 1; ++k) {
    star(c, k * 120, k == 0 ? 40 : 20, k == 0 ? 62 : 46, p.col("star", "lemon"));
  }
}

}  // namespace

void addUiRecipes(RecipeBook& book) {
  book["hitbox"] = hitbox;
  book["padlock"] = padlock;
  book["round_button"] = roundButton;
  book["hold_ring"] = holdRing;
  book["arrow_button"] = arrowButton;
  book["panel"] = panel;
  book["card"] = card;
  book["notes_text"] = notesText;
  book["clipboard"] = clipboard;
  book["level_button"] = levelButton;
  book["title"] = title;
  book["text_button"] = textButton;
  book["hand"] = hand;
  book["lc_frame"] = lcFrame;
}

}  // namespace art
