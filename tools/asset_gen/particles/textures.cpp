/*
 * Draws small white sprites with cairo and saves each one as a PNG. The table pairs a name and a
 * pixel size with a draw function, and writeTexture makes a square surface, runs that function on
 * it and writes the result. The shapes take their positions, radii and line widths from the size,
 * so a recipe can change resolution and keep its proportions. They differ only in alpha, never in
 * colour.
 */
#include "textures.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace particles {
namespace {

constexpr double kPi = std::numbers::pi;

// The recipe's function pointer takes void*, so nothing checks this cast: the pointer must be a
// live cairo_t, as writeTexture passes.
cairo_t* as(void* cr) {
  return static_cast<cairo_t*>(cr);
}

// White that fades to clear towards the rim: the plain soft particle.
void radialFill(cairo_t* cr, double cx, double cy, double r, double core_alpha, double mid) {
  // The inner circle has radius 0, so stop offsets are fractions of r. For drawDot, alpha is 1 at
  // the centre, 0.6 at 45% of the way out and 0 at the rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, core_alpha);
  cairo_pattern_add_color_stop_rgba(p, mid, 1, 1, 1, core_alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  // Filling also clears the path. Without that, the next arc drawPuff asks for would be joined to
  // this one by a line.
  cairo_fill(cr);
  // The context holds its own reference to the source, so this gives up only the one from
  // creation.
  cairo_pattern_destroy(p);
}

void drawDot(void* c, int size) {
  double h = size / 2.0;
  radialFill(as(c), h, h, h, 1, 0.45);
}

// Five rounded points: round joins keep the star friendly rather than sharp.
void drawStar(void* c, int size) {
  cairo_t* cr = as(c);
  double h = size / 2.0;
  double outer = h * 0.78, inner = outer * 0.48;
  for (int i = 0; i < 10; ++i) {
    // Even steps are tips and odd ones notches, 36 degrees apart, starting straight up. At size 64
    // the radii are 24.96 and about 11.98.
    double r = i % 2 ? inner : outer;
    double a = -kPi / 2 + i * kPi / 5;
    // With no current point, the first line_to acts as a move_to. The 0.06 shift down balances the
    // star, whose lower tips reach only about 0.81 of the outer radius below its centre.
    cairo_line_to(cr, h + r * std::cos(a), h + 0.06 * size + r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * 0.12);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  // The path must survive the fill, because the stroke over it is what rounds the tips and widens
  // the star by 0.06 of the size.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

// A thin ring with a faint body and a bright window highlight, like a soap bubble.
void drawBubble(void* c, int size) {
  cairo_t* cr = as(c);
  // The margin leaves room for the rim: at size 64, r is 26.88 and half the rim's width adds 1.92,
  // still inside the 32 available.
  double h = size / 2.0, r = h * 0.84;
  cairo_pattern_t* body = cairo_pattern_create_radial(h, h, 0, h, h, r);
  cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 0.08);
  cairo_pattern_add_color_stop_rgba(body, 0.8, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(body, 1, 1, 1, 1, 0.55);
  cairo_set_source(cr, body);
  cairo_arc(cr, h, h, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_set_line_width(cr, size * 0.06);
  cairo_arc(cr, h, h, r, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, size * 0.08);
  // Angles run clockwise here because y points down, so 1.1 to 1.45 pi lies at the upper left.
  cairo_arc(cr, h, h, r * 0.62, kPi * 1.1, kPi * 1.45);
  cairo_stroke(cr);
}

// A water drop, round end down, point up: how a falling drop is drawn in picture books.
void drawDrop(void* c, int size) {
  cairo_t* cr = as(c);
  double h = size / 2.0, r = size * 0.3, cy = size * 0.64;
  cairo_move_to(cr, h, size * 0.06);
  cairo_curve_to(cr, h + r * 0.35, cy - r * 1.2, h + r, cy - r * 0.6, h + r, cy);
  // Starts where the right-hand curve ended and passes through the bottom to the left side. The
  // next curve mirrors the first, so changes to their control points must be made in pairs.
  cairo_arc(cr, h, cy, r, 0, kPi);
  cairo_curve_to(cr, h - r, cy - r * 0.6, h - r * 0.35, cy - r * 1.2, h, size * 0.06);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_arc(cr, h - r * 0.35, cy - r * 0.1, r * 0.22, 0, 2 * kPi);
  cairo_fill(cr);
}

// A soft cloud of overlapping blobs: foam, fog, air and dust.
void drawPuff(void* c, int size) {
  cairo_t* cr = as(c);
  struct Blob {
    double x, y, r;
  };
  constexpr Blob kBlobs[] = {
      {0.5, 0.55, 0.3}, {0.33, 0.5, 0.2}, {0.67, 0.48, 0.22}, {0.45, 0.36, 0.2}, {0.6, 0.65, 0.18}};
  // Blobs are painted over one another, so alpha builds up where they overlap: two layers of 0.7
  // give 1 - 0.3 * 0.3 = 0.91.
  for (const Blob& b : kBlobs) radialFill(cr, b.x * size, b.y * size, b.r * size, 0.7, 0.6);
}

// A short curved hair clipping.
void drawStrand(void* c, int size) {
  cairo_t* cr = as(c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, size * 0.1);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_move_to(cr, size * 0.2, size * 0.8);
  // The control points lie on opposite sides of the straight line between the ends, which bends
  // the strand into an S.
  cairo_curve_to(cr, size * 0.3, size * 0.35, size * 0.65, size * 0.6, size * 0.8, size * 0.2);
  cairo_stroke(cr);
}

}  // namespace

const std::vector<TextureRecipe>& textureTable() {
  static const std::vector<TextureRecipe> table = {
      {"dot", 32, drawDot},   {"star", 64, drawStar}, {"bubble", 64, drawBubble},
      {"drop", 32, drawDrop}, {"puff", 64, drawPuff}, {"strand", 32, drawStrand},
  };
  return table;
}

bool writeTexture(const TextureRecipe& recipe, const std::string& path) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.size, recipe.size);
  // If the surface could not be created, cairo hands back a context in an error state and drawing
  // does nothing. The status from the PNG write then reports the failure.
  cairo_t* cr = cairo_create(surface);
  recipe.draw(cr, recipe.size);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace particles
