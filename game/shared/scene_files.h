// Which scenes' files the game needs, by the names of the packages that carry them
// (host/web/scenes.cmake), and the order it asks for them in: the order a child plays in.
// Where files come after the start (the browser's first visit), a scene whose files are not in
// yet is shown by a loading screen until they are.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace cradle {

// Asks for every scene's files, in play order; the music starts as it arrives (when on).
void fetchSceneFiles(engine::Engine& engine);
// Whether the background music can start now.
bool musicHere(engine::Engine& engine);

std::vector<std::string> levelSelectFiles();
std::vector<std::string> levelFiles(int level);

// The scene `make` builds, at once when `files` are here; else a loading screen that makes
// it once they are.
std::unique_ptr<engine::Scene> onceFilesHere(engine::Engine& engine, std::vector<std::string> files,
                                             std::function<std::unique_ptr<engine::Scene>()> make);

}  // namespace cradle
