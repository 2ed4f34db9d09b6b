// The door to the host activity: static methods of one Java class, found by name and
// signature through JNI. On Android the env is the game thread's; on the desktop it is a
// host of our own (host/desktop) that answers through the same JNI function table.
#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/history.h"

namespace engine {

struct StaticMethodInfo {
  JNIEnv* env = nullptr;
  jclass class_id = nullptr;  // a local reference: the caller deletes it after the call
  jmethodID method_id = nullptr;
};

struct HostCall {
  double t;            // game seconds
  std::string method;  // method name as looked up
  bool found;
};

inline constexpr std::size_t kHostCallHistory = 500;

class HostBridge {
 public:
  // `activity_class` is the fully qualified path with slashes ("org/example/AppActivity").
  HostBridge(std::string activity_class, std::function<double()> clock);

  void setEnv(JNIEnv* env) { env_ = env; }
  JNIEnv* env() const { return env_; }
  void setActivityClass(std::string path) { activity_class_ = std::move(path); }
  const std::string& activityClass() const { return activity_class_; }

  // Finds a static method of the activity class. On failure any pending Java exception is
  // cleared, no reference is left behind, and false is returned. Every lookup is recorded
  // (the newest kHostCallHistory are kept).
  bool getStaticMethodInfo(StaticMethodInfo& info, const char* method, const char* signature);

  const History<HostCall>& calls() const { return calls_; }

 private:
  JNIEnv* env_ = nullptr;
  std::string activity_class_;
  std::function<double()> clock_;
  History<HostCall> calls_{kHostCallHistory};
};

}  // namespace engine
