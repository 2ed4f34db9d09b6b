/*
 * Builds the table that maps recipe names to drawing functions, and draws the small shapes that
 * recipes share. The table is filled on the first call of recipeBook, and later calls return the
 * same one.
 */
#include "recipes.h"

#include <cmath>

namespace art {

const RecipeBook& recipeBook() {
  static const RecipeBook book = [] {
    RecipeBook b;
    addBabyRecipes(b);
    addWearRecipes(b);
    addToolRecipes(b);
    addPropRecipes(b);
    addSceneRecipes(b);
    addUiRecipes(b);
    return b;
  }();
  return book;
}

// The darker stroke is 6 units wider and goes first, so it shows as a 3-unit rim along both sides
// of the skin.
void limb(Canvas& c, Pt from, Pt to, double width, Colour skin) {
  c.poly({from, to}, false);
  c.stroke(darker(skin), width + 6);
  c.poly({from, to}, false);
  c.stroke(skin, width);
}

void sparkle(Canvas& c, double x, double y, double r, Colour col) {
  c.poly({{x, y + r},
          {x + r * 0.25, y + r * 0.25},
          {x + r, y},
          {x + r * 0.25, y - r * 0.25},
          {x, y - r},
          {x - r * 0.25, y - r * 0.25},
          {x - r, y},
          {x - r * 0.25, y + r * 0.25}});
  c.fill(col);
}

void star(Canvas& c, double x, double y, double r, Colour col) {
  std::vector<Pt> pts;
  for (int k = 0; k < 10; ++k) {
    // Ten points 36 degrees apart start at the top; the odd ones sit at 0.45 r and form the
    // notches.
    const double a = (90 + k * 36) * kPi / 180, d = k % 2 ? r * 0.45 : r;
    pts.push_back({x + std::cos(a) * d, y + std::sin(a) * d});
  }
  c.poly(pts);
  c.outline(5);
  c.paint(col);
}

void bubble(Canvas& c, double x, double y, double r, Colour col) {
  c.circle(x, y, r);
  c.fill(withAlpha(col, 0.55));
  c.circle(x, y, r);
  // At r = 5 the scaled width is only 0.6, so the 1.5 minimum keeps small rings visible.
  c.stroke(withAlpha(darker(col, 0.85), 0.9), std::max(1.5, r * 0.12));
  c.circle(x - r * 0.35, y + r * 0.35, r * 0.22);
  c.fill(withAlpha({1, 1, 1, 1}, 0.9));
}

}  // namespace art
