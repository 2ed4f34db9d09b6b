#include "game/shared/ad_call_jni.h"

namespace cradle {

namespace {

constexpr char kTag[] = "AdCall_Jni";

void debug(engine::Log& log, const char* text) {
  log.write(engine::LogPriority::kDebug, kTag, text);
}

// A host method that throws leaves its exception pending on the game thread. Clear it right
// after the call, so nothing stays pending for the next JNI call and the game goes on as if
// the host had acted.
bool clearThrown(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Calls a ()V host method if the host has it; a missing method is not worth a log line.
void callVoid(engine::HostBridge& host, const char* method) {
  engine::StaticMethodInfo info;
  if (!host.getStaticMethodInfo(info, method, "()V")) return;
  info.env->CallStaticVoidMethod(info.class_id, info.method_id);
  clearThrown(info.env);
  info.env->DeleteLocalRef(info.class_id);
}

}  // namespace

bool AdCall_Jni::isFull_PageAdAvailable(engine::HostBridge& host, engine::Log& log) {
  debug(log, " Befor ..... AdCall-jni Method Called on .....");
  engine::StaticMethodInfo info;
  if (!host.getStaticMethodInfo(info, "isInterstitialAvailable", "()Z")) {
    debug(log, "Static Method Not Available in Java Class.. Plz Define ");
    return false;
  }
  debug(log, "AdCall-jni Method Called on .....");
  jboolean answer = info.env->CallStaticBooleanMethod(info.class_id, info.method_id);
  // A host that threw gave no answer.
  bool available = !clearThrown(info.env) && answer == JNI_TRUE;
  if (available) debug(log, " Full Page is Loaded ");
  info.env->DeleteLocalRef(info.class_id);
  return available;
}

void AdCall_Jni::showFullScreenAd(engine::HostBridge& host, engine::Log&) {
  callVoid(host, "showInterstitial");
}

void AdCall_Jni::showTopBanner(engine::HostBridge& host, engine::Log&) {
  callVoid(host, "showTopBanner");
}

void AdCall_Jni::showBottomBanner(engine::HostBridge& host, engine::Log&) {
  callVoid(host, "showBottomBanner");
}

void AdCall_Jni::showSmallBanner(engine::HostBridge& host, engine::Log&) {
  callVoid(host, "bannerEnabled");
}

void AdCall_Jni::BackButtonClicked(engine::HostBridge& host, engine::Log&) {
  callVoid(host, "BackButtonClicked");
}

}  // namespace cradle
