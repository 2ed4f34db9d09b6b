// The pictures of a scene still to come, named by the prefix every file of that scene
// carries in the pack: decoded ahead (engine::ImageCache::prefetch) while the child is still
// on the scene before, so the fade to it never waits for them.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace cradle {

void prefetchLevelSelect(engine::Engine& engine);
// Level `level`'s own pictures and the art every level's frame shares.
void prefetchLevel(engine::Engine& engine, int level);

}  // namespace cradle
