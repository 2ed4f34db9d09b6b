// The desktop host behind the host bridge: lookups by name and signature, the three JNI
// calling forms, and the class references the bridge hands back.
#include "engine/host/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <cstdarg>

#include "engine/host/host_bridge.h"

namespace engine {
namespace {

class DesktopHostTest : public ::testing::Test {
 protected:
  DesktopHostTest() { bridge.setEnv(host.env()); }

  Log log;
  DesktopHost host{log};
  HostBridge bridge{"org/cradle/game/AppActivity", [] { return 0.0; }};
};

TEST_F(DesktopHostTest, LookupNeedsTheExactNameAndSignature) {
  struct Case {
    const char* name;
    const char* signature;
    bool found;
  };
  const Case cases[] = {
      {"isInterstitialAvailable", "()Z", true},
      {"showInterstitial", "()V", true},
      {"showTopBanner", "()V", true},
      {"showBottomBanner", "()V", true},
      {"bannerEnabled", "()V", true},
      {"BackButtonClicked", "()V", true},
      {"isInterstitialAvailable", "()V", false},
      {"showInterstitial", "()Z", false},
      {"showInterstitial", "(I)V", false},
      {"showinterstitial", "()V", false},
      {"showSmallBanner", "()V", false},
      {"", "()V", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + c.signature);
    StaticMethodInfo info;

    EXPECT_EQ(bridge.getStaticMethodInfo(info, c.name, c.signature), c.found);

    EXPECT_FALSE(host.exceptionPending());
    EXPECT_EQ(bridge.calls().back().found, c.found);
    EXPECT_EQ(bridge.calls().back().method, c.name);
    if (c.found) {
      EXPECT_EQ(info.env, host.env());
      EXPECT_NE(info.method_id, nullptr);
      EXPECT_EQ(host.liveLocalRefs(), 1);
      info.env->DeleteLocalRef(info.class_id);
    } else {
      EXPECT_EQ(info.class_id, nullptr);
      EXPECT_EQ(info.method_id, nullptr);
    }
    EXPECT_EQ(host.liveLocalRefs(), 0) << "a failed lookup kept its class reference";
  }
  EXPECT_EQ(host.calls("showInterstitial"), 0) << "a lookup is not a call";
}

TEST_F(DesktopHostTest, MissingActivityClassFailsTheLookup) {
  bridge.setActivityClass("");
  StaticMethodInfo info;

  EXPECT_FALSE(bridge.getStaticMethodInfo(info, "showInterstitial", "()V"));

  EXPECT_FALSE(bridge.calls().back().found);
  EXPECT_EQ(host.liveLocalRefs(), 0);
}

void callVoidV(JNIEnv* env, jclass cls, jmethodID id, ...) {
  va_list args;
  va_start(args, id);
  env->CallStaticVoidMethodV(cls, id, args);
  va_end(args);
}

jboolean callBooleanV(JNIEnv* env, jclass cls, jmethodID id, ...) {
  va_list args;
  va_start(args, id);
  jboolean answer = env->CallStaticBooleanMethodV(cls, id, args);
  va_end(args);
  return answer;
}

TEST_F(DesktopHostTest, EveryCallingFormReachesTheHost) {
  StaticMethodInfo info;
  ASSERT_TRUE(bridge.getStaticMethodInfo(info, "showTopBanner", "()V"));
  JNIEnv* env = info.env;
  env->CallStaticVoidMethod(info.class_id, info.method_id);
  callVoidV(env, info.class_id, info.method_id);
  env->CallStaticVoidMethodA(info.class_id, info.method_id, nullptr);
  env->DeleteLocalRef(info.class_id);
  EXPECT_EQ(host.calls("showTopBanner"), 3);

  host.setInterstitialAvailable(true);
  ASSERT_TRUE(bridge.getStaticMethodInfo(info, "isInterstitialAvailable", "()Z"));
  EXPECT_EQ(env->CallStaticBooleanMethod(info.class_id, info.method_id), JNI_TRUE);
  EXPECT_EQ(callBooleanV(env, info.class_id, info.method_id), JNI_TRUE);
  EXPECT_EQ(env->CallStaticBooleanMethodA(info.class_id, info.method_id, nullptr), JNI_TRUE);
  host.setInterstitialAvailable(false);
  EXPECT_EQ(env->CallStaticBooleanMethod(info.class_id, info.method_id), JNI_FALSE);
  env->DeleteLocalRef(info.class_id);
  EXPECT_EQ(host.calls("isInterstitialAvailable"), 4);
  EXPECT_EQ(host.liveLocalRefs(), 0);
}

TEST_F(DesktopHostTest, EachCallIsOneLogLine) {
  StaticMethodInfo info;
  ASSERT_TRUE(bridge.getStaticMethodInfo(info, "BackButtonClicked", "()V"));
  info.env->CallStaticVoidMethod(info.class_id, info.method_id);
  info.env->DeleteLocalRef(info.class_id);

  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].tag, "DesktopHost");
  EXPECT_EQ(log.lines()[0].text, "BackButtonClicked()");
  EXPECT_EQ(log.lines()[0].priority, LogPriority::kDebug);
}

TEST_F(DesktopHostTest, AThrowingHostKeepsItsExceptionUntilCleared) {
  host.setThrowing(true);
  host.setInterstitialAvailable(true);
  StaticMethodInfo info;
  ASSERT_TRUE(bridge.getStaticMethodInfo(info, "isInterstitialAvailable", "()Z"));
  JNIEnv* env = info.env;

  EXPECT_EQ(env->CallStaticBooleanMethod(info.class_id, info.method_id), JNI_FALSE);
  EXPECT_EQ(env->ExceptionCheck(), JNI_TRUE);
  jthrowable thrown = env->ExceptionOccurred();
  EXPECT_NE(thrown, nullptr);
  env->DeleteLocalRef(thrown);
  env->ExceptionClear();

  EXPECT_EQ(env->ExceptionCheck(), JNI_FALSE);
  EXPECT_EQ(env->ExceptionOccurred(), nullptr);
  env->DeleteLocalRef(info.class_id);
  EXPECT_EQ(host.liveLocalRefs(), 0);
}

}  // namespace
}  // namespace engine
