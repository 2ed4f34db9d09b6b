// What a game supplies to the engine: the four notifications of the application's life, all
// called on the game thread by the host (Android activity or desktop program).
#pragma once

namespace engine {

class Engine;

class Application {
 public:
  explicit Application(Engine& engine) : engine_(engine) {}
  virtual ~Application() = default;

  // Before the rendering surface exists: the attributes the game wants of it.
  virtual void initGLContextAttrs() {}
  // Once, when the engine has started. Returns false when the game cannot run.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
};

}  // namespace engine
