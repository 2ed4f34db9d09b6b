// The game's one door to the host activity: each operation calls one static method of the
// host activity class (ads and the title screen's back key). Nothing is cached: every call
// looks its method up afresh, and a host without the method is simply not called.
#pragma once

#include "engine/host/host_bridge.h"
#include "engine/log/log.h"

namespace cradle {

class AdCall_Jni {
 public:
  AdCall_Jni() = delete;

  // Asks "isInterstitialAvailable"; true only when the host has it and answers true.
  static bool isFull_PageAdAvailable(engine::HostBridge& host, engine::Log& log);
  // "showInterstitial": before the next level opens.
  static void showFullScreenAd(engine::HostBridge& host, engine::Log& log);
  static void showTopBanner(engine::HostBridge& host, engine::Log& log);
  static void showBottomBanner(engine::HostBridge& host, engine::Log& log);
  // "bannerEnabled".
  static void showSmallBanner(engine::HostBridge& host, engine::Log& log);
  // The back key on the title screen: the host decides what it does.
  static void BackButtonClicked(engine::HostBridge& host, engine::Log& log);
};

}  // namespace cradle
