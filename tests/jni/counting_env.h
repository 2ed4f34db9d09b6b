// A JNIEnv that forwards to the JVM's own and keeps count of what its user leaves behind:
// local references still alive and JNI calls made while a Java exception was pending.
#pragma once

#include <jni.h>

namespace cradle::jvm {

class CountingEnv {
 public:
  explicit CountingEnv(JNIEnv* real);
  CountingEnv(const CountingEnv&) = delete;
  CountingEnv& operator=(const CountingEnv&) = delete;

  JNIEnv* env() { return &slot_.env; }
  JNIEnv* real() const { return real_; }

  int liveLocalRefs() const { return live_local_refs_; }
  // Calls that JNI forbids with an exception pending (lookups and method calls).
  int callsWithExceptionPending() const { return calls_with_pending_; }

 private:
  struct Slot {
    JNIEnv env;
    CountingEnv* owner;
  };
  struct Table;

  static CountingEnv& from(JNIEnv* env) { return *reinterpret_cast<Slot*>(env)->owner; }
  void checkNothingPending();

  JNIEnv* real_;
  JNINativeInterface_ functions_{};
  Slot slot_;
  int live_local_refs_ = 0;
  int calls_with_pending_ = 0;
};

}  // namespace cradle::jvm
