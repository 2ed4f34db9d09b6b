#include "game/shared/ad_call_jni.h"

namespace cradle {

namespace {

constexpr char kTag[] = "AdCall_Jni";

void debug(engine::Log& log, const char* text) {
  log.write(engine::LogPriority::kDebug, kTag, text);
}

// Calls a ()V host method if the host has it; a missing method is not worth a log line. The
// port clears what a throwing method leaves pending, so the game goes on as if the host had
// acted.
void callVoid(engine::HostBridge& host, const char* method) {
  if (auto found = host.findStaticMethod(method, "()V")) found->callVoid();
}

}  // namespace

bool AdCall_Jni::isFull_PageAdAvailable(engine::HostBridge& host, engine::Log& log) {
  debug(log, " Befor ..... AdCall-jni Method Called on .....");
  auto method = host.findStaticMethod("isInterstitialAvailable", "()Z");
  if (!method) {
    debug(log, "Static Method Not Available in Java Class.. Plz Define ");
    return false;
  }
  debug(log, "AdCall-jni Method Called on .....");
  const bool available = method->callBoolean();
  if (available) debug(log, " Full Page is Loaded ");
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
