#include "host/android/jni_host.h"

#include "game/app/game_application.h"

namespace cradle {

namespace {

// A failed FindClass or GetStaticMethodID, or a host method that threw, leaves a Java error
// pending; nothing else may be called through JNI until it is cleared.
bool clearPending(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

class JniMethod : public engine::HostMethod {
 public:
  JniMethod(JNIEnv* env, jclass cls, jmethodID id) : env_(env), class_(cls), id_(id) {}
  JniMethod(const JniMethod&) = delete;
  JniMethod& operator=(const JniMethod&) = delete;
  ~JniMethod() override { env_->DeleteLocalRef(class_); }

  void callVoid() override {
    env_->CallStaticVoidMethod(class_, id_);
    clearPending(env_);
  }
  bool callBoolean() override {
    const jboolean answer = env_->CallStaticBooleanMethod(class_, id_);
    // A host that threw gave no answer.
    return !clearPending(env_) && answer == JNI_TRUE;
  }

 private:
  JNIEnv* env_;
  jclass class_;  // a local reference, deleted with the method
  jmethodID id_;
};

}  // namespace

std::unique_ptr<engine::HostMethod> JniHost::findStatic(const std::string& activity_class,
                                                        const char* method, const char* signature) {
  if (!env_) return nullptr;
  jclass cls = env_->FindClass(activity_class.c_str());
  if (!cls) {
    clearPending(env_);
    return nullptr;
  }
  jmethodID id = env_->GetStaticMethodID(cls, method, signature);
  if (!id) {
    clearPending(env_);
    env_->DeleteLocalRef(cls);
    return nullptr;
  }
  return std::make_unique<JniMethod>(env_, cls, id);
}

void cradle_app_init(engine::Engine& engine, JNIEnv* env) {
  if (env) engine.host().setPort(std::make_unique<JniHost>(env));
  cradle_app_init(engine);
}

}  // namespace cradle
