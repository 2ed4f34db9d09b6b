// The application object: brings the game up and keeps it in step with the host's life.
#pragma once

#include <memory>

#include "engine/app/application.h"

namespace cradle {

class GameApplication : public engine::Application {
 public:
  using engine::Application::Application;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

// The start hook: the host calls it once when it loads the game, after giving the engine's
// host bridge its way to the activity (on Android the JNI start hook of host/android does
// both). The application it makes belongs to the engine, which keeps it as long as the game
// runs.
void cradle_app_init(engine::Engine& engine);

}  // namespace cradle
