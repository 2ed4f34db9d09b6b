/*
 * Builds a JNI function table whose entries do some counting and then pass the call on to the real
 * env. Each entry receives the wrapper's own JNIEnv, finds the CountingEnv that owns it, and
 * updates that object's counters. FindClass and ExceptionOccurred raise the reference count and
 * DeleteLocalRef lowers it, while lookups and method calls first check for a pending exception.
 * References must therefore be taken and deleted through the same env for the count to return to
 * 0.
 */
#include "tests/jni/counting_env.h"

#include <cstdarg>

namespace cradle::jvm {

// Only what the host bridge and the ad calls use is forwarded; anything else is a null entry
// and fails loudly.
struct CountingEnv::Table {
  static jclass JNICALL findClass(JNIEnv* env, const char* name) {
    CountingEnv& self = from(env);
    // Checked before forwarding, because the call may raise an exception itself, and that one must
    // not count against the caller.
    self.checkNothingPending();
    jclass cls = self.real_->FindClass(name);
    // A failed lookup returns null and leaves no reference to delete, so it is not counted.
    if (cls) ++self.live_local_refs_;
    return cls;
  }
  static jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass cls, const char* name,
                                             const char* sig) {
    CountingEnv& self = from(env);
    self.checkNothingPending();
    return self.real_->GetStaticMethodID(cls, name, sig);
  }
  // The exception functions and DeleteLocalRef skip the pending check: JNI allows them in that
  // state, and they are how a caller cleans up.
  static jboolean JNICALL exceptionCheck(JNIEnv* env) { return from(env).real_->ExceptionCheck(); }
  static jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    CountingEnv& self = from(env);
    jthrowable thrown = self.real_->ExceptionOccurred();
    // The throwable comes back as a new local reference, which the caller has to delete like a
    // class.
    if (thrown) ++self.live_local_refs_;
    return thrown;
  }
  static void JNICALL exceptionClear(JNIEnv* env) { from(env).real_->ExceptionClear(); }
  static void JNICALL deleteLocalRef(JNIEnv* env, jobject ref) {
    CountingEnv& self = from(env);
    if (ref) --self.live_local_refs_;
    self.real_->DeleteLocalRef(ref);
  }

  static void JNICALL callVoidV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
    CountingEnv& self = from(env);
    self.checkNothingPending();
    self.real_->CallStaticVoidMethodV(cls, id, args);
  }
  static void JNICALL callVoid(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    // Variable arguments cannot be passed on as they are, so they go through the va_list form,
    // which also makes the pending check, once per call.
    callVoidV(env, cls, id, args);
    va_end(args);
  }
  static void JNICALL callVoidA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
    CountingEnv& self = from(env);
    self.checkNothingPending();
    self.real_->CallStaticVoidMethodA(cls, id, args);
  }
  static jboolean JNICALL callBooleanV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
    CountingEnv& self = from(env);
    self.checkNothingPending();
    return self.real_->CallStaticBooleanMethodV(cls, id, args);
  }
  static jboolean JNICALL callBoolean(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    jboolean answer = callBooleanV(env, cls, id, args);
    va_end(args);
    return answer;
  }
  static jboolean JNICALL callBooleanA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
    CountingEnv& self = from(env);
    self.checkNothingPending();
    return self.real_->CallStaticBooleanMethodA(cls, id, args);
  }

  // A JNI function newly used by the bridge needs an entry here, with the pending check if JNI
  // forbids it during an exception and a count if it returns a local reference.
  static void fill(JNINativeInterface_& t) {
    t.FindClass = findClass;
    t.GetStaticMethodID = getStaticMethodID;
    t.ExceptionCheck = exceptionCheck;
    t.ExceptionOccurred = exceptionOccurred;
    t.ExceptionClear = exceptionClear;
    t.DeleteLocalRef = deleteLocalRef;
    t.CallStaticVoidMethod = callVoid;
    t.CallStaticVoidMethodV = callVoidV;
    t.CallStaticVoidMethodA = callVoidA;
    t.CallStaticBooleanMethod = callBoolean;
    t.CallStaticBooleanMethodV = callBooleanV;
    t.CallStaticBooleanMethodA = callBooleanA;
  }
};

CountingEnv::CountingEnv(JNIEnv* real) : real_(real) {
  Table::fill(functions_);
  // The env handed out is the first member of the slot, so from() can turn its address back into
  // the slot and read the owner. Both pointers set here refer to this very object, so it must stay
  // where it was built.
  slot_.env.functions = &functions_;
  slot_.owner = this;
}

void CountingEnv::checkNothingPending() {
  // Counts and leaves the exception in place, so the forwarded call still meets the real state.
  // Two calls over one uncleared exception add 2.
  if (real_->ExceptionCheck()) ++calls_with_pending_;
}

}  // namespace cradle::jvm
