#include "recipes.h"

namespace art {
void addToolRecipes(RecipeBook&) {}
}  // namespace art
