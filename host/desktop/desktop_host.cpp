/*
 * Plays the part of a JVM for the few JNI calls the game's host bridge makes. The constructor
 * fills a function table and ties it to an env; each entry finds its DesktopHost from that env and
 * passes the call on. Handles are plain addresses inside the host: the class and the exception are
 * those of two token members, and a method id is that of its entry in methods_. A failed method
 * lookup or a throwing call raises one pending flag, which stays up until ExceptionClear.
 */
#include "host/desktop/desktop_host.h"

#include <cstdarg>
#include <string>

namespace cradle {

namespace {

constexpr char kTag[] = "DesktopHost";

}  // namespace

// The C entry points of the function table; each hands over to the host the env belongs to.
struct DesktopHost::Table {
  static jclass JNICALL findClass(JNIEnv* env, const char* name) {
    return from(env).findClass(name);
  }
  static jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass cls, const char* name,
                                             const char* sig) {
    return from(env).staticMethodId(cls, name, sig);
  }
  static jboolean JNICALL exceptionCheck(JNIEnv* env) {
    return from(env).exception_pending_ ? JNI_TRUE : JNI_FALSE;
  }
  static jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    DesktopHost& host = from(env);
    if (!host.exception_pending_) return nullptr;
    ++host.live_local_refs_;  // a new local reference, as in a JVM
    return reinterpret_cast<jthrowable>(&host.exception_token_);
  }
  // Only the flag goes down. A reference handed out by ExceptionOccurred stays counted until it is
  // deleted.
  static void JNICALL exceptionClear(JNIEnv* env) { from(env).exception_pending_ = false; }
  static void JNICALL deleteLocalRef(JNIEnv* env, jobject ref) { from(env).deleteLocalRef(ref); }

  // The host methods take no arguments, so the three calling forms differ only in how the
  // (absent) arguments arrive.
  static void JNICALL callVoid(JNIEnv* env, jclass cls, jmethodID id, ...) {
    from(env).call(cls, id);
  }
  static void JNICALL callVoidV(JNIEnv* env, jclass cls, jmethodID id, va_list) {
    from(env).call(cls, id);
  }
  static void JNICALL callVoidA(JNIEnv* env, jclass cls, jmethodID id, const jvalue*) {
    from(env).call(cls, id);
  }
  static jboolean JNICALL callBoolean(JNIEnv* env, jclass cls, jmethodID id, ...) {
    return from(env).call(cls, id) ? JNI_TRUE : JNI_FALSE;
  }
  static jboolean JNICALL callBooleanV(JNIEnv* env, jclass cls, jmethodID id, va_list) {
    return from(env).call(cls, id) ? JNI_TRUE : JNI_FALSE;
  }
  static jboolean JNICALL callBooleanA(JNIEnv* env, jclass cls, jmethodID id, const jvalue*) {
    return from(env).call(cls, id) ? JNI_TRUE : JNI_FALSE;
  }

  // Everything else stays null: a call the desktop does not answer fails loudly.
  static void fill(JNINativeInterface_& t) {
    t.FindClass = findClass;
    t.GetStaticMethodID = getStaticMethodID;
    t.ExceptionCheck = exceptionCheck;
    t.ExceptionOccurred = exceptionOccurred;
    t.ExceptionClear = exceptionClear;
    t.DeleteLocalRef = deleteLocalRef;
    t.CallStaticVoidMethod = callVoid;
    // The C++ wrappers in jni.h forward CallStaticVoidMethod and CallStaticBooleanMethod to these
    // V entries, so ordinary C++ calls arrive here and not at the variadic ones.
    t.CallStaticVoidMethodV = callVoidV;
    t.CallStaticVoidMethodA = callVoidA;
    t.CallStaticBooleanMethod = callBoolean;
    t.CallStaticBooleanMethodV = callBooleanV;
    t.CallStaticBooleanMethodA = callBooleanA;
  }
};

DesktopHost::DesktopHost(engine::Log& log)
    : log_(log),
      methods_{{{"isInterstitialAvailable", "()Z"},
                {"showInterstitial", "()V"},
                {"showTopBanner", "()V"},
                {"showBottomBanner", "()V"},
                {"bannerEnabled", "()V"},
                {"BackButtonClicked", "()V"}}} {
  Table::fill(functions_);
  // Both pointers must be set before the env is used: JNI calls go through the table, and the
  // entries reach the host through the owner.
  slot_.env.functions = &functions_;
  slot_.owner = this;
}

int DesktopHost::calls(std::string_view method) const {
  for (const Method& m : methods_) {
    if (m.name == method) return m.calls;
  }
  return 0;
}

// The desktop has one Java class, the host activity, whatever path the build gives it.
jclass DesktopHost::findClass(const char* name) {
  if (!name || !*name) return nullptr;
  // Each lookup counts as a new reference although the handle is the same, so two lookups need two
  // deletes to bring the count back.
  ++live_local_refs_;
  return reinterpret_cast<jclass>(&class_token_);
}

jmethodID DesktopHost::staticMethodId(jclass cls, const char* name, const char* signature) {
  if (cls != reinterpret_cast<jclass>(&class_token_) || !name || !signature) return nullptr;
  for (Method& m : methods_) {
    // Name and signature must both match: "showTopBanner" with "()Z" is not found and leaves an
    // exception pending. The id stays valid as long as the host, because the array never moves or
    // grows.
    if (m.name == name && m.signature == signature) {
      return reinterpret_cast<jmethodID>(&m);
    }
  }
  exception_pending_ = true;  // NoSuchMethodError
  return nullptr;
}

void DesktopHost::deleteLocalRef(jobject ref) {
  // Null and unknown references are ignored, so they cannot upset the count.
  if (ref == reinterpret_cast<jobject>(&class_token_) ||
      ref == reinterpret_cast<jobject>(&exception_token_)) {
    --live_local_refs_;
  }
}

// Compares the id with the known addresses instead of following it, so a foreign id is never
// dereferenced.
DesktopHost::Method* DesktopHost::method(jmethodID id) {
  for (Method& m : methods_) {
    if (reinterpret_cast<jmethodID>(&m) == id) return &m;
  }
  return nullptr;
}

bool DesktopHost::call(jclass cls, jmethodID id) {
  Method* m = method(id);
  // A wrong class or id is logged and answered with false; it counts no call and raises no
  // exception.
  if (cls != reinterpret_cast<jclass>(&class_token_) || !m) {
    log_.warn("DesktopHost: call through a method id it never handed out");
    return false;
  }
  // Counted and logged before the throwing test, so a call that throws still shows up in calls().
  ++m->calls;
  log_.write(engine::LogPriority::kDebug, kTag, std::string(m->name) + "()");
  if (throwing_) {
    exception_pending_ = true;
    return false;  // a JVM answers 0 when the method threw
  }
  // Only this method can answer true. The others are void, and their entry points drop the result.
  return m->name == "isInterstitialAvailable" && interstitial_available_;
}

}  // namespace cradle
