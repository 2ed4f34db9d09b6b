// The door to the host activity: static methods of one class, found by name and signature
// and called without arguments. How they are reached is the host's: on Android (and in the
// tests with a JVM) through JNI (host/android), on the desktop through the same JNI calls to
// a stand-in of its own. The engine only sees the port below.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/history.h"
#include "engine/host/host_services.h"

namespace engine {

// One static method of the host activity, looked up. It keeps the host's class reference
// for its calls and lets it go when destroyed.
class HostMethod {
 public:
  virtual ~HostMethod() = default;
  // Each returns after the host method has returned. Whatever the method threw is cleared
  // at once, so nothing stays pending for the next call.
  virtual void callVoid() = 0;
  // The "()Z" method's answer; false when it threw.
  virtual bool callBoolean() = 0;
};

// The host's way to its activity class.
class HostPort {
 public:
  virtual ~HostPort() = default;
  // The static method of `activity_class` (a path with slashes, "org/example/AppActivity")
  // by name and signature, or nullptr when the class or the method is missing; a failed
  // lookup leaves nothing pending and no reference behind.
  virtual std::unique_ptr<HostMethod> findStatic(const std::string& activity_class,
                                                 const char* method, const char* signature) = 0;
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

  // The host gives its port once it can reach the activity; without one every lookup fails.
  void setPort(std::unique_ptr<HostPort> port) { port_ = std::move(port); }
  bool hasPort() const { return port_ != nullptr; }
  void setActivityClass(std::string path) { activity_class_ = std::move(path); }
  const std::string& activityClass() const { return activity_class_; }

  // Finds a static method of the activity class, afresh on every call; nullptr when it is
  // missing. Every lookup is recorded (the newest kHostCallHistory are kept).
  std::unique_ptr<HostMethod> findStaticMethod(const char* method, const char* signature);

  const History<HostCall>& calls() const { return calls_; }

  // The machine's services (kept settings, full screen); until a host gives its own, those of
  // the run alone.
  void setServices(std::unique_ptr<HostServices> services) { services_ = std::move(services); }
  HostServices& services() { return *services_; }

 private:
  std::unique_ptr<HostPort> port_;
  std::unique_ptr<HostServices> services_ = std::make_unique<RunServices>();
  std::string activity_class_;
  std::function<double()> clock_;
  History<HostCall> calls_{kHostCallHistory};
};

}  // namespace engine
