/*
 * Tracks the scenes whose files are still coming: fetch marks them, arrived clears the mark, and
 * allHere reads it.
 */
#include "engine/host/scene_files.h"

#include <algorithm>

namespace engine {

void SceneFiles::fetch(const std::vector<std::string>& scenes) {
  if (!fetch_) return;
  for (const std::string& scene : scenes) {
    if (!asked_.insert(scene).second) continue;
    // Marked before the call, so a fetcher that reports arrival at once finds the mark.
    on_the_way_.insert(scene);
    fetch_(scene);
  }
}

void SceneFiles::arrived(const std::string& scene) {
  if (on_the_way_.erase(scene) == 0) return;
  if (arrival_) arrival_(scene);
}

bool SceneFiles::allHere(const std::vector<std::string>& scenes) const {
  return std::all_of(scenes.begin(), scenes.end(),
                     [this](const std::string& scene) { return here(scene); });
}

}  // namespace engine
