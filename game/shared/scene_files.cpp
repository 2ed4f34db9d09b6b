/*
 * Names the packages each scene needs and asks for them in one ordered request. onceFilesHere
 * stands between a scene and its files: it runs the maker at once, or hands maker and files to the
 * loading screen, which repeats the same test.
 */
#include "game/shared/scene_files.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "game/shared/game_state.h"
#include "game/shared/loading_screen.h"
#include "game/shared/navigation.h"

namespace cradle {

namespace {

constexpr const char* kMusicScene = "music";

}  // namespace

void fetchSceneFiles(engine::Engine& engine) {
  std::vector<std::string> order = levelSelectFiles();
  // Two levels would give: select, levels, level1, levels, level2, then music.
  for (int level = 1; level <= levelCount(); ++level) {
    for (std::string& scene : levelFiles(level)) order.push_back(std::move(scene));
  }
  // A level plays without its music; the pictures come first.
  order.emplace_back(kMusicScene);
  engine::Engine* owner = &engine;
  // Set before the fetch, so that no arrival goes unheard. The sound flag is read on arrival, so
  // sound turned off in the meantime keeps the music from starting.
  engine.sceneFiles().onArrival([owner](const std::string& scene) {
    if (scene == kMusicScene && MUSIC == 1) owner->audio().playBackgroundMusic("BG.mp3", true);
  });
  engine.sceneFiles().fetch(order);
}

bool musicHere(engine::Engine& engine) {
  return engine.sceneFiles().here(kMusicScene);
}

std::vector<std::string> levelSelectFiles() {
  return {"select"};
}

std::vector<std::string> levelFiles(int level) {
  // What every level's frame and popup draw, then the level's own.
  return {"levels", "level" + std::to_string(level)};
}

std::unique_ptr<engine::Scene> onceFilesHere(engine::Engine& engine, std::vector<std::string> files,
                                             std::function<std::unique_ptr<engine::Scene>()> make) {
  if (engine.sceneFiles().allHere(files)) return make();
  return createLoadingScene(engine, std::move(files), std::move(make));
}

}  // namespace cradle
