// The application object: brings the game up and keeps it in step with the host's life.
#pragma once

#include <jni.h>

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

// The native start hook: the host calls it once when it loads the game. `env` is the game
// thread's JNI environment (the desktop passes its own host's). The application it makes
// belongs to the engine, which keeps it as long as the game runs.
void cradle_app_init(engine::Engine& engine, JNIEnv* env);

}  // namespace cradle
