// Drawing recipes: one short named function per kind of picture. The manifest names a
// recipe for each image; the recipe draws it on a canvas centred on the sprite's anchor.
#pragma once

#include <map>
#include <numbers>
#include <string>

#include "canvas.h"
#include "params.h"

namespace art {

inline constexpr double kPi = std::numbers::pi;

using Recipe = void (*)(Canvas&, const Params&);
using RecipeBook = std::map<std::string, Recipe>;

void addBabyRecipes(RecipeBook& book);
void addWearRecipes(RecipeBook& book);
void addToolRecipes(RecipeBook& book);
void addPropRecipes(RecipeBook& book);
void addSceneRecipes(RecipeBook& book);
void addUiRecipes(RecipeBook& book);

const RecipeBook& recipeBook();

// Shared strokes of the flat style.
void limb(Canvas& c, Pt from, Pt to, double width, Colour skin);
void sparkle(Canvas& c, double x, double y, double r, Colour col);
void bubble(Canvas& c, double x, double y, double r, Colour col);
void star(Canvas& c, double x, double y, double r, Colour col);

}  // namespace art
