#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr const char* kFont = "DejaVu Sans";
}  // namespace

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
  r = std::min({r, w / 2, h / 2});
  const double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
  cairo_new_path(cr_);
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

void Canvas::rotate(double deg_ccw) {
  cairo_rotate(cr_, deg_ccw * kDeg);
}

void Canvas::fillAll(Colour c) {
  cairo_save(cr_);
  setColour(c);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

double Canvas::textWidth(const std::string& s, double size, bool bold) {
  cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr_, s.c_str(), &ext);
  return ext.x_advance;
}

void Canvas::text(const std::string& s, double x, double y, double size, Colour fill, bool bold,
                  double outline_width, Colour outline) {
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, 1, -1);  // glyphs are drawn y-down
  cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr_, s.c_str(), &ext);
  cairo_new_path(cr_);
  cairo_move_to(cr_, -ext.x_advance / 2, -(ext.y_bearing + ext.height / 2));
  cairo_text_path(cr_, s.c_str());
  if (outline_width > 0) {
    setColour(outline);
    cairo_set_line_width(cr_, outline_width);
    cairo_stroke_preserve(cr_);
  }
  setColour(fill);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

double Rng::next() {
  state_ = state_ * 1664525u + 1013904223u;
  return (state_ >> 8) / 16777216.0;
}

}  // namespace art
