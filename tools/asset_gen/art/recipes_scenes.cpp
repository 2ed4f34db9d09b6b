#include "recipes.h"

namespace art {
void addSceneRecipes(RecipeBook&) {}
}  // namespace art
