#include "recipes.h"

namespace art {
void addUiRecipes(RecipeBook&) {}
}  // namespace art
