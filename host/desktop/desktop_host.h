// The host activity of a desktop build, where there is no JVM: it answers the six static
// methods the game may call, behind a JNI function table of its own, so the game reaches it
// through the JNI host (host/android/jni_host.h) with exactly the calls it makes on Android.
#pragma once

#include <jni.h>

#include <array>
#include <string_view>

#include "engine/log/log.h"

namespace cradle {

class DesktopHost {
 public:
  explicit DesktopHost(engine::Log& log);
  // The env points back at this host, so the host stays where it was made.
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Give this to HostBridge::setEnv; it lives as long as the host.
  JNIEnv* env() { return &slot_.env; }

  // What "isInterstitialAvailable" answers (false until set).
  void setInterstitialAvailable(bool available) { interstitial_available_ = available; }
  // While set, every host method leaves a Java exception pending, as a throwing method would.
  void setThrowing(bool throwing) { throwing_ = throwing; }

  // How often `method` has been called (0 for a name the host does not have).
  int calls(std::string_view method) const;
  // Class references handed out by FindClass and not yet deleted.
  int liveLocalRefs() const { return live_local_refs_; }
  bool exceptionPending() const { return exception_pending_; }

 private:
  struct Method {
    std::string_view name;
    std::string_view signature;
    int calls = 0;
  };
  // The env first, so the env pointer JNI hands back converts to the slot and its owner.
  struct Slot {
    JNIEnv env;
    DesktopHost* owner;
  };
  struct Table;  // the JNI entry points, in desktop_host.cpp

  static DesktopHost& from(JNIEnv* env) { return *reinterpret_cast<Slot*>(env)->owner; }
  jclass findClass(const char* name);
  jmethodID staticMethodId(jclass cls, const char* name, const char* signature);
  void deleteLocalRef(jobject ref);
  Method* method(jmethodID id);
  // Runs a host method; returns its ()Z answer (false for a ()V method).
  bool call(jclass cls, jmethodID id);

  engine::Log& log_;
  JNINativeInterface_ functions_{};
  Slot slot_;
  std::array<Method, 6> methods_;
  char class_token_ = 0;      // its address is the host class handle
  char exception_token_ = 0;  // its address is the pending exception's handle
  int live_local_refs_ = 0;
  bool interstitial_available_ = false;
  bool throwing_ = false;
  bool exception_pending_ = false;
};

}  // namespace cradle
