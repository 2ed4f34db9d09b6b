// The host activity through JNI, as on Android: the game thread's JNIEnv finds the activity
// class and its static methods and calls them. The desktop reaches its stand-in host
// (host/desktop/desktop_host.h) through these same calls, and the JVM tests a real JVM's.
#pragma once

#include <jni.h>

#include "engine/engine.h"
#include "engine/host/host_bridge.h"

namespace cradle {

class JniHost : public engine::HostPort {
 public:
  // `env` is the game thread's and outlives this port.
  explicit JniHost(JNIEnv* env) : env_(env) {}

  std::unique_ptr<engine::HostMethod> findStatic(const std::string& activity_class,
                                                 const char* method,
                                                 const char* signature) override;

 private:
  JNIEnv* env_;
};

// The native start hook as the Android host calls it, with the game thread's env: the bridge
// reaches the activity through it, then the game starts (cradle_app_init of game/app).
void cradle_app_init(engine::Engine& engine, JNIEnv* env);

}  // namespace cradle
