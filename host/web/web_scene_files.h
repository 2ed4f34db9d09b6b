// The scenes' files the page fetches in the background after the title shows
// (host/web/site/scenes.js): the game asks for them through the engine's SceneFiles, and the
// page answers through cradle_scene_arrived once a package's files are written.
#pragma once

namespace engine {
class Engine;
}

namespace cradle {

// Has the page fetch the scenes the game asks for, when the page can (it always can; a page
// without scenes.js has them all in its pack).
void fetchScenesThroughPage(engine::Engine& engine);

}  // namespace cradle
