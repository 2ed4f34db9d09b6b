// The desktop host behind the host bridge and its JNI host: lookups by name and signature,
// the three JNI calling forms, and the class references a lookup holds.
#include "host/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <cstdarg>

#include "engine/host/host_bridge.h"
#include "host/android/jni_host.h"

namespace cradle {
namespace {

using namespace engine;

// Reaches the host in two ways: through the bridge and its JNI port, or through the raw env with
// lookUp(). Both take class references from the same env, so liveLocalRefs() counts them together.
class DesktopHostTest : public ::testing::Test {
 protected:
  DesktopHostTest() { bridge.setPort(std::make_unique<JniHost>(host.env())); }
  // The host class and one of its methods, looked up through JNI as the JNI host does.
  jmethodID lookUp(const char* method, const char* signature) {
    // Overwrites cls, which holds a local reference the test must delete itself. Delete it before
    // looking up again, or the first reference is lost and the final count stays above 0.
    cls = host.env()->FindClass("org/cradle/game/AppActivity");
    return host.env()->GetStaticMethodID(cls, method, signature);
  }

  Log log;
  DesktopHost host{log};
  HostBridge bridge{"org/cradle/game/AppActivity", [] { return 0.0; }};
  jclass cls = nullptr;
};

TEST_F(DesktopHostTest, LookupNeedsTheExactNameAndSignature) {
  struct Case {
    const char* name;
    const char* signature;
    bool found;
  };
  // The first six rows are the methods the host has. The rest each break one thing: the return
  // type, the parameters, the letter case, or the name, such as showSmallBanner, whose host method
  // is bannerEnabled.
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
    // The returned object keeps the class reference for as long as it lives, so the count is 1
    // while it is held and 0 after reset(). For a failed lookup it is null and the count is 0
    // throughout.
    std::unique_ptr<HostMethod> method = bridge.findStaticMethod(c.name, c.signature);

    EXPECT_EQ(method != nullptr, c.found);
    // JNI reports a missing method by raising an exception, which the lookup must have cleared
    // before it returns.
    EXPECT_FALSE(host.exceptionPending());
    EXPECT_EQ(bridge.calls().back().found, c.found);
    EXPECT_EQ(bridge.calls().back().method, c.name);
    EXPECT_EQ(host.liveLocalRefs(), c.found ? 1 : 0) << "a failed lookup kept its class reference";
    method.reset();
    EXPECT_EQ(host.liveLocalRefs(), 0) << "a method let go kept its class reference";
  }
  EXPECT_EQ(host.calls("showInterstitial"), 0) << "a lookup is not a call";
}

TEST_F(DesktopHostTest, MissingActivityClassFailsTheLookup) {
  bridge.setActivityClass("");
  // The same name and signature are found in the test above, so it is the class that makes this
  // lookup fail. The attempt is still recorded.
  EXPECT_EQ(bridge.findStaticMethod("showInterstitial", "()V"), nullptr);

  EXPECT_FALSE(bridge.calls().back().found);
  EXPECT_EQ(host.liveLocalRefs(), 0);
}

// The V form takes a va_list, which only a variadic function can make, hence this wrapper. The
// host methods have no parameters, so the list is empty.
void callVoidV(JNIEnv* env, jclass cls, jmethodID id, ...) {
  va_list args;
  va_start(args, id);
  env->CallStaticVoidMethodV(cls, id, args);
  va_end(args);
}

jboolean callBooleanV(JNIEnv* env, jclass cls, jmethodID id, ...) {
  va_list args;
  va_start(args, id);
  // Held in a variable because va_end must run before the function returns.
  jboolean answer = env->CallStaticBooleanMethodV(cls, id, args);
  va_end(args);
  return answer;
}

TEST_F(DesktopHostTest, EveryCallingFormReachesTheHost) {
  JNIEnv* env = host.env();
  jmethodID id = lookUp("showTopBanner", "()V");
  ASSERT_NE(id, nullptr);
  env->CallStaticVoidMethod(cls, id);
  callVoidV(env, cls, id);
  // A null argument array is enough for a method without parameters.
  env->CallStaticVoidMethodA(cls, id, nullptr);
  env->DeleteLocalRef(cls);
  EXPECT_EQ(host.calls("showTopBanner"), 3);

  host.setInterstitialAvailable(true);
  id = lookUp("isInterstitialAvailable", "()Z");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(env->CallStaticBooleanMethod(cls, id), JNI_TRUE);
  EXPECT_EQ(callBooleanV(env, cls, id), JNI_TRUE);
  EXPECT_EQ(env->CallStaticBooleanMethodA(cls, id, nullptr), JNI_TRUE);
  host.setInterstitialAvailable(false);
  EXPECT_EQ(env->CallStaticBooleanMethod(cls, id), JNI_FALSE);
  env->DeleteLocalRef(cls);
  // Three true answers, one for each form, and the later false one make four calls.
  EXPECT_EQ(host.calls("isInterstitialAvailable"), 4);
  EXPECT_EQ(host.liveLocalRefs(), 0);
}

TEST_F(DesktopHostTest, EachCallIsOneLogLine) {
  std::unique_ptr<HostMethod> method = bridge.findStaticMethod("BackButtonClicked", "()V");
  ASSERT_NE(method, nullptr);
  method->callVoid();

  // One line after a lookup and a call: the lookup itself logs nothing.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].tag, "DesktopHost");
  EXPECT_EQ(log.lines()[0].text, "BackButtonClicked()");
  EXPECT_EQ(log.lines()[0].priority, LogPriority::kDebug);
}

TEST_F(DesktopHostTest, AThrowingHostKeepsItsExceptionUntilCleared) {
  host.setThrowing(true);
  host.setInterstitialAvailable(true);
  JNIEnv* env = host.env();
  jmethodID id = lookUp("isInterstitialAvailable", "()Z");
  ASSERT_NE(id, nullptr);

  // The host is set to answer true, yet a call that throws gives false, so the caller must check
  // for the exception to tell the two apart.
  EXPECT_EQ(env->CallStaticBooleanMethod(cls, id), JNI_FALSE);
  EXPECT_EQ(env->ExceptionCheck(), JNI_TRUE);
  jthrowable thrown = env->ExceptionOccurred();
  EXPECT_NE(thrown, nullptr);
  // ExceptionOccurred hands out a local reference of its own. Clearing the exception does not
  // release it, so it is deleted separately, which JNI allows while the exception is still
  // pending.
  env->DeleteLocalRef(thrown);
  env->ExceptionClear();

  EXPECT_EQ(env->ExceptionCheck(), JNI_FALSE);
  EXPECT_EQ(env->ExceptionOccurred(), nullptr);
  env->DeleteLocalRef(cls);
  EXPECT_EQ(host.liveLocalRefs(), 0);
}

}  // namespace
}  // namespace cradle
