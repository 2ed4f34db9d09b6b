#include "recipes.h"

namespace art {
void addPropRecipes(RecipeBook&) {}
}  // namespace art
