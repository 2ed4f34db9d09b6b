// A cairo context set up the way the game places images: origin at the image's
// centre (the sprite's anchor), y pointing up, one unit per design point. Recipes
// that are drawn at several sizes (a tool in the hand and its smaller panel icon)
// draw in the units of their reference size and the canvas scales them to fit.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"
#include "params.h"

namespace art {

struct TextStyle {
  double size = 24;  // design points
  double floor = 0;  // smallest size in any script, English's smallest; 0 means `size`
  Colour fill{};
  double outline_width = 0;
  Colour outline{};
  bool common_face = false;  // numbers: the common typeface at its size in every language
};

// How one text was laid out, for the checks of every language's pictures. Rectangles are
// {x, y, w, h} in design points around the text's point, y pointing down.
struct TextRecord {
  std::string text, family;
  double full = 0, size = 0;  // the size asked for (scaled for the script) and the one drawn
  int lines = 1;
  bool two_lines_fit_full = false;  // whether two lines at the full size would have fitted
  Pt at{}, box{};
  double ink[4] = {0, 0, 0, 0}, line_box[4] = {0, 0, 0, 0};
  double outline_width = 0;
};

class Canvas {
 public:
  // The drawing's point (centre_x, centre_y) lands on the image's centre.
  Canvas(cairo_t* cr, int width, int height, double ref_width, double ref_height,
         double centre_x = 0, double centre_y = 0);

  double width() const { return w_; }  // in drawing units
  double height() const { return h_; }
  double left() const { return cx_ - w_ / 2; }
  double right() const { return cx_ + w_ / 2; }
  double top() const { return cy_ + h_ / 2; }
  double bottom() const { return cy_ - h_ / 2; }

  // Paths (replace the current path).
  void circle(double x, double y, double r);
  void ellipse(double x, double y, double rx, double ry);
  void rrect(double cx, double cy, double w, double h, double r);
  void poly(const std::vector<Pt>& points, bool closed = true);
  void moveTo(double x, double y) { cairo_move_to(cr_, x, y); }
  void lineTo(double x, double y) { cairo_line_to(cr_, x, y); }
  void curveTo(double x1, double y1, double x2, double y2, double x, double y) {
    cairo_curve_to(cr_, x1, y1, x2, y2, x, y);
  }
  void arc(double x, double y, double r, double from_deg, double to_deg);
  void arcBack(double x, double y, double r, double from_deg, double to_deg);  // clockwise
  void newPath() { cairo_new_path(cr_); }
  void closePath() { cairo_close_path(cr_); }

  // Painting the current path.
  void fill(Colour c);
  void paint(Colour c);  // fill, then the style's soft outline in a darker shade
  void stroke(Colour c, double width);
  void outline(double width) { line_ = width; }
  void clipPath() { cairo_clip(cr_); }

  // Words drawn bold in a box of w x h, their font's line box centred on (x, y) (so that
  // words with and without descenders sit on one line): at `size` on one line, else on two
  // lines at `size`, and only what two lines cannot hold smaller, down to `floor`. Throws
  // when not even that fits, or when the typeface lacks a letter.
  void text(const std::string& s, Pt at, Pt box, const TextStyle& style);
  // The typeface and language (for its shaping and its letter forms) of every text, and how
  // much larger its letters are drawn (scripts whose letters are small for their size).
  void setTypeface(std::string family, std::string language, double scale = 1, bool rtl = false,
                   double floor_scale = 1) {
    family_ = std::move(family);
    language_ = std::move(language);
    text_scale_ = scale;
    rtl_ = rtl;
    floor_scale_ = floor_scale;
  }
  // Whether the language is written right to left: layouts mirror for it.
  bool rtl() const { return rtl_; }
  const std::vector<TextRecord>& texts() const { return texts_; }

  void save() { cairo_save(cr_); }
  void restore() { cairo_restore(cr_); }
  void translate(double x, double y) { cairo_translate(cr_, x, y); }
  void rotate(double deg_ccw);
  void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
  void fillAll(Colour c);
  cairo_t* raw() { return cr_; }

 private:
  void setColour(Colour c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }
  cairo_t* cr_;
  double w_, h_, cx_, cy_;
  double line_ = 4;
  std::string family_ = "Noto Sans";
  std::string language_ = "en";
  double text_scale_ = 1;
  bool rtl_ = false;
  double floor_scale_ = 1;
  std::vector<TextRecord> texts_;
};

// Fixed-seed pseudo-random numbers, so scattered spots land in the same place every run.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double next();  // in [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  uint32_t state_;
};

}  // namespace art
