#include "game/app/game_application.h"

#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "game/screens/hello_world.h"
#include "game/shared/child_lock.h"
#include "game/shared/game_state.h"
#include "game/shared/scene_files.h"
#include "game/shared/scene_pictures.h"

namespace cradle {

void GameApplication::initGLContextAttrs() {
  // RGBA 8 bits each, depth 24, stencil 8; a view made later at launch asks for the same.
  engine().director().setContextAttributes({8, 8, 8, 8, 24, 8});
}

bool GameApplication::applicationDidFinishLaunching() {
  engine::Director& director = engine().director();
  if (!director.view()) {
    // Android makes its view before the launch; this one is for hosts that do not.
    director.setView(std::make_unique<engine::View>("Tutorial", engine::Size{600, 800}));
  }
  restoreChildLock(engine());
  fetchSceneFiles(engine());
  if (MUSIC == 1 && musicHere(engine())) engine().audio().playBackgroundMusic("BG.mp3", true);
  director.view()->setDesignResolution({DESIGN_WIDTH, DESIGN_HEIGHT},
                                       engine::ResolutionPolicy::kFixedHeight);
  // 10 mm at a 390-point-wide phone's scale: what a small child's fingertip needs.
  director.setLeastTouchSize({LEAST_TOUCH_SIDE, LEAST_TOUCH_SIDE});
  director.runWithScene(HelloWorld::createScene(engine()));
  prefetchLevelSelect(engine());
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  engine().director().stopAnimation();
  if (MUSIC == 1) {
    engine().audio().pauseBackgroundMusic();
    engine().audio().pauseAllEffects();
  }
}

void GameApplication::applicationWillEnterForeground() {
  engine().director().startAnimation();
  if (MUSIC == 1) {
    engine().audio().resumeBackgroundMusic();
    engine().audio().resumeAllEffects();
  }
}

void cradle_app_init(engine::Engine& engine) {
  engine.log().write(engine::LogPriority::kDebug, "main", "cradle_app_init: game library loaded");
  engine.setApplication(std::make_unique<GameApplication>(engine));
}

}  // namespace cradle
