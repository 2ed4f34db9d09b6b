#include "engine/host/host_bridge.h"

#include <utility>

namespace engine {

namespace {

// A failed FindClass or GetStaticMethodID leaves a Java error pending; nothing else may be
// called through JNI until it is cleared.
void clearPending(JNIEnv* env) {
  if (env->ExceptionCheck()) env->ExceptionClear();
}

bool lookUp(JNIEnv* env, const std::string& class_path, StaticMethodInfo& info, const char* method,
            const char* signature) {
  if (!env || !method || !signature) return false;
  jclass cls = env->FindClass(class_path.c_str());
  if (!cls) {
    clearPending(env);
    return false;
  }
  jmethodID id = env->GetStaticMethodID(cls, method, signature);
  if (!id) {
    clearPending(env);
    env->DeleteLocalRef(cls);
    return false;
  }
  info.env = env;
  info.class_id = cls;
  info.method_id = id;
  return true;
}

}  // namespace

HostBridge::HostBridge(std::string activity_class, std::function<double()> clock)
    : activity_class_(std::move(activity_class)), clock_(std::move(clock)) {}

bool HostBridge::getStaticMethodInfo(StaticMethodInfo& info, const char* method,
                                     const char* signature) {
  info = {};  // a failed lookup must not leave a stale class reference for the caller
  bool found = lookUp(env_, activity_class_, info, method, signature);
  calls_.push({clock_ ? clock_() : 0.0, method ? method : "", found});
  return found;
}

}  // namespace engine
