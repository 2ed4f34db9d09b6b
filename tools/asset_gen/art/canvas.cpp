/*
 * Draws shapes and fitted text through cairo in a y-up space whose units do not depend on the
 * pixel size. Shape calls build the context's current path and colouring calls use it up, so a
 * shape comes first and its colour after. Text takes a path of its own: it searches for a size
 * that fits its box, records the outcome in `texts_`, then draws the letters as outlines. Text
 * that cannot fit throws. A small generator supplies repeatable number sequences.
 */
#include "canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace art {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}  // namespace

// The smaller ratio sets the scale, so the whole reference area shows and the longer side gains
// extra room. For 200x100 pixels and a 100x100 reference, k is 1 and the visible size becomes
// 200x100. The negative y scale turns y upwards, and the last translation puts the given centre in
// the middle of the picture.
Canvas::Canvas(cairo_t* cr, int width, int height, double ref_width, double ref_height,
               double centre_x, double centre_y)
    : cr_(cr), cx_(centre_x), cy_(centre_y) {
  const double k = std::min(width / ref_width, height / ref_height);
  w_ = width / k;
  h_ = height / k;
  cairo_translate(cr_, width / 2.0, height / 2.0);
  cairo_scale(cr_, k, -k);
  cairo_translate(cr_, -centre_x, -centre_y);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

void Canvas::circle(double x, double y, double r) {
  cairo_new_path(cr_);
  cairo_arc(cr_, x, y, r, 0, 2 * std::numbers::pi);
  cairo_close_path(cr_);
}

// The scaling is undone before any stroke, since the path keeps its shape but a pen under the
// uneven scale would draw a line of varying thickness. Neither radius may be zero: cairo refuses a
// matrix it cannot invert.
void Canvas::ellipse(double x, double y, double rx, double ry) {
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, rx, ry);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr_);
  cairo_close_path(cr_);
}

void Canvas::rrect(double cx, double cy, double w, double h, double r) {
  // Corners may not overlap: a 100x40 box asked for radius 30 gets 20, which makes its short ends
  // half circles.
  r = std::min({r, w / 2, h / 2});
  const double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
  cairo_new_path(cr_);
  // Counter-clockwise from the bottom right corner; cairo joins each arc to the one before with a
  // straight side.
  cairo_arc(cr_, x1 - r, y0 + r, r, -90 * kDeg, 0);
  cairo_arc(cr_, x1 - r, y1 - r, r, 0, 90 * kDeg);
  cairo_arc(cr_, x0 + r, y1 - r, r, 90 * kDeg, 180 * kDeg);
  cairo_arc(cr_, x0 + r, y0 + r, r, 180 * kDeg, 270 * kDeg);
  cairo_close_path(cr_);
}

void Canvas::poly(const std::vector<Pt>& points, bool closed) {
  cairo_new_path(cr_);
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      cairo_move_to(cr_, points[i].x, points[i].y);
    } else {
      cairo_line_to(cr_, points[i].x, points[i].y);
    }
  }
  if (closed) cairo_close_path(cr_);
}

// Adds to the current path instead of starting one, so a line joins it to the last point if there
// is one.
void Canvas::arc(double x, double y, double r, double from_deg, double to_deg) {
  cairo_arc(cr_, x, y, r, from_deg * kDeg, to_deg * kDeg);
}

void Canvas::arcBack(double x, double y, double r, double from_deg, double to_deg) {
  cairo_arc_negative(cr_, x, y, r, from_deg * kDeg, to_deg * kDeg);
}

void Canvas::fill(Colour c) {
  setColour(c);
  cairo_fill(cr_);
}

// Fills first but keeps the path for the outline, which straddles the edge: half of `line_` lies
// outside the shape.
void Canvas::paint(Colour c) {
  setColour(c);
  cairo_fill_preserve(cr_);
  setColour(darker(c));
  cairo_set_line_width(cr_, line_);
  cairo_stroke(cr_);
}

void Canvas::stroke(Colour c, double width) {
  setColour(c);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

// Turns everything drawn afterwards, about the current origin, and adds up over repeated calls.
void Canvas::rotate(double deg_ccw) {
  cairo_rotate(cr_, deg_ccw * kDeg);
}

void Canvas::fillAll(Colour c) {
  cairo_save(cr_);
  setColour(c);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

namespace {

using LayoutPtr = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;
using FontPtr = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

// Unhinted outlines and metrics, so the words are laid out alike at every scale.
LayoutPtr makeLayout(cairo_t* cr, const std::string& language) {
  LayoutPtr layout(pango_cairo_create_layout(cr), g_object_unref);
  PangoContext* context = pango_layout_get_context(layout.get());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  // The language can change which glyph shapes are chosen for the same letters. The layout must be
  // told afterwards that its context changed.
  pango_context_set_language(context, pango_language_from_string(language.c_str()));
  pango_layout_context_changed(layout.get());
  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  return layout;
}

FontPtr boldFace(const std::string& family, double size) {
  FontPtr font(pango_font_description_from_string(family.c_str()), pango_font_description_free);
  pango_font_description_set_weight(font.get(), PANGO_WEIGHT_BOLD);
  // An absolute size is in the canvas's own units, free of any screen resolution setting.
  pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
  return font;
}

// A face fontconfig only stands in for would make the pack depend on what else is installed.
void requireInstalled(PangoLayout* layout, const PangoFontDescription* wanted) {
  PangoContext* context = pango_layout_get_context(layout);
  // A null font leaves `got` empty, which fails the comparison below and is reported as "none".
  PangoFont* font = pango_context_load_font(context, wanted);
  std::string got;
  if (font) {
    PangoFontDescription* d = pango_font_describe(font);
    got = pango_font_description_get_family(d);
    pango_font_description_free(d);
    g_object_unref(font);
  }
  std::string family = pango_font_description_get_family(wanted);
  family = family.substr(0, family.find(','));  // the first choice; the rest stand in
  if (got != family) {
    throw std::runtime_error("typeface " + family + " is not installed (fonts-noto-core, " +
                             "fonts-noto-cjk), got " + (got.empty() ? "none" : got));
  }
}

struct Fit {
  double size = 0;
  bool two_lines = false;
};

void toPoints(const PangoRectangle& r, double out[4]) {
  out[0] = double(r.x) / PANGO_SCALE;
  out[1] = double(r.y) / PANGO_SCALE;
  out[2] = double(r.width) / PANGO_SCALE;
  out[3] = double(r.height) / PANGO_SCALE;
}

// The common face, for numbers: one look in every language.
constexpr const char* kCommonFace = "Noto Sans";

}  // namespace

void Canvas::text(const std::string& s, Pt at, Pt box, const TextStyle& style) {
  cairo_save(cr_);
  cairo_translate(cr_, at.x, at.y);
  cairo_scale(cr_, 1, -1);  // Pango lays out y-down
  const std::string family = style.common_face ? kCommonFace : family_;
  const double scale = style.common_face ? 1 : text_scale_;
  LayoutPtr layout = makeLayout(cr_, language_);
  PangoLayout* l = layout.get();
  pango_layout_set_text(l, s.c_str(), -1);
  requireInstalled(l, boldFace(family, style.size).get());
  if (pango_layout_get_unknown_glyphs_count(l) > 0) {
    cairo_restore(cr_);
    throw std::runtime_error("\"" + s + "\" has letters " + family + " cannot draw");
  }
  pango_layout_set_wrap(l, PANGO_WRAP_WORD);
  PangoRectangle ink, logical;
  const double pad = style.outline_width / 2;
  // Besides answering, this leaves the layout, `ink` and `logical` set for the size and line mode
  // it last tried; the code below relies on that. Width -1 turns wrapping off, and the outline
  // counts towards the space used.
  auto fits = [&](double size, bool two_lines) {
    pango_layout_set_font_description(l, boldFace(family, size).get());
    pango_layout_set_width(l, two_lines ? int((box.x - style.outline_width) * PANGO_SCALE) : -1);
    pango_layout_get_extents(l, &ink, &logical);
    // What shows must fit: scripts' line heights differ far more than their letters.
    const double w = double(ink.width) / PANGO_SCALE + style.outline_width;
    const double h = double(ink.height) / PANGO_SCALE + style.outline_width;
    const int lines = pango_layout_get_line_count(l);
    return w <= box.x + 1e-9 && h <= box.y + 1e-9 && lines <= (two_lines ? 2 : 1);
  };
  const double largest = style.size * scale;
  // A script drawn larger may come down to the common size, never below it unless its ink is
  // too tall for the box at that size (the language's floor scale).
  const double floor = (style.floor > 0 ? style.floor : style.size) * std::min(1.0, scale) *
                       (style.common_face ? 1 : floor_scale_);
  std::optional<Fit> fit;
  // One line is tried before two at each size, so two lines at a larger size win over one line at
  // a smaller. The tiny allowance keeps rounding from skipping the floor itself.
  for (double size = largest; !fit && size >= floor - 1e-9; size -= 0.5) {
    for (bool two_lines : {false, true}) {
      if (!fit && fits(size, two_lines)) fit = Fit{size, two_lines};
    }
  }
  if (!fit) {
    cairo_restore(cr_);
    char room[64];
    std::snprintf(room, sizeof room, "%.0fx%.0f", box.x, box.y);
    throw std::runtime_error("\"" + s + "\" does not fit its " + room + " box, not even on two " +
                             "lines at " + std::to_string(int(floor)) + " points");
  }
  TextRecord record{s, family, largest, fit->size, 1, fits(largest, true), at, box};
  // The record's own test at the largest size has just changed the layout, so the chosen fit is
  // set again before anything is measured or drawn.
  fits(fit->size, fit->two_lines);
  record.lines = pango_layout_get_line_count(l);
  record.outline_width = style.outline_width;
  toPoints(ink, record.ink);
  toPoints(logical, record.line_box);
  // The line box's centre on the point, so that words with and without descenders share a
  // baseline; moved only as far as keeps the ink in the box (Nastaliq's letters rise above
  // its line box).
  const double* b = record.line_box;
  const double* i = record.ink;
  auto offset = [&](double line_from, double line_size, double ink_from, double ink_size,
                    double room) {
    // For a line box 0 to 40, ink -10 to 30, pad 2 and room 44, centring asks for -20 but both
    // limits are -10, so the words move by -10 and the outlined ink spans -22 to 22.
    double d = -(line_from + line_size / 2);
    const double low = -room / 2 + pad - ink_from, high = room / 2 - pad - ink_from - ink_size;
    // Ink that fits only by the rounding allowance can put low just above high, and clamp needs
    // its limits in order.
    return std::clamp(d, std::min(low, high), std::max(low, high));
  };
  const double dx = offset(b[0], b[2], i[0], i[2], box.x);
  const double dy = offset(b[1], b[3], i[1], i[3], box.y);
  // The recorded boxes are now relative to `at`, still with y down.
  for (double* r : {record.ink, record.line_box}) {
    r[0] += dx;
    r[1] += dy;
  }
  texts_.push_back(record);
  cairo_new_path(cr_);
  cairo_move_to(cr_, dx, dy);
  pango_cairo_update_layout(cr_, l);
  pango_cairo_layout_path(cr_, l);
  if (style.outline_width > 0) {
    // The outline goes under the fill, which covers its inner half; a width of 6 shows 3 around
    // the letters, the same half as `pad`.
    setColour(style.outline);
    cairo_set_line_width(cr_, style.outline_width);
    cairo_stroke_preserve(cr_);
  }
  setColour(style.fill);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

// Each call advances the state, so equal starting states give equal sequences. The low eight bits,
// the least random of such a generator, are dropped; a 32-bit state then gives 0 up to but not
// including 1. State 0 first yields about 0.236.
double Rng::next() {
  state_ = state_ * 1664525u + 1013904223u;
  return (state_ >> 8) / 16777216.0;
}

}  // namespace art
