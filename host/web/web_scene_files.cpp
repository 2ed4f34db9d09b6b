#include "host/web/web_scene_files.h"

#include <emscripten.h>

#include "engine/engine.h"
#include "host/web/web_host.h"

namespace cradle {

void fetchScenesThroughPage(engine::Engine& engine) {
  if (emscripten_run_script_int("Module.cradleFetchScene ? 1 : 0") == 0) return;
  engine.sceneFiles().setFetcher([](const std::string& scene) {
    EM_ASM({ Module.cradleFetchScene(UTF8ToString($0)); }, scene.c_str());
  });
}

}  // namespace cradle

extern "C" {

// The page has written every file of `scene`'s package into the file system.
EMSCRIPTEN_KEEPALIVE void cradle_scene_arrived(cradle::WebHost* host, const char* scene) {
  host->driver().engine().sceneFiles().arrived(scene);
}
}
